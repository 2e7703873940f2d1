/*
 * Runs the heroine as a chain of clips in which movementHandler starts the next step when one
 * completes. The talk goes from fpb_jjhz1 to fpb_jjhz2, a 3 s timer starts fpb_jjhz3, and the end
 * of that enters the making scene. In the feeding the small spoon calls swallowSoup; the end of
 * its clip either opens the mouth again and hands the spoon back, or, with _eatFinish set, plays
 * the closing clip that leads to the select scene.
 */
#include "app/warmsoup/node/FrontPanda.h"

#include "app/warmsoup/layer/MainLayer.h"
#include "app/warmsoup/node/Spoonmini.h"
#include "engine/Action.h"
#include "framework/IO.h"
#include "framework/Native.h"
#include "framework/R.h"
#include "framework/Sound.h"
#include "host/Game.h"

namespace warmsoup {

using namespace dv;

FrontPanda::FrontPanda(Main* main) : BasePobo({.file = "bone/sj_fpb", .armatureName = "fpb"}), _main(main) {
    setClassName("FrontPanda");
}

void FrontPanda::onRender() {
    BasePobo::onRender();
    getBone("fpb1_wq").hide();
    hideAddedDress();
}

void FrontPanda::speakBegin() {
    play("fpb_jjhz1");
    soundEffect::play("23730038");
    performWithDelay([this] { play("fpb_jjhz3"); }, 3);
}

void FrontPanda::tableChange() {
    getBone("fpb1_zz").setPosition(0, -45);
    changeBoneWithFile("fpb1_zz", "warmsoup/bg/9.png", std::nullopt, 0.84f);
}

void FrontPanda::changeBoneWithFile(const std::string& boneName, const std::string& picture,
                                    const std::optional<std::string>& /*clipPath*/, std::optional<float> scale) {
    // A missing picture leaves the bone untouched, its scale included.
    if (!IO::exists(picture)) return;
    eng::Bone bone = getBone(boneName);
    bone.setScale(scale.value_or(1));
    bone.change(picture);
    R::removeSpriteFrameByImageName(picture);
}

void FrontPanda::sitExpectSoup() {
    play("fpb_jjdj2");
    soundEffect::play("23730008");
    performWithDelay([] { soundEffect::play("23730009"); }, 2.8f);
}

void FrontPanda::sitBreath() { play("fpb_jjhx"); }

void FrontPanda::openMouth() {
    play("fpb_zz1");
    playEatEffect();
}

void FrontPanda::playEatEffect() {
    soundEffect::play(_eatType ? "23730039" : "23730040");
    _eatType = !_eatType;
}

void FrontPanda::swallowSoup() {
    play("fpb_zz3");
    soundEffect::play("23730041");
}

void FrontPanda::eatFinish() {
    play("fpb_zz4");
    soundEffect::play("23730043");
    soundEffect::play("23727024");
}

void FrontPanda::movementHandler(int type, const std::string& clip) {
    // Other event types are dropped here, so a step waits for its clip's end.
    if (type != eng::Armature::kComplete) return;
    if (clip == "fpb_jjhz1") {
        play("fpb_jjhz2");
    } else if (clip == "fpb_jjhz3") {
        host::game().enterScene("warmsoupmake", {}, "fade", 0.5f, eng::Color3B{255, 255, 255});
    } else if (clip == "fpb_jjdj2") {
        sitBreath();
    } else if (clip == "fpb_zz1") {
        play("fpb_zz2");
    } else if (clip == "fpb_zz3") {
        // The spoon sets _eatFinish right after it starts the fourth swallow, so the flag is up
        // before that clip ends. Rounds 1 to 3 raise _times to 2, 3 and 4; unlocking the spoon
        // here keeps a new dip from overlapping the swallow.
        if (!_eatFinish) {
            openMouth();
            if (auto& spoon = _main->_spoonMini; eng::alive(spoon)) {
                spoon->_lock = false;
                ++spoon->_times;
            }
        } else {
            eatFinish();
        }
    } else if (clip == "fpb_zz4") {
        hotUpdate::reset();
        host::game().enterScene("select", {.id = 10}, "fade", 0.5f, eng::Color3B{255, 255, 255});
    }
}

}  // namespace warmsoup
