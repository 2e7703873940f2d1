/*
 * Runs the side figure in, makes her jump and then swaps her for the front figure. actionIn ends
 * by calling jumpToPool and starting Mom's walk; the end of "spb_tiao3" reaches chain, which hides
 * this node and calls showIn on Pobo.
 */
#include "app/therma/node/Sidepobo.h"

#include <array>

#include "app/therma/node/Mom.h"
#include "app/therma/node/Pobo.h"
#include "framework/A.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace therma {

using namespace dv;

namespace {
constexpr std::array<Follow, 1> kFollows{{{"spb_tiao1", "spb_tiao2"}}};
}  // namespace

SidePobo::SidePobo(const CharacterParams& params) : Character(params) {
    setClassName("SidePobo");
}

void SidePobo::onRender() {
    Character::onRender();
    getBone("spb_y_hdj").hide();
}

std::span<const Follow> SidePobo::follows() const { return kFollows; }

void SidePobo::actionIn() {
    const float X = host::settings().X_OFFSET;
    A::line({A::moveTo(1, _iniP.value_or(p())), A::fn([this] {
                 play("spb_tiao1");
                 jumpToPool();
                 if (Main* main = _layer.get())
                     if (Mom* mom = live(main->_mom)) mom->actionIn();
             })})
        .at(this);
    later(0.4f, [this, X] {
        footprints({1200 + 2 * X, 80});
        // With the outer delay of 0.4 the effects come at 0.6, 0.9 and 1.2 seconds from the start
        // of the run.
        for (float t : {0.2f, 0.5f, 0.8f})
            later(t, [this] {
                if (Main* main = _layer.get()) main->playWalkEffect();
            });
    });
}

void SidePobo::jumpToPool() {
    soundEffect::play("23727001");
    soundEffect::play("23730023");
    const float X = host::settings().X_OFFSET;
    // Moves only sideways, at the current height with an arc of 100. "spb_tiao3" starts on
    // landing, 0.8 seconds in, and must play to its end, since chain waits for it.
    A::line({A::delay(0.3f), A::jumpTo(0.5f, {X, py()}, 100, 1), A::fn([this] { play("spb_tiao3"); })}).at(this);
}

bool SidePobo::chain(const std::string& clip) {
    if (clip != "spb_tiao3") return false;
    hide();
    if (Main* main = _layer.get())
        if (Pobo* pobo = live(main->_pobo)) pobo->showIn();
    return true;
}

}  // namespace therma
