/*
 * Carries a bar item from the finger to the skirt. beganEven hides the item's shadow and shows the
 * empty outlines, createMoveNode makes the copy that is dragged, and endedEven asks detection for
 * a target, which it leaves in _targetLine. A miss sends the copy back. A hit plays onJump, flies
 * the copy to the target and calls onLand, where leaf and flower differ. The flight outlasts the
 * touch, so its callbacks hold item, target and copy weakly and check them again.
 */
#include "app/manualskirt/node/Leaf.h"

#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/manualskirt/layer/MainLayer.h"
#include "app/manualskirt/node/Flower.h"
#include "app/manualskirt/node/Frampobo.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace manualskirt {

namespace {

constexpr std::array<eng::Color3B, 6> kLeafColours{
    {{255, 158, 68}, {255, 58, 89}, {255, 79, 107}, {255, 188, 46}, {230, 32, 26}, {255, 110, 41}}};

std::shared_ptr<dv::Particle> particleAt(eng::Node* parent, const std::string& plist, eng::Vec2 at, float seconds) {
    return dv::P::burst(plist, parent, at, 999, seconds);
}

}  // namespace

SkirtItem::SkirtItem(const common::ItemParams& params, bool flower)
    : Item(params), _layer(dynamic_cast<Main*>(params.layer)), _image(params.image), _id(params.id), _flower(flower) {
    setTexture(params.image);
}

void SkirtItem::onRender() {
    Item::onRender();
    loadDisplay();
    bindTouch();
}

void SkirtItem::loadDisplay() {
    const std::string n = std::to_string(_id);
    _shadow = dv::D::img(_flower ? "manualskirt/flower/shadow" + n + ".png" : "manualskirt/ui/shadow" + n + ".png");
    _shadow->to(this, -1).p(eng::Vec2{cw() / 2, ch() / 2} - (_flower ? eng::Vec2{2, 2} : eng::Vec2{}));
}

void SkirtItem::beganEven(float /*x*/, float /*y*/) {
    _shadow->setVisible(false);
    if (auto& fig = _layer->_framePobo) {
        if (_flower) fig->showFlowerLine();
        else fig->showLine();
    }
    dv::soundEffect::play(_flower ? "23721014" : "23721009");
}

std::shared_ptr<eng::Node> SkirtItem::createMoveNode(float x, float y) {
    auto move = dv::D::img(dImage);
    move->setClassName(_flower ? "FlowerCopy" : "LeafCopy");
    move->to(_layer, 9999).p(_layer->convertToNodeSpace({x, y})).scale(_size * 1.3f);
    if (!_flower) move->rotate(-130);
    common::PMethod.changeAnchorP(move, _flower ? eng::Vec2{0.6f, 0.4f} : eng::Vec2{0.2f, 0.5f});
    return move;
}

void SkirtItem::endedEvenAll(float /*x*/, float /*y*/) {
    if (auto& fig = _layer->_framePobo) {
        if (_flower) fig->hideFlowerLine();
        else fig->hideLine();
    }
    // With a copy in play the shadow must wait: the callbacks in endedEven bring it back when the
    // item has returned.
    if (!_move) _shadow->setVisible(true);
}

void SkirtItem::removeMoveNode() {
    if (_move) _move->removeFromParent(true);
    _move = nullptr;
}

void SkirtItem::endedEven(float x, float y) {
    if (!_move || _move->isDestroyed()) return;
    std::weak_ptr<SkirtItem> self = std::static_pointer_cast<SkirtItem>(ptr());
    // The figure is tested first because both detection methods use _framePobo without checking
    // it.
    if (!_layer->_framePobo || !detection(testPoint({x, y}))) {
        if (!_flower) dv::A::rotateTo(0.1f, 0).at(_move);
        goBack([self] {
            if (auto me = self.lock(); me && !me->isDestroyed()) me->_shadow->setVisible(true);
        });
        return;
    }
    auto target = _targetLine.lock();
    setBarTouchLock(true);
    const eng::Vec2 P = _layer->convertToNodeSpace(dv::chain(target).worldpoint());
    // The copy was held off centre while dragged. Centring the anchor makes its middle, not the
    // grip point, arrive at P.
    common::PMethod.changeAnchorP(_move, {0.5f, 0.5f});
    // Runs before the flight, so for a leaf the row is counted and its cue chosen 0.35 s before
    // the leaves appear.
    onJump();
    std::weak_ptr<SkirtLine> line = target;
    std::weak_ptr<eng::Node> copy = _move;
    dv::A::line({dv::A::union_({dv::A::scaleTo(0.3f, _size * 1.4f), dv::A::jumpTo(0.3f, P, 30, 1)}),
                 dv::A::union_({dv::A::scaleTo(0.05f, landingScale()), dv::A::moveTo(0.05f, P)}),
                 dv::A::fn([self, line, copy, P] {
                     auto me = self.lock();
                     auto t = line.lock();
                     // The item went with its bar meanwhile: the copy goes too, nothing lands.
                     if (!me || me->isDestroyed() || !t || t->isDestroyed()) {
                         if (auto c = copy.lock()) c->removeFromParent(true);
                         return;
                     }
                     // The real pieces are put on before the copy is removed, so the target is not
                     // left bare between the two.
                     me->onLand(P, t.get());
                     me->removeMoveNode();
                     me->goBackshow([self] {
                         if (auto m = self.lock(); m && !m->isDestroyed()) m->_shadow->setVisible(true);
                     });
                     // Comes after onLand, so on the fifth flower changeFlower has already called
                     // finishFlower.
                     if (me->_flower) me->_layer->flowerPlaced();
                 })})
        .at(_move);
}

// Turns the finger's place into the middle of the dragged copy by undoing the anchor shift, using
// the unrotated size. With a width of 100, _size 1 and anchor x 0.2, the result is finger.x -
// (-0.3 * 100 * 1.3) = finger.x + 39. Without a copy the anchor counts as centred and the finger
// itself is returned.
eng::Vec2 Leaf::testPoint(eng::Vec2 finger) const {
    const eng::Vec2 a = _move ? _move->getAnchorPoint() : eng::Vec2{0.5f, 0.5f};
    return {finger.x - (a.x - 0.5f) * cw() * _size * 1.3f, finger.y - (a.y - 0.5f) * ch() * _size * 1.3f};
}

// A drop box hit wins, in row order. Failing that, the nearest outline counts if it is less than
// 100 away; exactly 100 is a miss. The target is cleared first so that a miss cannot leave the
// previous one behind.
bool Leaf::detection(eng::Vec2 p) {
    _targetLine.reset();
    auto& fig = _layer->_framePobo;
    for (auto& row : fig->_leafLines) {
        const eng::Vec2 local = fig->_skirt->convertToNodeSpace(p);
        if (row->_mask && row->_mask->getBoundingBox().contains(local)) {
            _targetLine = row;
            return true;
        }
    }
    auto near = common::PMethod.getMostNearNode(fig->_leafLines, p);
    if (!near.node || near.distance >= 100) return false;
    _targetLine = std::static_pointer_cast<SkirtLine>(near.node->ptr());
    return true;
}

void Leaf::playSound() {
    auto row = _targetLine.lock();
    if (!row) return;
    // A row is reported once, on its first dropped leaf, so replacing leaves does not advance the
    // cue. _hasLeaf is separate from _hasthing, which loadQuickleaf also sets. The report comes
    // before the count is read: a count of 2 picks the second cue.
    if (!row->_hasLeaf) _layer->leafRowFilled();
    row->_hasLeaf = true;
    static constexpr std::array<const char*, 3> kCue{{"23721010", "23721011", "23721012"}};
    const int n = std::clamp(_layer->leafSoundCount(), 1, 3);
    dv::soundEffect::play(kCue[static_cast<size_t>(n) - 1]);
}

void Leaf::loadParticle(eng::Vec2 at, int row) {
    particleAt(_layer, "particle/manual/pinluoye.plist", at, 2);
    auto leaves = particleAt(_layer, "particle/manual/yezi1.plist", at, 2);
    leaves->setScale(1.3f);
    const eng::Color3B c = kLeafColours[static_cast<size_t>(std::clamp(_id, 1, 6)) - 1];
    const eng::Color4F colour{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
    leaves->setStartColor(colour);
    leaves->setEndColor(colour);
    dv::soundEffect::play("23720016");
    // Lower rows are wider, so their trails run further: 200 for row 1, 250 for row 2 and 300 for
    // row 3, once to the left and once to the right.
    const float d = 200 + 50 * static_cast<float>(row - 1);
    for (float dir : {-1.0f, 1.0f}) {
        auto trail = particleAt(_layer, "particle/manual/tuowei.plist", at, 2);
        dv::A::line({dv::A::moveBy(0.3f, {dir * d, 10}), dv::A::fn([w = std::weak_ptr<dv::Particle>(trail)] {
                         if (auto t = w.lock()) t->stopSystem();
                     })})
            .at(trail);
    }
}

void Leaf::onLand(eng::Vec2 at, SkirtLine* target) {
    loadParticle(at, target->_id);
    if (auto& fig = _layer->_framePobo) fig->changeLeaf(_id, target);
}

bool Flower::detection(eng::Vec2 p) {
    _targetLine.reset();
    // Flower spots have no drop box, so distance alone decides, with the same limit as for leaves.
    auto near = common::PMethod.getMostNearNode(_layer->_framePobo->_flowerLines, p);
    if (!near.node || near.distance >= 100) return false;
    _targetLine = std::static_pointer_cast<SkirtLine>(near.node->ptr());
    return true;
}

void Flower::soundFlowerDown() {
    dv::soundEffect::play(_soundType1 ? "23721029" : "23721129");
    _soundType1 = !_soundType1;
}

void Flower::soundFlowerPut() {
    dv::soundEffect::play(_soundType2 ? "23721015" : "23721115");
    _soundType2 = !_soundType2;
}

void Flower::onLand(eng::Vec2 at, SkirtLine* target) {
    soundFlowerPut();
    dv::soundEffect::play("23720016");
    particleAt(_layer, "particle/manual/pinhua.plist", at, 2);
    if (auto& fig = _layer->_framePobo) fig->changeFlower(_id, target);
}

}  // namespace manualskirt
