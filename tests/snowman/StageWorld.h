/*
 * Builds a reduced world on which the stage code can run without the full scene. World passes
 * itself to the three stage templates it derives from, so they can work directly on its public
 * nodes and call its pan methods. The nodes are made in onRender and don't exist before it has
 * run. The counters let a test see which calls were made.
 */
#pragma once
// A small snowman world for the tests of the rolling, decoration and ending stages: a main
// layer with the view node, the stage frame, the second-screen ground and its bumps, the
// snowman's body and head and the three heroines, with the pans reduced to what the stages
// call. The scene's own main layer is tested by the playthrough.
#include <memory>
#include <string>
#include <vector>

#include "app/common/node/BasePobo.h"
#include "app/common/node/BaseSidePobo.h"
#include "app/snowman/layer/DecorationStage.h"
#include "app/snowman/layer/EndingStage.h"
#include "app/snowman/layer/RollingStage.h"
#include "app/snowman/node/Rolling.h"
#include "app/snowman/node/Snowboy.h"
#include "app/snowman/node/TextureSprite.h"
#include "engine/Director.h"
#include "framework/Framework.h"

namespace snowtest {

// Declared ahead because SidePanda stores a World pointer while World holds a SidePanda.
class World;

class Bump : public dv::Sprite {
public:
    explicit Bump(const std::string& file) : Sprite(file) { setClassName("Bump"); }
    bool _changeing = false;
};

class Head : public dv::Sprite {
public:
    Head() : Sprite("snowman/snowboy/smallball.png") { setClassName("Head"); }
    // World::onRender puts the shadow beside the head on _leftNode, not under it, so moving or
    // hiding the head leaves the shadow as it is.
    std::shared_ptr<dv::Sprite> _shadow;
};

class SidePanda : public common::BaseSidePobo, public snowman::Rolling<SidePanda> {
public:
    explicit SidePanda(World* main) : BaseSidePobo({.file = "bone/sj_spb", .armatureName = "spb"}), _main(main) {
        setClassName("SidePanda");
    }
    void onRender() override {
        BaseSidePobo::onRender();
        renderRolling();
    }
    // The qualified name picks the mixin's handler. A bare call would find this override again and
    // recurse without end.
    void movementHandler(int type, const std::string& clip) override { Rolling::movementHandler(type, clip); }
    // Walk sounds are only counted here, and nothing is played.
    void playWalkEffect() { ++walks; }
    void stopWalkEffect() { ++stops; }

    // This is a plain pointer because the world already owns the panda through _sidePobo; a shared
    // pointer back would keep both alive for good.
    World* _main;
    int walks = 0, stops = 0;
};

class World : public dv::LayerTouch,
              public snowman::RollingStage<World>,
              public snowman::DecorationStage<World>,
              public snowman::EndingStage<World> {
public:
    World() { setClassName("World"); }

    void onRender() override {
        const float W = dv::V::w(), H = dv::V::h();
        _viewNode = dv::D::img();
        _viewNode->to(this).p(W / 2, H / 2);
        _leftNode = dv::D::img();
        _leftNode->to(_viewNode, 100).p(0, -145);
        _bg1_right = std::make_shared<snowman::TextureSprite>(this);
        // One screen width to the right of the view's centre, which is where turnNextView brings
        // the view.
        _bg1_right->to(_viewNode, 0).p(W, 0);
        // Each entry must be a float, hence the f suffixes: a double among them would leave the
        // list without a single element type.
        for (float x : {W - 242, W - 112.2f, W + 52.3f, W + 253.5f}) {
            auto b = std::make_shared<Bump>("snowman/snow1.png");
            b->to(_viewNode, 0).p(x, -180);
            _underSnow.push_back(b);
        }
        _snowBoy = std::make_shared<snowman::Snowboy>(this);
        // The snowman, its head and shadow and the three heroines are created hidden, so nothing
        // of them shows until something reveals them.
        _snowBoy->to(_leftNode, 600).p(-7.7f, 77.6f).hide();
        _snowHead = std::make_shared<Head>();
        _snowHead->to(_leftNode, 601).p(-12.3f, 207.5f).hide();
        _snowHead->_shadow = dv::D::img("snowman/snowboy/snowshadow.png");
        _snowHead->_shadow->to(_leftNode, 600).p(-11.6f, 151.3f).scale(0.9f).hide();
        _frontPobo = std::make_shared<common::BasePobo>(common::PoboParams{.file = "bone/sj_fpbhz", .armatureName = "fpbhz"});
        _frontPobo->to(_leftNode, 1000).p(289, -128).hide();
        _winterPobo = std::make_shared<common::BasePobo>(common::PoboParams{.file = "bone/sj_fpb", .armatureName = "fpb"});
        _winterPobo->to(_leftNode, 1000).p(293.1f, 82.6f).hide();
        _sidePobo = std::make_shared<SidePanda>(this);
        _sidePobo->to(_leftNode, 1000).p(W / 2 + 69, -169).scale(1.3f).hide();
        _sidePobo->setTouchCascadeDetected(true);
        _bgParticle = dv::P::newParticle("particle/snowoh.plist", 0, H);
        _bgParticle->to(this, 1000);
    }

    // The pans, as far as the stages see them: the view moves and the next ball starts.
    void turnNextView() {
        ++nextViews;
        const float W = dv::V::w();
        // Moves the view left by one full width: with W = 1000 its x goes from 500 to -500, and
        // the ground placed at W ends up at 500, the middle of the screen.
        dv::A::moveTo(2, {W / 2 - W, _viewNode->py()}).at(_viewNode);
        // The panda takes the same 2 s to return to the spot where onRender placed it. The next
        // ball is made only after that move, so it starts with the panda in position.
        dv::A::line({dv::A::moveTo(2, {W / 2 + 69, -169}), dv::A::fn([this] { makeSnowball(); })}).at(_sidePobo);
    }
    void turnBack() {
        ++backs;
        const float W = dv::V::w();
        dv::A::line({dv::A::moveTo(2, {W / 2, _viewNode->py()}), dv::A::fn([this] {
                         // The check covers a ground that was released while the view was still
                         // moving.
                         if (_bg1_right) _bg1_right->drowTexture();
                     })})
            .at(_viewNode);
    }
    void removeUnderGround() {
        for (auto& b : _underSnow) b->removeFromParent(true);
        // Clearing the list drops these references and makes a second call harmless, as the loop
        // then has nothing to visit.
        _underSnow.clear();
    }

    std::shared_ptr<dv::Node> _viewNode, _leftNode;
    std::shared_ptr<snowman::TextureSprite> _bg1_right;
    std::vector<std::shared_ptr<Bump>> _underSnow;
    std::shared_ptr<snowman::Snowboy> _snowBoy;
    std::shared_ptr<Head> _snowHead;
    std::shared_ptr<common::BasePobo> _frontPobo, _winterPobo;
    std::shared_ptr<SidePanda> _sidePobo;
    std::shared_ptr<dv::Particle> _bgParticle;
    eng::Vec2 _snowBallPos{162, -169};
    // Evaluated while the world is being constructed, so the view size must be set by then; later
    // changes to it don't move these points.
    std::array<eng::Vec2, 2> _ballEndPos{eng::Vec2{dv::V::w() + dv::V::w_2() - 231, -169},
                                         eng::Vec2{dv::V::w(), -169}};
    int nextViews = 0, backs = 0;
};

// Puts a world on a running scene of its own.
inline std::shared_ptr<World> makeWorld() {
    auto scene = std::make_shared<dv::Scene>();
    // The scene is already running when the world is attached to it.
    eng::Director::get().runWithScene(scene);
    auto world = std::make_shared<World>();
    world->to(scene);
    return world;
}

}  // namespace snowtest
