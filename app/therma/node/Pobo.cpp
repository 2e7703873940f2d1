/*
 * Plays the bather's side of the scene as clips that hand over to one another, through the
 * kFollows pairs or through chain when a count or a sound is involved. Entry, idling, towel,
 * hunger, eating and cheering are each started by a call, and most settle back into the resting
 * clip "fpb_wqhx". The hunger clips and the closing cheer are timed together with Mom, each
 * character reaching the other through the main layer.
 */
#include "app/therma/node/Pobo.h"

#include <array>

#include "app/therma/node/Mom.h"
#include "framework/A.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace therma {

using namespace dv;

namespace {
// "fpb_dze2" and "fpb_dze4" have no follower: Mom::speak moves on from them with "fpb_dze3" and
// "fpb_dze5", the second of which returns to rest.
constexpr std::array<Follow, 8> kFollows{{
    {"fpb_tiao4", "fpb_rcfk1"},
    {"fpb_rcfk1", "fpb_rcfk2"},
    {"fpb_rcfk5", "fpb_wqhx"},
    {"fpb_dze1", "fpb_dze2"},
    {"fpb_dze3", "fpb_dze4"},
    {"fpb_dze5", "fpb_wqhx"},
    {"fpb_wqzz5", "fpb_wqhx"},
    {"fpb_wqjl", "fpb_wqhx"},
}};

// The closing burst by the bath item used (colour id 1 to 3).
constexpr std::array<const char*, 3> kClosingParticles{"particle/therma/hua.plist", "particle/therma/yao.plist",
                                                       "particle/therma/milk.plist"};
}  // namespace

Pobo::Pobo(const CharacterParams& params) : Character(params) {
    setClassName("Pobo");
    _id = 1;
}

std::span<const Follow> Pobo::follows() const { return kFollows; }

void Pobo::showIn() {
    soundEffect::play("23727002");
    if (Tinted* m = mask()) {
        P::burst("particle/therma/tiaoshui.plist", m, {m->cw() / 2, 110}, 5, 2)->scale(2);
        if (Main* main = _layer.get()) main->loadshadow(m);
    }
    show();
    soundEffect::play("23730024");
    play("fpb_tiao4");
    // A jump over no distance with a negative height: the figure dips by 20 and comes back to
    // where it was.
    A::jumpBy(0.5f, {0, 0}, -20, 1).at(this);
}

void Pobo::breath() { play("fpb_wqhx"); }

void Pobo::play_normal() {
    getBone("fpb1_mao").show();
    soundEffect::play("23730031");
    getBone("fpb1_hy").hide();
    play("fpb_rcfk5");
}

void Pobo::play_standBy() { play("fpb_wqdj1"); }

void Pobo::paly_hungry() { play("fpb_dze1"); }

void Pobo::play_openMouth() {
    if (_mouthOpen) return;
    _mouthOpen = true;
    play("fpb_wqzz1");
}

void Pobo::eat() { play("fpb_wqzz2"); }

void Pobo::play_eatOver() {
    play("fpb_wqzz5");
    later(1, [] { soundEffect::play("23730046"); });
}

void Pobo::encourage() {
    play("fpb_wqjl");
    soundVoice::play("237192");
    later(1.5f, [this] {
        soundEffect::play("23727032");
        Main* main = _layer.get();
        Tinted* m = mask();
        if (!main || !m) return;
        // Keeps the table index in range: colour 2 gives index 1, the "yao" burst, while a value
        // outside 1 to 3, such as 0 before a choice, falls back to 1, the "hua" burst.
        const int id = main->_colorId >= 1 && main->_colorId <= 3 ? main->_colorId : 1;
        auto burst = P::newParticle(kClosingParticles[static_cast<size_t>(id - 1)], m->cw() / 2 + 20, 110);
        burst->to(m, 5).scale(2);
        // Held weakly because the closure belongs to an action on the burst itself; a shared
        // pointer would make the burst keep itself alive.
        std::weak_ptr<Particle> w = burst;
        A::line({A::delay(0.8f), A::fn([w] {
                     if (auto* b = live(w)) b->resetSystem();
                 }),
                 A::delay(1), A::remove()})
            .at(burst);
    });
    // The answer waits for the end of the voice plus half a second: 2 seconds of speech give 2.5.
    const float reply = static_cast<float>(soundVoice::getVoiceTime("v237192", 2)) + 0.5f;
    later(reply, [this] {
        if (Main* main = _layer.get())
            if (Mom* mom = live(main->_mom)) mom->play_respond();
    });
}

void Pobo::stopStandbyAction() {
    Character::stopStandbyAction();
    sound::stopSound(_standbyeffect);
    // Cleared so that a later stop does not use the handle of a sound already stopped; silent
    // idles leave it as it is.
    _standbyeffect = 0;
}

void Pobo::standbyNoTowel() {
    getBone("fpb1_mao").hide();
    // The two idles alternate in a fixed order, and each has its own counter that gives it sound
    // on odd turns. From the start that makes idle 1 and idle 2 with sound, then both silent, then
    // both with sound again.
    if (_preStandbyIds.empty()) _preStandbyIds = {1, 2};
    const int pick = _preStandbyIds.front();
    _preStandbyIds.erase(_preStandbyIds.begin());
    if (pick == 1) {
        play("fpb_wqdj1");
        if (++_effectCount1 % 2 == 1) _standbyeffect = soundEffect::play("23730048");
    } else {
        play("fpb_rcfk1");
        if (++_effectCount2 % 2 == 1) _standbyeffect = soundEffect::play("23730047");
    }
}

bool Pobo::chain(const std::string& clip) {
    if (clip == "fpb_wqdj1") {
        breath();
    } else if (clip == "fpb_wqzz1") {
        eat();
    } else if (clip == "fpb_wqzz2") {
        soundEffect::play("23730034");
        play("fpb_wqzz3");
    } else if (clip == "fpb_wqzz3") {
        // Three bites, counted from an empty value: the first end sets 1 and the second sets 2,
        // each starting eat again; the third finds 2 and plays "fpb_wqzz4", which leads to
        // play_eatOver.
        if (!_eatTime) {
            _eatTime = 1;
            eat();
        } else if (*_eatTime == 1) {
            _eatTime = 2;
            eat();
        } else {
            play("fpb_wqzz4");
        }
    } else if (clip == "fpb_wqzz4") {
        later(0.3f, [] { soundEffect::play("23727024"); });
        play_eatOver();
    } else {
        return false;
    }
    return true;
}

}  // namespace therma
