/*
 * Runs the layer's side of the two snowball rounds: makeSnowball unlocks the side heroine and arms
 * the hand guide, putSnowBall flies a ball to the snowman, and putSnowBallFinish chooses between a
 * second round and the walk-off. The round is kept in the side heroine's `_ballIndex`, and her
 * `_lock` is opened at the start of a round and closed when the ball lands. The guide's handle is
 * the only state held here.
 */
#include "app/snowman/layer/RollingStage.h"

#include <memory>

#include "app/common/constant/PublicMethod.h"
#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/FrontPanda.h"
#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/Snowboy.h"
#include "app/snowman/node/TextureSprite.h"
#include "app/snowman/node/WinterPanda.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace snowman {

void RollingStage::makeSnowball() {
    Main& m = main();
    dv::soundEffect::play("23726023");
    if (m._frontPobo) m._frontPobo->hide();
    if (m._winterPobo) m._winterPobo->hide();
    // Without a side heroine the round ends here, after the other two are already hidden.
    if (!m._sidePobo) return;
    SidePanda& side = *m._sidePobo;
    side.show();
    side.face(false);
    side.initData();
    side.play("spb_gxqdj1", 0, 0);
    dv::soundEffect::play("23730016");
    side._lock = false;
    snowBallGuide();
    m.performWithDelay([] { dv::soundVoice::playEffectv("237197"); }, 1);
}

// The handle stays set after the hand has shown, so further calls do nothing until
// cancelSnowBallGuide clears it.
void RollingStage::snowBallGuide(int /*index*/) {
    if (_snowBallAct) return;
    _snowBallAct = main().later(3, [](Main& m) {
        if (!eng::alive(m._sidePobo)) return;
        const float right = dv::V::w() + dv::V::w_2() - 300 - 100;
        // The hand sweeps right while she is short of the limit and left from there on, so it
        // points to where there is room to roll.
        eng::Vec2 sweep{m._sidePobo->px() < right ? 200.0f : -200.0f, 0};
        common::PMethod.addHandMove(m._sidePobo, &m, 150, 200, sweep);
    });
}

void RollingStage::cancelSnowBallGuide() {
    if (_snowBallAct) _snowBallAct->stop();
    _snowBallAct.reset();
    // Stopping the wait is not enough once the 3 s are over: the hand is then already on the
    // layer.
    common::PMethod.removeGuide(&main());
}

// Throws a temporary ball and, about 0.6 s later (0.3 s jump and three squashes of 0.1 s), hides
// it and shows the snowman's own part. Ball 1 jumps 50 high and ball 2 100.
void RollingStage::putSnowBall(int ballIndex) {
    Main& m = main();
    if (!m._leftNode) return;
    const bool body = ballIndex == 1;
    auto ball = dv::D::img(body ? "snowman/snowboy/bigball.png" : "snowman/snowboy/smallball.png");
    ball->setClassName("ThrownBall");
    ball->to(m._leftNode, 1000 + ballIndex).anchor(0.5f, 0).p(187, 0);
    // Stands in for the head's shadow while the head ball is squashed, from the end of the jump
    // until the real shadow shows. For the body it stays hidden.
    auto spare = dv::D::img("snowman/snowboy/snowshadow.png");
    spare->to(m._leftNode, 1001).p(-12.6f, 152.3f).scale(0.9f).hide();
    dv::soundEffect::play(body ? "23726028" : "23726029");

    // The ball is anchored at its bottom centre, so these are places for its foot.
    const eng::Vec2 target = body ? eng::Vec2{-2.1f - 7.7f, -33.4f + 14.6f} : eng::Vec2{-5.1f - 7.7f, 124 + 14.6f};
    std::weak_ptr<eng::Node> spareRef = spare;
    // Runs on the ball, a node of this layer: the layer is there when it lands.
    auto landed = [this, body, spareRef] {
        Main& m = main();
        if (body) {
            if (m._snowBoy) {
                m._snowBoy->show();
                dv::P::burst("particle/snowdian.plist", m._leftNode.get(), {m._snowBoy->px(), m._snowBoy->py() - 75}, 599, 1);
            }
        } else {
            if (m._snowHead.node) m._snowHead.node->show();
            if (m._snowHead._shadow) m._snowHead._shadow->show();
            if (auto s = spareRef.lock()) s->setVisible(false);
        }
        if (m._sidePobo) m._sidePobo->_lock = true;
    };
    dv::A::line({dv::A::jumpTo(0.3f, target, 50.0f * static_cast<float>(ballIndex), 1), dv::A::fn([body, spareRef] {
                     if (auto s = spareRef.lock(); s && !body) s->setVisible(true);
                 }),
                 dv::A::scaleTo(0.1f, 1.1f, 0.9f), dv::A::scaleTo(0.1f, 0.9f, 1.1f), dv::A::scaleTo(0.1f, 1, 1),
                 dv::A::hide(), dv::A::fn(landed)})
        .at(ball);
}

void RollingStage::putSnowBallFinish() {
    Main& m = main();
    if (!m._sidePobo) return;
    SidePanda& side = *m._sidePobo;
    if (side._ballIndex == 1) {
        // Moved on before the pan, so that the next call takes the other branch and ends the
        // rolling.
        side._ballIndex = 2;
        m.turnNextView();
        return;
    }
    side.face(false);
    side.leave();
    // The rolling is over, so the bumps and the right ground go. With the weak reference cleared,
    // a later turnBack finds no ground to redraw.
    m.removeUnderGround();
    if (auto ground = m._bg1_right.lock()) ground->removeFromParent(true);
    m._bg1_right.reset();
}

}  // namespace snowman
