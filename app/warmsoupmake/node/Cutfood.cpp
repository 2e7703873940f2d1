/*
 * Carries a food from a sliceable physics body to the plate. Rendering builds the body in the main
 * layer's world, and loadParticle sounds the cuts. destrybodyFruit then makes the drag group and
 * moves the pieces into it. Letting the group go sends it to the plate, where its landing calls
 * showBlock; the plate shows its own piece pictures, not the cut ones.
 */
#include "app/warmsoupmake/node/Cutfood.h"

#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Plate.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/A.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace warmsoupmake {

using namespace dv;
using eng::Vec2;

namespace {
// Where the plate rests while the food is cut, in the view node.
constexpr Vec2 kPlateRest{-342, -87};
}  // namespace

Cutfood::Cutfood(const Params& params, const CutfoodRow& row)
    : Sprite(params.image), _layer(params.layer), _image(params.image), _row(row) {
    setClassName(row.className);
}

void Cutfood::onRender() {
    Sprite::onRender();
    opacity(0);
    createBody();
}

void Cutfood::createBody() {
    auto world = _layer ? _layer->_world.lock() : nullptr;
    if (!world) {
        eng::logLine(std::string(row().className) + ": no world to build the body in");
        return;
    }
    const auto outline = common::PhysicsLayer::getVerticesByPlist(row().shapeFile, row().bodyName);
    // The body's sprite hangs on the main layer, not in the view node, so the view node's origin
    // is added here: the meat's (-121, -189) becomes (W/2 - 121, H/2 - 189 - Y_OFFSET).
    const Vec2 pos{V::w_2() + row().bodyPos.x, V::h_2() + row().bodyPos.y - host::settings().Y_OFFSET};
    _fruit = common::PHYSICSLAYER.createSprite(*world, _image, common::tocstrvec2(outline),
                                               static_cast<int>(outline.size()), common::BodyInfo{}, pos);
    if (_fruit) _layer->addChild(_fruit, 10);
}

void Cutfood::destrybodyFruit() {
    performWithDelay(
        [this] {
            // The group has to exist first, since collectIncision moves the pieces into it.
            loadFruitNode();
            collectIncision();
        },
        0.5f);
}

void Cutfood::loadFruitNode() {
    _fruitNode = TouchMask::create({.contentSize = {380, 300}, .color = {155, 200, 100}, .opacity = 0});
    _fruitNode->setClassName("Cutgroup");
    _fruitNode->to(_layer, 50).p(V::w_2(), 220);
    bindMaskTouch();
}

void Cutfood::bindMaskTouch() {
    TouchMask* group = _fruitNode.get();
    // The callbacks hold the food weakly: the food owns the group, so a strong handle would make a
    // cycle, and the group, a child of the main layer, may outlast the food.
    std::weak_ptr<eng::Node> self = weak();
    group->bindTouch();
    group->began = [](float, float) {
        soundEffect::play("23728001");
        return SIGN_TOUCH_BEGAN_SWALLOWS;
    };
    group->moved = [group](float x, float y) {
        group->setPosition(group->getParent()->convertToNodeSpace({x, y}));
        Tool::limitRectMove(group);
        return TouchMoved{};
    };
    group->ended = [self, group](float, float) {
        auto me = std::static_pointer_cast<Cutfood>(self.lock());
        if (!eng::alive(me)) return;
        // Once let go it belongs to the plate: no second finger may send it twice.
        group->unbindTouch();
        // The plate lives in the view node, which is lowered by Y_OFFSET.
        Main* main = me->_layer;
        auto p = main->_plate.lock();
        const Vec2 plate = eng::alive(p) ? p->getPosition() : kPlateRest;
        // Aims 80 above the plate, so (-342, -7) for a plate at rest, then converts to the main
        // layer's frame, because that is the group's parent.
        const Vec2 target = main->convertToNodeSpace(main->_viewNode->convertToWorldSpace(plate + Vec2{0, 80}));
        A::line({A::union_({A::jumpTo(0.4f, target, 100, 1), A::scaleTo(0.4f, 0.6f)}), A::fn([self] {
                     if (auto food = std::static_pointer_cast<Cutfood>(self.lock()); eng::alive(food))
                         food->loadFruitOnDish();
                 }),
                 A::remove()})
            .at(group);
    };
}

void Cutfood::collectIncision() {
    auto world = _layer->_world.lock();
    if (!world) return;
    std::vector<std::shared_ptr<eng::PolygonSprite>> taken;
    for (b2Body* b = world->bodyList(); b;) {
        // Read before destroyBody, which frees b and its link to the next body.
        b2Body* next = b->GetNext();
        eng::PolygonSprite* sprite = eng::PhysicsWorld::spriteOf(b);
        if (b->GetType() == b2_dynamicBody && sprite) {
            taken.push_back(std::static_pointer_cast<eng::PolygonSprite>(sprite->ptr()));
            world->destroyBody(b);
        }
        b = next;
    }
    for (auto& piece : taken) common::PMethod.resetParent(piece, _fruitNode);
}

void Cutfood::loadFruitOnDish() {
    if (auto plate = _layer->_plate.lock(); eng::alive(plate)) plate->showBlock();
}

void Cutfood::loadParticle(float, float) {
    // A cut during a running sound is dropped and does not use up a turn.
    if (!_canPlay) return;
    const char* clip = row().cutSounds[_soundIndex ? 0 : 1];
    // The effect is played without its "sfx" prefix, so "sfx23728014" becomes "23728014", while
    // the length below is asked for by the full name.
    soundEffect::playEffectsfx(std::string(clip).substr(3));
    _soundIndex = !_soundIndex;
    _canPlay = false;
    performWithDelay([this] { _canPlay = true; }, static_cast<float>(soundVoice::getVoiceTime(clip, 0.5)));
}

}  // namespace warmsoupmake
