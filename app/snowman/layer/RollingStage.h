#pragma once
// The rolling of the two snowballs, the main layer's part of it: the start of each ball, the
// idle hand guide, the bumps that shrink under the ball's track, the ball that lands on the
// snowman and what follows each throw. The heroine's part is in node/Rolling.h.
//
// The main layer derives from it and offers `_leftNode`, `_snowBoy`, `_snowHead` (with its
// `_shadow`), `_sidePobo`, `_frontPobo`, `_winterPobo`, `_underSnow` (bumps with their
// `_changeing` flag), `_bg1_right`, `turnNextView` and `removeUnderGround`:
//
//   class Main : public dv::LayerTouch, public RollingStage<Main> { ... };
#include <cmath>
#include <memory>
#include <optional>

#include "app/common/constant/PublicMethod.h"
#include "app/snowman/node/TextureSprite.h"
#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace snowman {

template <class Main>
class RollingStage : public GroundOwner {
public:
    // Starts the rolling of the current ball.
    void makeSnowball();
    // Arms the idle hand guide unless one is pending; the index is not used.
    void snowBallGuide(int index = 0);
    // Stops a pending guide and removes a shown hand.
    void cancelSnowBallGuide();
    // Shrinks the bumps near an erase point of the second-screen ground (its own frame).
    void snowReduce(eng::Vec2 point) override;
    // The thrown ball lands on the snowman: 1 the body, 2 the head.
    void putSnowBall(int ballIndex);
    // After the throw: the next ball, or the walk-off into the decoration.
    void putSnowBallFinish();

    // Set from the arming of a guide until the next cancel, also after the hand showed.
    std::optional<eng::ActionHandle> _snowBallAct;

private:
    Main& main() { return static_cast<Main&>(*this); }
    template <class P>
    static eng::Node* node(const P& p) {
        return p ? &*p : nullptr;
    }
};

// ---- implementation -----------------------------------------------------------------------

template <class Main>
void RollingStage<Main>::makeSnowball() {
    dv::soundEffect::play("23726023");
    if (auto& front = main()._frontPobo) front->hide();
    if (auto& winter = main()._winterPobo) winter->hide();
    auto& side = main()._sidePobo;
    if (!side) return;
    side->show();
    side->face(false);
    side->initData();
    side->play("spb_gxqdj1", 0, 0);
    dv::soundEffect::play("23730016");
    side->_lock = false;
    snowBallGuide();
    main().performWithDelay([] { dv::soundVoice::playEffectv("237197"); }, 1);
}

template <class Main>
void RollingStage<Main>::snowBallGuide(int /*index*/) {
    if (_snowBallAct) return;
    _snowBallAct = main().performWithDelay(
        [this] {
            auto& side = main()._sidePobo;
            if (!side || side->isDestroyed()) return;
            float right = dv::V::w() + dv::V::w_2() - 300 - 100;
            eng::Vec2 sweep{side->px() < right ? 200.0f : -200.0f, 0};
            common::PMethod.addHandMove(side, &main(), 150, 200, sweep);
        },
        3);
}

template <class Main>
void RollingStage<Main>::cancelSnowBallGuide() {
    if (_snowBallAct) _snowBallAct->stop();
    _snowBallAct.reset();
    common::PMethod.removeGuide(&main());
}

template <class Main>
void RollingStage<Main>::snowReduce(eng::Vec2 point) {
    auto& side = main()._sidePobo;
    float probe = point.x + (side && side->flipX() ? -10.0f : 10.0f);
    const float half = dv::V::w_2();
    for (auto& bump : main()._underSnow) {
        if (!bump || bump->isDestroyed() || bump->_changeing) continue;
        if (!(std::abs(bump->px() - half - probe) < 50)) continue;
        bump->_changeing = true;
        auto* b = &*bump;  // the shrink is the bump's own action: it ends with the bump
        dv::A::line({dv::A::scaleBy(0.2f, 0.9f), dv::A::fn([b] { b->_changeing = false; })}).at(b);
    }
}

template <class Main>
void RollingStage<Main>::putSnowBall(int ballIndex) {
    eng::Node* stage = node(main()._leftNode);
    if (!stage) return;
    const bool body = ballIndex == 1;
    auto ball = dv::D::img(body ? "snowman/snowboy/bigball.png" : "snowman/snowboy/smallball.png");
    ball->setClassName("ThrownBall");
    ball->to(stage, 1000 + ballIndex).anchor(0.5f, 0).p(187, 0);
    auto spare = dv::D::img("snowman/snowboy/snowshadow.png");
    spare->to(stage, 1001).p(-12.6f, 152.3f).scale(0.9f).hide();
    dv::soundEffect::play(body ? "23726028" : "23726029");

    eng::Vec2 target = body ? eng::Vec2{-2.1f - 7.7f, -33.4f + 14.6f} : eng::Vec2{-5.1f - 7.7f, 124 + 14.6f};
    std::weak_ptr<eng::Node> spareRef = spare;
    dv::A::line({dv::A::jumpTo(0.3f, target, 50.0f * static_cast<float>(ballIndex), 1), dv::A::fn([body, spareRef] {
                     if (auto s = spareRef.lock(); s && !body) s->setVisible(true);
                 }),
                 dv::A::scaleTo(0.1f, 1.1f, 0.9f), dv::A::scaleTo(0.1f, 0.9f, 1.1f), dv::A::scaleTo(0.1f, 1, 1),
                 dv::A::hide(), dv::A::fn([this, body, spareRef] {
                     if (body) {
                         if (auto& boy = main()._snowBoy) {
                             boy->show();
                             eng::Node* stage = node(main()._leftNode);
                             auto burst = dv::P::newParticle("particle/snowdian.plist", boy->px(), boy->py() - 75);
                             burst->to(stage, 599);
                             burst->performWithDelay(
                                 [w = std::weak_ptr<eng::Node>(burst)] {
                                     if (auto n = w.lock()) n->removeFromParent(true);
                                 },
                                 1);
                         }
                     } else {
                         if (auto& head = main()._snowHead) {
                             head->show();
                             if (head->_shadow) head->_shadow->show();
                         }
                         if (auto s = spareRef.lock()) s->setVisible(false);
                     }
                     if (auto& side = main()._sidePobo) side->_lock = true;
                 })})
        .at(ball);
}

template <class Main>
void RollingStage<Main>::putSnowBallFinish() {
    auto& side = main()._sidePobo;
    if (!side) return;
    if (side->_ballIndex == 1) {
        side->_ballIndex = 2;
        main().turnNextView();
        return;
    }
    side->face(false);
    side->leave();
    main().removeUnderGround();
    if (auto& ground = main()._bg1_right) {
        ground->removeFromParent(true);
        ground = nullptr;
    }
}

}  // namespace snowman
