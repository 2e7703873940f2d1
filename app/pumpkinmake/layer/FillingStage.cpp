/*
 * Runs the mould part as a chain in which each step starts the next from its closing action: the
 * plate brings the crusts, the last crust sends the plate out, and that brings the bowl in. The
 * crusts report back through the four crust methods, which keep the shared list and the count.
 * Nodes are held weakly and looked up again inside each callback, since they may be gone by the
 * time an action ends.
 */
#include "app/pumpkinmake/layer/FillingStage.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "app/pumpkinmake/node/Mould.h"
#include "app/pumpkinmake/node/Skin.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace pumpkinmake {

using namespace dv;

namespace {

// The crusts on their plate, in the order they are laid out.
struct PlateSkin {
    // In the plate's own points, not the layer's.
    eng::Vec2 at;
    int id;
    // Used twice: as the order on the plate, then through `_iniz` as the order on the layer.
    int z;
};
constexpr std::array<PlateSkin, 4> kPlateSkins{{
    {{74.3f, 105.4f}, 3, 1},
    {{145.4f, 105}, 2, 2},
    {{77.9f, 48.9f}, 4, 3},
    {{148.0f, 50}, 1, 4},
}};

}  // namespace

Mould* FillingStage::mould() const { return live(_mould); }

dv::Sprite* FillingStage::skinplate() const { return live(_skinplate); }

void FillingStage::loadMould() {
    Main& m = main();
    m.markStage(Stage::Crusts);
    auto mould = std::make_shared<Mould>(Mould::Params{.layer = &m, .image = "pumpkinmake/mould/mould.png"});
    mould->to(&m, 3).p(-200, 170);
    soundEffect::play("23721020");
    A::easing("backout", A::moveTo(0.5f, {250 + common::X(), 170})).at(mould);
    _mould = mould;
}

void FillingStage::loadSkinPlate() {
    auto plate = D::img("pumpkincook/plate.png");
    // Under the crusts, which are put on the layer at their own z 1 to 4 when it has come.
    plate->to(&main(), 0).p(V::w() + 200, 160).scale(1.8f);
    plate->bindTouch();
    D::img("pumpkinmake/bowl_s.png")->to(plate, -1).p(104.2f, 63.2f).scale(0.7f, 0.9f);
    // Stored before loadSkin(), which takes the plate from this field and returns without crusts
    // if it is empty.
    _skinplate = plate;
    loadSkin();
    soundVoice::play("237182");
    A::line({A::easing("backout", A::moveTo(0.5f, {700 + common::X(), 160})), A::fn([this] {
                 // The crusts ride in as children of the plate and are moved to the layer once it
                 // stands still. Their home is read after the change of parent, so that `_iniP` is
                 // in layer points, and only then are they unlocked.
                 for (auto& w : *_skins) {
                     Skin* skin = live(w);
                     if (!skin) continue;
                     common::PMethod.resetParent(skin, &main(), skin->_iniz, 1.0f);
                     skin->_iniP = skin->p();
                     skin->_isLock = false;
                 }
                 common::PMethod.openGuideItems(_skins);
             })})
        .at(plate);
}

void FillingStage::loadSkin() {
    auto plate = _skinplate.lock();
    if (!plate) return;
    // Emptied in place rather than replaced, because the pulse holds the same list.
    _skins->clear();
    for (const auto& row : kPlateSkins) {
        auto skin = std::make_shared<Skin>(Skin::Params{.layer = &main(),
                                                        .image = "pumpkinmake/mould/skin/0" + std::to_string(row.id) + ".png",
                                                        .id = row.id,
                                                        .iniz = row.z});
        // The plate is scaled by 1.8, so 1 / 1.8 shows a crust at 1.8 x 0.556 = 1, the same size
        // it is given on the layer later.
        skin->to(plate, row.z).p(row.at).scale(1 / 1.8f);
        _skins->push_back(skin);
    }
}

void FillingStage::skinPlateOut() {
    auto plate = _skinplate.lock();
    if (!plate) return;
    // The bowl waits until the plate has left the spot near x = 700 + X, where the bowl itself
    // stops.
    A::line({A::moveTo(0.3f, {V::w() + 200, 160}), A::fn([this] { bowlIn(); })}).at(plate);
}

void FillingStage::bowlIn() {
    Bowl* bowl = main().bowl();
    if (!bowl) return;
    main().markStage(Stage::Pour);
    // The bowl keeps its height and moves only sideways. It is unlocked, and its home recorded, on
    // arrival, so a drag can't begin from a point on the way.
    A::line({A::moveTo(0.3f, {700 + common::X(), bowl->py()}), A::fn([this] {
                 Bowl* b = main().bowl();
                 if (!b) return;
                 b->_bowlLock = false;
                 b->_iniP = b->p();
                 if (Mould* m = mould()) m->loadGuide();
             })})
        .at(bowl);
}

void FillingStage::mouldToCenter() {
    Mould* m = mould();
    if (!m) return;
    soundEffect::play("23721028");
    // The sprinkles load only after the mould has stopped and its zone has been handed to the
    // layer.
    A::line({A::moveTo(0.5f, {V::w_2() - 100, m->py()}), A::fn([this] {
                 Mould* mo = mould();
                 if (!mo) return;
                 // The zone stays where the mould stands now, whatever the mould does later.
                 if (mo->_mask) common::PMethod.resetParent(mo->_mask, &main());
                 main().sprinkles().loadUI();
             })})
        .at(m);
}

// ---- called by the crusts --------------------------------------------------------------------------

void FillingStage::crustPicked() { common::PMethod.stopGuideItems(_skins); }

void FillingStage::crustMissed() { common::PMethod.openGuideItems(_skins); }

void FillingStage::crustLeaves(const Skin* crust) {
    // Compares addresses, so just this crust's entry goes; a pulse started afterwards no longer
    // includes it.
    std::erase_if(*_skins, [crust](const std::weak_ptr<Skin>& w) { return w.lock().get() == crust; });
}

void FillingStage::crustLaid() {
    // Counts landings, not departures: 1, 2 and 3 restart the pulse over what is left, and 4 sends
    // the plate out.
    ++_skinCount;
    if (_skinCount >= 4) skinPlateOut();
    else common::PMethod.openGuideItems(_skins);
}

}  // namespace pumpkinmake
