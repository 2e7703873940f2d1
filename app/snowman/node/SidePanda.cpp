/*
 * Joins the armature heroine to the rolling: rendering and clip ends are passed on to Rolling,
 * while her run onto screen 1 and her footstep sounds are handled here. runEnter moves her, hides
 * her, then shows the front heroine and opens the gloves window, as a second sequence on the main
 * layer times the steps.
 */
#include "app/snowman/node/SidePanda.h"

#include <array>

#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/FrontPanda.h"
#include "framework/A.h"
#include "framework/Random.h"
#include "framework/Sound.h"

namespace snowman {

namespace {
// Her spot on screen 1, where she throws the balls.
constexpr eng::Vec2 kSpot{293 - 131, 25 - 179 - 15};
constexpr std::array<const char*, 4> kFootsteps{"23726009", "23726010", "23726011", "23726012"};
}  // namespace

SidePanda::SidePanda(const SidePandaParams& params)
    : BaseSidePobo({.file = "bone/sj_spb", .armatureName = "spb"}), _main(params.main), _deviatePos(params.deviatePos) {
    setClassName("SidePanda");
}

void SidePanda::onRender() {
    // The base goes first because renderRolling looks up a bone of the armature.
    BaseSidePobo::onRender();
    renderRolling();
}

void SidePanda::movementHandler(int type, const std::string& clip) { Rolling::movementHandler(type, clip); }

void SidePanda::runEnter() {
    getBone("spb_y_hdj").hide();
    getBone("spb_z_hdj").show();
    play("spb_pao");
    dv::A::line({dv::A::moveTo(1, kSpot), dv::A::hide(), dv::A::fn([this] {
                     if (_main->_frontPobo) _main->_frontPobo->show();
                     _main->createGlovewindows();
                 })})
        .at(this);
    std::weak_ptr<eng::Node> self = weak();
    auto step = [self](bool last) {
        return dv::A::fn([self, last] {
            auto me = self.lock();
            if (!eng::alive(me)) return;
            auto* side = static_cast<SidePanda*>(me.get());
            if (last) side->stopWalkEffect();
            else side->playWalkEffect();
        });
    };
    // Footsteps fall at 0.3 and 0.6 seconds and the closing sound at 0.9, just before the run
    // arrives at 1.
    dv::A::line({dv::A::delay(0.3f), step(false), dv::A::delay(0.3f), step(false), dv::A::delay(0.3f), step(true)})
        .at(_main);
}

void SidePanda::quickrunEnter() { p(kSpot); }

void SidePanda::playWalkEffect() {
    dv::soundEffect::play(kFootsteps[static_cast<size_t>(dv::N::random(0, 3))]);
}

void SidePanda::stopWalkEffect() { dv::soundEffect::play("23726013"); }

}  // namespace snowman
