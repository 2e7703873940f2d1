/*
 * Steps a character through a bath scene as a chain of animation clips. The end of a clip either
 * starts the follower paired with it in kFollows or reaches chain, which picks the next clip,
 * calls another method here or reports to the main layer. Delays tied to voice lengths move on
 * from clips that have no follower. Flags such as _firstSpeak, _eggLine and _eatTime decide where
 * a reused clip leads, so they must be set before that clip ends.
 */
#include "app/therma/node/Mom.h"

#include <array>

#include "app/therma/node/Pobo.h"
#include "framework/A.h"
#include "framework/Native.h"
#include "framework/P.h"
#include "framework/Random.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace therma {

using namespace dv;

namespace {
// "cnpb_rc2" and "npb_sh1_2" have no follower here and no branch in chain: landed moves on from
// the first with "cnpb_rc3", the voice delays from the second with "npb_sh1_3".
constexpr std::array<Follow, 4> kFollows{{
    {"cnpb_rc1", "cnpb_rc2"},
    {"cnpb_rc3", "npb_rcfk1"},
    {"npb_sh1_1", "npb_sh1_2"},
    {"npb_zz", "npb_yz"},
}};

// Idle picks 1 to 4.
constexpr std::array<const char*, 4> kStandbys{"npb_zmdj1", "npb_lpbdj1", "npb_lpbdj2", "npb_lpbdj3"};
}  // namespace

Mom::Mom(const CharacterParams& params) : Character(params) {
    setClassName("Mom");
    _id = 2;
}

void Mom::onRender() {
    Character::onRender();
    getBone("npb_hyun").hide();
    getBone("npb_han").hide();
}

std::span<const Follow> Mom::follows() const { return kFollows; }

void Mom::actionIn() {
    const float X = host::settings().X_OFFSET;
    later(0.3f, [this, X] {
        footprints({1200 + 2 * X, 30});
        // Counted from the start of the walk the effects come at 0.5, 0.9 and 1.2 seconds, as the
        // outer delay adds 0.3.
        for (float t : {0.2f, 0.6f, 0.9f})
            later(t, [this] {
                if (Main* main = _layer.get()) main->playWalkEffect();
            });
    });
    A::line({A::moveTo(1, _iniP.value_or(p())), A::fn([this] {
                 play("cnpb_dj1");
                 soundEffect::play("23730025");
             })})
        .at(this);
}

void Mom::jumpToPool() {
    Main* main = _layer.get();
    if (!main) return;
    _hasAD = main->isLoadAd();
    soundEffect::play("23727003");
    // The mask must exist before the jump ends: landed gives up without one, and "cnpb_rc3", which
    // leads on to the safety line, is then not played.
    main->loadPersonMask(this, 12);
    const float X = host::settings().X_OFFSET;
    A::line({A::jumpTo(0.5f, {400 + X, 108.1f}, 150, 1), A::fn([this] { landed(); })}).at(this);
}

void Mom::landed() {
    Main* main = _layer.get();
    Tinted* m = mask();
    if (!main || !m) return;
    main->loadshadow(m);
    // The factor cancels the mask's own scale: for a mask scale of 2 it is 0.5, and the product
    // stays 1.
    common::PMethod.resetParent(this, m, -1, 1 / m->scale());
    auto splash = P::newParticle("particle/therma/tiaoshui.plist", m->cw() / 2, 110);
    splash->to(m, 5);
    soundEffect::play("23727004");
    play("cnpb_rc3");
    later(0.54f, [] { soundEffect::play("23730026"); });
    main->screenMove();
    if (!_hasAD) NV::addAd();
}

void Mom::speakfirst() {
    getBone("xnpb_yumao").hide();
    getBone("npb_yumao").hide();
    play("npb_sh1_1");
    soundVoice::play("237187");
    _safetyLine = later(static_cast<float>(soundVoice::getVoiceTime("v237187", 3)), [this] { play("npb_sh1_3"); });
}

void Mom::breath() {
    flipX(false);
    play("npb_zhx");
}

void Mom::play_normal() {
    getBone("npb_yumao").show();
    soundEffect::play("23730032");
    breath();
    later(1, [this] {
        if (Main* main = _layer.get()) main->towelFinish();
    });
}

void Mom::play_standBy() {
    play("npb_lpbdj2");
    later(0.3f, [] { soundEffect::play("23730050"); });
}

void Mom::paly_hungry() {
    // The hunger turn replaces the safety line, whatever the voices' lengths: a line still
    // to come would cut "npb_zhuantou" short, and an interrupted clip sends no end event.
    _firstSpeak = false;
    if (_safetyLine) _safetyLine->stop();
    getBone("xnpb_yumao").show();
    getBone("npb_yumao").show();
    play("npb_zhuantou");
    soundEffect::play("23730033");
}

void Mom::speak() {
    soundVoice::play("237191");
    getBone("xnpb_yumao").show();
    getBone("npb_yumao").show();
    Main* main = _layer.get();
    if (Pobo* pobo = main ? live(main->_pobo) : nullptr) pobo->play("fpb_dze3");
    const float t = static_cast<float>(soundVoice::getVoiceTime("v237191", 4));
    // For a voice of 4 seconds the other character changes clip at 3.7 and this one at 4; a voice
    // shorter than 0.3 seconds gives no delay instead of a negative one.
    later(std::max(0.0f, t - 0.3f), [this] {
        if (Main* m = _layer.get())
            if (Pobo* pobo = live(m->_pobo)) pobo->play("fpb_dze5");
    });
    later(t, [this] {
        _isloadEgg = true;
        _eggLine = true;
        play("npb_sh1_3");
    });
}

void Mom::play_openMouth() {
    if (_mouthOpen) return;
    _mouthOpen = true;
    play("npb_zz");
}

void Mom::eat() { play("npb_yz"); }

void Mom::play_eatOver() { play("npb_ty"); }

void Mom::encourage() {
    soundEffect::play("23730037");
    play("npb_jl2");
    later(0.5f, [] { soundEffect::play("23727031"); });
}

void Mom::play_respond() {
    soundVoice::play("237193");
    play("npb_sh1_1");
    later(static_cast<float>(soundVoice::getVoiceTime("v237193", 4)), [this] {
        play("npb_sh1_3");
        later(1, [this] {
            if (Main* main = _layer.get()) main->enterNext();
        });
    });
}

void Mom::standbyNoTowel() {
    getBone("npb_yumao").hide();
    // Draws without repeats until the list is empty, then refills it, so a pick can recur only
    // across a refill. With {1, 3, 4} left and position 1 drawn, the pick is 3, {1, 4} remains and
    // the clip is kStandbys[2], "npb_lpbdj2".
    if (_preStandbyIds.empty()) _preStandbyIds = {1, 2, 3, 4};
    const size_t at = static_cast<size_t>(N::random(0, static_cast<int>(_preStandbyIds.size()) - 1));
    const int pick = _preStandbyIds[at];
    _preStandbyIds.erase(_preStandbyIds.begin() + static_cast<std::ptrdiff_t>(at));
    play(kStandbys[static_cast<size_t>(pick - 1)]);
    if (pick == 4) soundEffect::play("23730049");
}

// Returns true when the clip is dealt with here, even if nothing new starts, and false for a clip
// it has no branch for.
bool Mom::chain(const std::string& clip) {
    if (clip == "cnpb_dj1") {
        play("cnpb_rc1");
        jumpToPool();
    } else if (clip == "npb_rcfk1") {
        // paly_hungry clears the flag too, so an entry clip that ends late does not start the
        // safety line over the hunger turn.
        if (!_firstSpeak) return true;
        _firstSpeak = false;
        speakfirst();
    } else if (clip == "npb_zhuantou") {
        play("npb_sh1_1");
        speak();
    } else if (clip == "npb_sh1_3") {
        // Read before the flag is cleared, so one egg line opens the popup once; play_respond ends
        // on the same clip and must not open it again.
        const bool opensEggs = _isloadEgg && _eggLine;
        _eggLine = false;
        breath();
        if (opensEggs)
            later(1, [this] {
                if (Main* main = _layer.get()) main->eggs().loadEggFrame();
            });
    } else if (clip == "npb_yz") {
        play("npb_jj1");
        soundEffect::play("23730035");
    } else if (clip == "npb_jj1") {
        // Two bites: at the first end _eatTime is 0, becomes 1 and eat runs again; at the second
        // it is 1 and "npb_jj2" leads to the finish.
        if (_eatTime == 1) {
            play("npb_jj2");
        } else {
            ++_eatTime;
            eat();
        }
    } else if (clip == "npb_jj2") {
        play_eatOver();
    } else if (clip == "npb_ty") {
        play("npb_jl1");
        later(0.3f, [] { soundEffect::play("23730051"); });
    } else if (clip == "npb_jl1") {
        breath();
        later(1, [this] {
            if (Main* main = _layer.get()) main->eatFinish();
        });
    } else if (clip == "npb_jl2" || clip == "npb_zmdj1" || clip.find("npb_lpbdj") != std::string::npos) {
        breath();
    } else {
        return false;
    }
    return true;
}

}  // namespace therma
