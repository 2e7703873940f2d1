/*
 * Dresses the armature by changing pictures on its bones, then runs the meal as a chain of clips.
 * play starts a clip and movementHandler picks the next step from the name of the clip that ended,
 * so the names must match on both sides. The chain rests in "fpb_zz2", whose end has no branch,
 * until swallowSoup is called from outside. _swallowCount then decides between another open mouth
 * and the finish.
 */
#include "app/pumpkinoven/node/Pobo.h"

#include <array>

#include "app/pumpkinoven/layer/MainLayer.h"
#include "engine/Log.h"
#include "engine/gfx/TextureCache.h"
#include "framework/A.h"

namespace pumpkinoven {

using namespace dv;

namespace {

// The hands' display slots: bone, frame, slot; the right hand, then the left.
struct Slot {
    const char* bone;
    const char* frame;
    int slot;
};
constexpr std::array<Slot, 18> kHandSlots{{
    {"fpb1_ys3", "fpb1_ys21.png", 6},
    {"fpb1_ys3_d", "fpb1_ys9.png", 3},
    {"fpb1_ys3_d", "fpb1_ys8.png", 4},
    {"fpb1_ys3_d", "fpb1_ys7.png", 5},
    {"fpb1_ysz_d", "fpb1_ys6.png", 1},
    {"fpb1_ys_d", "fpb1_ys.png", 0},
    {"fpb1_ys_d", "fpb1_ys7.png", 6},
    {"fpb1_ys_d", "fpb1_ys8.png", 7},
    {"fpb1_ys_d", "fpb1_ys9.png", 8},
    {"fpb1_ys2_d", "fpb1_ys4.png", 0},
    {"fpb1_zs3", "fpb1_zs21.png", 6},
    {"fpb1_zs3_d", "fpb1_zs9.png", 3},
    {"fpb1_zs3_d", "fpb1_zs8.png", 4},
    {"fpb1_zs3_d", "fpb1_zs7.png", 5},
    {"fpb1_zsz_d", "fpb1_zs6.png", 1},
    {"fpb1_zs_d", "fpb1_zs.png", 0},
    {"fpb1_zs_d", "fpb1_zs7.png", 6},
    {"fpb1_zs_d", "fpb1_zs8.png", 7},
}};

}  // namespace

Pobo::Pobo(Main* layer)
    : BasePobo({.file = "bone/sj_fpb", .armatureName = "fpb", .animName = "fpb_ngphx", .layer = layer}), _main(layer) {
    setClassName("Pobo");
}

void Pobo::onRender() {
    BasePobo::onRender();
    initbone();
}

eng::Bone Pobo::bone(const std::string& name) {
    if (!hasBone(name)) {
        // insert reports true only for a name not yet in the set, so a bone asked for again and
        // again is logged once.
        if (_reported.insert(name).second) eng::logLine("Pobo: no bone " + name);
        // The empty handle tests false; callers check it and leave that one part undressed while
        // the rest goes on.
        return {};
    }
    return getBone(name);
}

void Pobo::initbone() {
    if (auto table = bone("fpb1_zz")) {
        table.setPosition(0, -30);
        changeBoneWithFile("fpb1_zz", "pumpkinoven/bg/9.png", "", 0.68f);
    }
    // Slots 0 to 2 get the same picture, so the hat looks the same whichever of them is on
    // display.
    for (int slot = 0; slot < 3; ++slot) changeBoneIndex("fpb1_mao", "fpb1_mao.png", slot);
    if (auto hat = bone("fpb1_mao")) hat.setScale(0.99f);
    hideWinterHat();
    if (auto body = bone("fpb1_st")) body.change("fpb1_st");
    changeHand();
}

void Pobo::hideWinterHat() {
    // The shared armature wears its winter hat and scarf on bones of its own too ("fpb_mao"
    // with its bobble, "fpb_yl" and "fpb_yl1"): hidden with the rest, so only the autumn hat
    // "fpb1_mao" shows.
    for (const char* name : {"fpb1_maox", "fpb1_yl1_d", "fpb1_yl_d", "fpb_mao", "fpb_maox", "fpb_yl", "fpb_yl1"})
        if (auto b = bone(name)) b.hide();
}

void Pobo::changeHand() {
    for (const auto& s : kHandSlots) changeBoneIndex(s.bone, s.frame, s.slot);
    // These two complete the left hand: with the eight in the table it has the same ten slots as
    // the right.
    changeBoneIndex("fpb1_zs_d", "fpb1_zs9.png", 8);
    changeBoneIndex("fpb1_zs2_d", "fpb1_zs4.png", 0);
}

void Pobo::changeBoneWithFile(const std::string& name, const std::string& file, const std::string& /*clip*/, float scale) {
    auto& cache = eng::TextureCache::get();
    // Without a file or a cache entry the bone is left as it was, its scale included.
    if (cache.resolve(file).empty() && !cache.entry(file)) return;
    auto b = bone(name);
    if (!b) return;
    b.setScale(scale);
    b.change(file);
    cache.remove(file);
}

void Pobo::changeBoneIndex(const std::string& name, const std::string& frame, int slot) {
    auto b = bone(name);
    if (!b) return;
    b.addDisplay(frame, slot);
}

// ---- eating ------------------------------------------------------------------------------------

void Pobo::eat() {
    play("fpb_ngpjx", 0, 0);
    performWithDelay([] { soundEffect::play("23730009"); }, 2.8f);
    // Queued second but heard first, at 1.2 s against 2.8 s. This timer runs on the layer and is
    // dropped when there is no live one.
    if (eng::Node* layer = liveLayer()) layer->performWithDelay([] { soundEffect::play("23727024"); }, 1.2f);
}

void Pobo::openMouth() {
    play("fpb_zz1", 0, 0);
    playEatEffect();
}

void Pobo::playEatEffect() {
    // The two sounds take turns: _eatType starts false, so the first open mouth plays "23730040",
    // the second "23730039".
    _effect = soundEffect::play(_eatType ? "23730039" : "23730040");
    _eatType = !_eatType;
}

void Pobo::swallowSoup() {
    ++_swallowCount;
    soundEffect::play("23730041");
    play("fpb_zz3", 0, 0);
    if (_effect) sound::stopSound(_effect);
    // Zero means nothing to stop, so a later swallow does not stop an old handle again.
    _effect = 0;
}

void Pobo::eatFinish() {
    // The finish clip and its sounds start once, however often this is called.
    if (_eatFinish) return;
    _eatFinish = true;
    play("fpb_zz4", 0, 0);
    soundEffect::play("23727024");
    soundEffect::play("23730043");
}

void Pobo::speak() {
    sound::playMusic("23710");
    soundVoice::play("237169");
    for (float t : {0.3f, 0.5f, 0.7f}) performWithDelay([] { soundEffect::play("23723053"); }, t);
    performWithDelay(
        [this] {
            play("fpb_npai2_3", 0, 0);
            performWithDelay(
                [this] {
                    // Undoes the smaller, shifted hat set after "fpb_zz4", 0.1 s into the new
                    // clip.
                    if (auto hat = bone("fpb1_mao")) {
                        hat.setScale(0.99f);
                        hat.setPosition(0, 0);
                    }
                },
                0.1f);
        },
        static_cast<float>(soundVoice::getVoiceTime("v237169", 3)));
}

void Pobo::movementHandler(int type, const std::string& name) {
    if (type != eng::Armature::kComplete) return;
    if (name == "fpb_ngpjx") {
        _main->scaleIn();
        openMouth();
    } else if (name == "fpb_zz1") {
        play("fpb_zz2", 0, 1);
    } else if (name == "fpb_zz3") {
        // swallowSoup counts before it starts "fpb_zz3", so the count is 1 to 3 after the first
        // three slices and 4 at the end of the fourth.
        if (_swallowCount >= 4) eatFinish();
        else openMouth();
    } else if (name == "fpb_zz4") {
        _main->scaleBack();
        performWithDelay(
            [this] {
                if (auto hat = bone("fpb1_mao")) {
                    hat.setScale(0.95f);
                    hat.setPosition(-1.5f, 3);
                }
            },
            0.31f);
        play("fpb_npai2_1", 0, 0);
        // The voice timer in speak runs beside the "fpb_npai2_1" and "fpb_npai2_2" clips and
        // starts "fpb_npai2_3" when the line is over.
        speak();
    } else if (name == "fpb_npai2_1") {
        play("fpb_npai2_2", 0, 1);
    } else if (name == "fpb_npai2_3") {
        play("fpb_ngphx", 0, 1);
        // The timer belongs to the main layer and captures only its pointer, so the callback does
        // not touch this object.
        _main->performWithDelay([m = _main] { m->enterNext(); }, 1);
    }
}

}  // namespace pumpkinoven
