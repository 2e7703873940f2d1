/*
 * Builds the ingredient plate and keeps the state that lets one ingredient be handled at a time.
 * An ingredient calls takeIngredient() first, then either putBack(), or pourStarts() followed by
 * ingredientOut(). The count rises at the start of a pour but is tested only when the ingredient
 * leaves, which decides between unlocking the plate and sending it away. loadPlate() must come
 * before loadNodeInPlate(), and both before plateIn().
 */
#include "app/pumpkinmake/layer/IngredientsStage.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Batching.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"

namespace pumpkinmake {

using namespace dv;

namespace {

// The ingredients on the plate, in plate order.
struct Ingredient {
    int id;
    // Serves as the image's file name and as the ingredient's `bname`.
    const char* name;
    // In the plate's points; both the starting position and the home given to the ingredient.
    eng::Vec2 home;
    int z;
};
constexpr std::array<Ingredient, 3> kIngredients{{
    {1, "milk", {266.9f, 208.9f}, 2},
    {2, "flour", {119.1f, 246.3f}, 1},
    {3, "sugar", {177.4f, 106.1f}, 3},
}};

// The ingredient voices by id (any other id: the sugar's).
const char* ingredientVoice(int id) {
    if (id == 1) return "237165";
    if (id == 2) return "237164";
    return "237163";
}

}  // namespace

dv::Sprite* IngredientsStage::plate() const { return live(_plate); }

void IngredientsStage::loadPlate() {
    auto plate = D::img("pumpkinmake/plate.png");
    // Half a screen to the right of its resting place; plateIn() takes that half off again and
    // leaves it at 699.6 + X.
    plate->to(&main(), 4).p(699.6f + common::X() + V::w_2(), 157.6f);
    plate->bindTouch();
    D::img("pumpkinmake/plate_s.png")->to(plate, -1).p(plate->cw() / 2, plate->ch() / 2 - 8);
    _plate = plate;
}

void IngredientsStage::loadNodeInPlate() {
    auto plate = _plate.lock();
    if (!plate) return;
    _batchings->clear();
    for (const auto& row : kIngredients) {
        auto b = std::make_shared<Batching>(Batching::Params{.layer = &main(),
                                                              .image = std::string("pumpkinmake/") + row.name + ".png",
                                                              .iniP = row.home,
                                                              .bname = row.name,
                                                              .id = row.id});
        b->to(plate, row.z).p(row.home);
        b->_iniZ = row.z;
        // A touch on the spoon standing up out of the sugar bowl reaches the sugar.
        if (row.id == 3) b->bindTouch({.rectFactorX = 1, .rectFactorY = 1.5f});
        // The list doesn't own the ingredients; being children of the plate keeps them alive.
        _batchings->push_back(b);
    }
}

void IngredientsStage::plateIn() {
    main().markStage(Stage::Ingredients);
    soundVoice::play("237162");
    soundEffect::play("23721020");
    auto plate = _plate.lock();
    if (!plate) return;
    // A relative move, so it is meant to run once: a second call would carry the plate another
    // half screen left.
    A::line({A::easing("backout", A::moveBy(0.5f, {-V::w_2(), 0})),
             A::fn([this] { common::PMethod.openGuideItems(_batchings); })})
        .at(plate);
}

void IngredientsStage::plateOut(std::function<void()> fn) {
    auto plate = _plate.lock();
    if (!plate) return;
    // The plate leaves from 0.5 s to 1.0 s, then the bowl takes 0.5 s to reach the centre, so fn
    // runs as the bowl arrives. With the plate gone the method returns early and fn never runs.
    A::line({A::delay(0.5f), A::fn([] { soundEffect::play("23721028"); }), A::moveBy(0.5f, {V::w(), 0}),
             A::fn([this] { bowlToCenter(); }), A::delay(0.5f), A::fn([fn = std::move(fn)] {
                 if (fn) fn();
             })})
        .at(plate);
}

void IngredientsStage::bowlToCenter() {
    if (Bowl* bowl = main().bowl()) A::moveTo(0.5f, {V::w_2(), bowl->py()}).at(bowl);
}

void IngredientsStage::batchingVoice(int id) {
    // A non-zero handle doubles as the busy flag. A voice asked for meanwhile is dropped, not
    // queued.
    if (_batchingVoice) return;
    const std::string voice = ingredientVoice(id);
    _batchingVoice = soundVoice::play(voice);
    // Clears the flag after the voice's length, looked up under its name with a "v" in front, such
    // as "v237165" for the milk.
    main().performWithDelay([this] { _batchingVoice = 0; },
                            static_cast<float>(soundVoice::getVoiceTime("v" + voice, 1)));
}

// ---- called by the ingredients -------------------------------------------------------------------

bool IngredientsStage::takeIngredient() {
    // Test and lock happen in one call, so a second ingredient touched while the first is held
    // gets false.
    if (_isPlateLock) return false;
    _isPlateLock = true;
    common::PMethod.stopGuideItems(_batchings);
    return true;
}

void IngredientsStage::putBack() {
    _isPlateLock = false;
    common::PMethod.openGuideItems(_batchings);
}

void IngredientsStage::pourStarts(int id) {
    batchingVoice(id);
    // Counted even when the voice was skipped.
    ++_addCount;
}

void IngredientsStage::ingredientOut(const Batching* ingredient) {
    // Removed before the pulse restarts, so that it doesn't include the ingredient that has left.
    std::erase_if(*_batchings, [ingredient](const std::weak_ptr<Batching>& w) { return w.lock().get() == ingredient; });
    // The third pour has already raised the count to 3 here, so its departure takes this branch;
    // after the first two the count is 1 or 2 and the plate is freed.
    if (_addCount >= 3) {
        _isPlateLock = true;
        common::PMethod.stopGuideItems(_batchings);
        plateOut([this] { main().whisk().loadEgg(); });
    } else {
        _isPlateLock = false;
        common::PMethod.openGuideItems(_batchings);
    }
}

}  // namespace pumpkinmake
