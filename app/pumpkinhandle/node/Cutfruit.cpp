/*
 * Links the cutting kit to the gathering of the pieces. It puts a textured body into the main
 * layer's physics world, and half a second after destrybodyFruit it takes the dynamic bodies out
 * again and hangs their sprites in a pile that can be dragged. The drop of that pile leads to the
 * main layer's showBlock. The pile has to exist before the pieces are collected, since they are
 * moved into it.
 */
#include "app/pumpkinhandle/node/Cutfruit.h"

#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/common/layer/PhysicsLayer.h"
#include "app/pumpkinhandle/layer/MainLayer.h"
#include "engine/Errors.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/A.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace pumpkinhandle {

using namespace dv;
using eng::Vec2;

Pile::Pile() {
    setClassName("Pile");
    setContentSize({380, 300});
    // With the anchor in the middle, a drag puts the centre of the pile under the finger.
    setAnchorPoint({0.5f, 0.5f});
    setColor({155, 200, 100});
    opacity(0);
}

Cutfruit::Cutfruit(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) {
    setClassName("Cutfruit");
}

void Cutfruit::onRender() {
    Sprite::onRender();
    createBody();
}

void Cutfruit::createBody() {
    // Only the physics sprite and its pieces are seen; this node carries the callbacks.
    opacity(0);
    auto world = _layer ? _layer->_world.lock() : nullptr;
    if (!world) return;
    const auto outline = common::PhysicsLayer::getVerticesByPlist(kShapeFile, kShapeBody);
    // Fewer than three points enclose no area; _fruit then stays null and nothing is added to the
    // layer.
    if (outline.size() < 3) {
        eng::reportError(std::string("no outline for the body \"") + kShapeBody + "\" in " + kShapeFile,
                         "Cutfruit::createBody");
        return;
    }
    // The picture's lower-left corner sits on the body's origin, whenever the node is placed.
    const Vec2 origin{cw() + 4 + host::settings().X_OFFSET, 77};
    // Two bodies collide only if each one's mask holds the other's category. Here 2 & 1 is 0, so
    // bodies with these bits pass through one another and meet only those of category 1.
    common::BodyInfo info{.density = 2, .friction = 0, .restitution = 0, .categoryBits = 2, .maskBits = 1};
    _fruit = common::PHYSICSLAYER.createSprite(*world, _image, common::tocstrvec2(outline),
                                               static_cast<int>(outline.size()), info, origin, &outline);
    if (_fruit) _layer->addChild(_fruit, 0);
}

void Cutfruit::loadParticle(float x, float y) {
    P::newParticle("particle/pumpkin/qienangua.plist", x, y)->to(_layer, 999);
    soundEffect::play("23723006");
}

void Cutfruit::destrybodyFruit() {
    performWithDelay(
        [this] {
            // The pile comes first: collectIncision returns at once if _fruitNode isn't alive.
            loadFruitNode();
            collectIncision();
        },
        0.5f);
}

void Cutfruit::loadFruitNode() {
    auto pile = std::make_shared<Pile>();
    pile->to(_layer, 50).p(V::w_2(), 220);
    _fruitNode = pile;
    bindMaskTouch(pile.get());
    _layer->setStage(Stage::Pile);
}

void Cutfruit::bindMaskTouch(Pile* pile) {
    pile->bindTouch();
    pile->began = [](float, float) {
        soundEffect::play("23723009");
        return SIGN_TOUCH_BEGAN_SWALLOWS;
    };
    // The handlers are stored in the pile itself, so they hold it by raw pointer; a shared_ptr
    // would form a cycle and the pile would never be freed.
    pile->moved = [pile](float x, float y) {
        pile->setPosition(pile->getParent()->convertToNodeSpace({x, y}));
        Tool::limitRectMove(pile);
        return TouchMoved{};
    };
    std::weak_ptr<eng::Node> self = weak();
    pile->ended = [self, pile](float, float) {
        auto me = std::static_pointer_cast<Cutfruit>(self.lock());
        if (!eng::alive(me)) return;
        // Let go once, it belongs to the plate: no second finger sends it again.
        pile->unbindTouch();
        // The plate's position is read at the release: at rest at y 125 it gives a landing point
        // at y 205. With no live plate the pile jumps on the spot, and the steps after the jump
        // still run.
        Vec2 target = pile->getPosition();
        if (auto plate = me->_layer->_plate.lock(); eng::alive(plate)) target = plate->getPosition() + Vec2{0, 80};
        A::line({A::union_({A::jumpTo(0.4f, target, 100, 1), A::scaleTo(0.4f, 0.6f)}), A::fn([self] {
                     if (auto food = std::static_pointer_cast<Cutfruit>(self.lock()); eng::alive(food))
                         food->loadFruitOnDish();
                 }),
                 A::remove()})
            .at(pile);
    };
}

void Cutfruit::collectIncision() {
    auto world = _layer->_world.lock();
    auto pile = _fruitNode.lock();
    if (!world || !eng::alive(pile)) return;
    // Bodies are destroyed only after the walk, which would otherwise step over freed links.
    std::vector<b2Body*> bodies;
    std::vector<std::shared_ptr<eng::Node>> pieces;
    for (b2Body* b = world->bodyList(); b; b = b->GetNext()) {
        eng::PolygonSprite* sprite = eng::PhysicsWorld::spriteOf(b);
        // Static bodies and bodies without a sprite stay in the world.
        if (b->GetType() != b2_dynamicBody || !sprite) continue;
        bodies.push_back(b);
        pieces.push_back(sprite->ptr());
    }
    // Once its body is gone, no physics step can move a piece that hangs in the pile. The shared
    // handles in pieces keep the sprites alive in between.
    for (b2Body* b : bodies) world->destroyBody(b);
    for (auto& piece : pieces) common::PMethod.resetParent(piece, pile);
}

void Cutfruit::loadFruitOnDish() {
    soundEffect::play("23723010");
    _layer->showBlock();
}

}  // namespace pumpkinhandle
