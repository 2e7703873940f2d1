/*
 * Plays the heroine's clips and dresses her bones with pictures. Public methods start the first
 * clip of a set, and movementHandler picks what follows, mostly ending in the breathing clip, so a
 * new clip name needs an entry there to be followed by anything. Missing clips count as zero
 * seconds and are skipped, which lets timed sequences still reach their callbacks. Opacity ramps
 * and delayed calls run on the node itself and capture it directly.
 */
#include "app/manualskirt/node/Pobo.h"

#include <cmath>

#include "app/game_init.h"
#include "app/manualskirt/layer/MainLayer.h"
#include "engine/Log.h"
#include "framework/A.h"
#include "framework/IO.h"
#include "framework/R.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace manualskirt {

Pobo::Pobo(const PoboParams& params)
    : ArmatureTouch({.file = params.file, .armatureName = params.armatureName, .animName = params.animName}),
      _layer(params.layer) {
    setClassName("Pobo");
    setMovementHandler([this](int type, const std::string& clip) { movementHandler(type, clip); });
}

void Pobo::onRender() { init(); }

void Pobo::init() {
    // Outside stage 3 the hat bone is hidden and no photo is loaded. In stage 3 the dressing waits
    // 0.05 s after rendering.
    if (_layer->_stage != 3) {
        getBone("syz_mao_s").hide();
        return;
    }
    performWithDelay(
        [this] {
            changeSkirt();
            changeHat();
        },
        0.05f);
}

float Pobo::clipLength(const std::string& clip) const { return hasClip(clip) ? clipSeconds(clip) : 0; }

void Pobo::playClip(const std::string& clip, int loop) {
    if (!hasClip(clip)) {
        eng::logLine("Pobo: no clip \"" + clip + "\" in bone/syfpb");
        return;
    }
    play(clip, 0, loop);
}

// One move spans both clips while a timer switches between them. With lengths of 1 s and 2 s, the
// second clip starts at 1 s and she arrives at 3 s. Then she talks, and beginManual is called when
// the voice time is over.
void Pobo::actionIn() {
    const float t1 = clipLength("syspb_pao"), t2 = clipLength("syspb_pao1");
    playClip("syspb_pao");
    performWithDelay([] { dv::soundEffect::play("23730001"); }, 0.5f);
    performWithDelay(
        [this] {
            playClip("syspb_pao1");
            dv::A::cycle({dv::A::fn([] { dv::soundEffect::play("23720004"); }), dv::A::delay(0.5f)}, 5).at(this);
            performWithDelay([] { dv::soundEffect::play("23730002"); }, 0.5f);
        },
        t1);
    dv::A::line({dv::A::moveTo(t1 + t2, {dv::V::w_2(), 220}), dv::A::fn([this] {
                     dv::soundVoice::play("237153");
                     speak(dv::N::random(1, 3), std::string("v237153"), [this] { _layer->beginManual(); });
                 })})
        .at(this);
}

// Opens with part 1; movementHandler then holds part 2 until the timer here starts part 3. The
// callback runs as part 3 begins, not when it ends.
void Pobo::speak(int index, float seconds, std::function<void()> fn) {
    talkSet_ = index;
    playClip("syz_sh" + std::to_string(index) + "_1");
    performWithDelay(
        [this, index, fn] {
            playClip("syz_sh" + std::to_string(index) + "_3");
            if (fn) fn();
        },
        seconds);
}

void Pobo::speak(int index, const std::string& voice, std::function<void()> fn) {
    speak(index, static_cast<float>(dv::soundVoice::getVoiceTime(voice, 5)), std::move(fn));
}

float Pobo::feedback(int index) {
    const std::string clip = "syz_fk" + std::to_string(index) + "_1";
    playClip(clip);
    return clipLength(clip);
}

void Pobo::encourage(int index) { playClip("syz_jili" + std::to_string(index) + "_1"); }
void Pobo::encourageEnd() { playClip("syz_jili1_3"); }
void Pobo::breath() { playClip("syz_hx", 1); }

void Pobo::guideHat() {
    dv::soundEffect::play("23721019");
    // Ramps last 0.5 s by default, so the four follow one another: in at 0, out at 0.5, in at 1
    // and out at 1.5. The hat ends transparent.
    for (float start : {0.0f, 1.0f}) {
        performWithDelay([this] { changeBoneOpacity({.boneName = "syz_mao_s", .endOpacity = 255}); }, start);
        performWithDelay([this] { changeBoneOpacity({.boneName = "syz_mao_s", .endOpacity = 0}); }, start + 0.5f);
    }
}

bool Pobo::changeBoneWithFile(const std::string& boneName, const std::string& path, const std::string& /*clip*/,
                              float scale) {
    if (!dv::IO::exists(path) || !hasBone(boneName)) return false;
    auto bone = getBone(boneName);
    bone.setScale(scale);
    bone.change(path);
    // A later dressing reads the file anew.
    dv::R::removeSpriteFrameByImageName(path);
    return true;
}

void Pobo::changeSkirt() {
    // Must stay the same path as skirtPhotoPath(), where Frampobo::shot writes the picture.
    std::string path = CAMERA_PHOTO_PATH + "/autumn/skirt.png";
    if (!dv::IO::exists(path)) path = "manualcollect/shot/skirt.png";
    // The bone is moved only if the picture was really changed. The scale is about 0.18, so a
    // photo 556 wide shows as 100.
    if (changeBoneWithFile("syz_st", path, {}, 1 / 5.56f)) getBone("syz_st").setPosition(-2, -8);
}

void Pobo::changeHat() {
    std::string path = CAMERA_PHOTO_PATH + "/autumn/rattan.png";
    if (!dv::IO::exists(path)) path = "manualcollect/shot/rattan.png";
    if (changeBoneWithFile("syz_mao_s", path, {}, 0.48f)) getBone("syz_mao_s").setPosition(0, 0);
}

void Pobo::setBoneOpacity(const std::string& boneName, float opacity) {
    if (!hasBone(boneName)) return;
    // Clamping comes before the narrowing to 8 bits, where a value such as 256 would wrap to 0.
    getBone(boneName).setOpacity(static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 255.0f))));
}

float Pobo::getBoneOpacity(const std::string& boneName) {
    return hasBone(boneName) ? static_cast<float>(getBone(boneName).getOpacity()) : 0;
}

void Pobo::changeBoneOpacity(const OpacityRamp& ramp) {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // intervals.
    if (!hasBone(ramp.boneName) || !(ramp.changeTime > 0)) return;
    const float start = getBoneOpacity(ramp.boneName);
    // The defaults give 0.5 / (1/60) = 30 steps; from 0 to 255 that is 8.5 a step. The running
    // value is kept as a float because the bone stores whole numbers and would lose the half. The
    // closing call sets the exact end value, whatever rounding has built up.
    const int steps = static_cast<int>(std::lround(ramp.time / ramp.changeTime));
    const float step = steps > 0 ? (ramp.endOpacity - start) / static_cast<float>(steps) : 0;
    auto value = std::make_shared<float>(start);
    const std::string bone = ramp.boneName;
    dv::A::line({dv::A::cycle({dv::A::fn([this, value, step, bone] {
                                   *value += step;
                                   setBoneOpacity(bone, *value);
                               }),
                               dv::A::delay(ramp.changeTime)},
                              steps),
                 dv::A::fn([this, bone, end = ramp.endOpacity] { setBoneOpacity(bone, end); })})
        .at(this);
}

void Pobo::movementHandler(int type, const std::string& clip) {
    if (type != 1) return;
    if (clip == "syspb_pao1" || clip == "syz_fk1_1" || clip == "syz_fk2_1" || clip == "syz_jili1_3" ||
        clip == "syz_jili2_1" || clip == "syz_jili3_1") {
        breath();
        return;
    }
    // Nine characters means a one-digit set: "syz_sh2_1" keeps its first eight and becomes
    // "syz_sh2_2". Part 2 matches neither branch, so it goes on until speak starts part 3.
    if (clip.rfind("syz_sh", 0) == 0 && clip.size() == 9) {
        const char part = clip.back();
        if (part == '1') playClip(clip.substr(0, 8) + "2", 1);
        else if (part == '3') breath();
        return;
    }
    // Set 1 of the cheers stays in its middle clip until encourageEnd is called; sets 2 and 3 go
    // straight to breathing above.
    if (clip == "syz_jili1_1") playClip("syz_jili1_2", 1);
}

}  // namespace manualskirt
