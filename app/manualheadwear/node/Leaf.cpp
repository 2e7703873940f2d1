/*
 * Turns a bar item into a leaf that can be hung on the woven band. A touch hides the item's shadow
 * and lights the free spots, while a separate copy serves as the dragged picture. On release the
 * copy's centre is tested against the spots: a miss sends it back, a hit flies it to the spot, and
 * changeLeaf then hangs a new leaf node there.
 */
#include "app/manualheadwear/node/Leaf.h"

#include "app/common/constant/PublicMethod.h"
#include "app/manualheadwear/layer/MainLayer.h"
#include "app/manualheadwear/node/Twinerattan.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace manualheadwear {

Leaf::Leaf(const common::ItemParams& params)
    : Item(params), _layer(dynamic_cast<Main*>(params.layer)), _image(params.image), _id(params.id) {
    setClassName("Leaf");
    setTexture(params.image);
}

void Leaf::onRender() {
    Item::onRender();
    _shadow = dv::D::img("manualskirt/ui/shadow" + std::to_string(_id) + ".png");
    _shadow->to(this, -1).p(cw() / 2, ch() / 2);
    bindTouch();
}

void Leaf::beganEven(float /*x*/, float /*y*/) {
    _shadow->setVisible(false);
    if (_layer && _layer->_twinerattan) _layer->_twinerattan->showLine();
    dv::soundEffect::play("23721009");
}

std::shared_ptr<eng::Node> Leaf::createMoveNode(float x, float y) {
    if (!eng::alive(_layer)) return nullptr;
    auto move = dv::D::img(dImage);
    move->setClassName("LeafCopy");
    move->to(_layer, 9999).p(_layer->convertToNodeSpace({x, y})).scale(1.3f * _size);
    // testPoint works back from this off-centre anchor to the copy's centre.
    common::PMethod.changeAnchorP(move, {0.6f, 0.4f});
    return move;
}

void Leaf::endedEvenAll(float /*x*/, float /*y*/) {
    if (_layer && _layer->_twinerattan) _layer->_twinerattan->hideLine();
    // With no copy there is no flight whose end would bring the shadow back, so it returns here.
    if (!_move) _shadow->setVisible(true);
}

void Leaf::removeMoveNode() {
    if (_move) _move->removeFromParent(true);
    _move = nullptr;
}

// The finger holds the copy at its anchor, so the centre is found by taking off the anchor's
// offset from 0.5 at the drag scale. With anchor (0.6, 0.4), _size 1 and a 100 by 100 item, finger
// (300, 200) gives (287, 213).
eng::Vec2 Leaf::testPoint(eng::Vec2 finger) const {
    const eng::Vec2 a = _move ? _move->getAnchorPoint() : eng::Vec2{0.5f, 0.5f};
    const float w = cw(), h = ch();
    return {finger.x - w * (a.x - 0.5f) * _size * 1.3f, finger.y - h * (a.y - 0.5f) * _size * 1.3f};
}

// Occupied spots match too, which is how a new leaf can replace an old one. A distance of exactly
// 100 is a miss, and the reset keeps an earlier target from outliving it.
bool Leaf::detection(eng::Vec2 p) {
    _targetLine.reset();
    if (!_layer || !_layer->_twinerattan) return false;
    auto near = common::PMethod.getMostNearNode(_layer->_twinerattan->_rattanLines, p);
    if (!near.node || near.distance >= 100) return false;
    _targetLine = std::static_pointer_cast<RattanLine>(near.node->ptr());
    return true;
}

void Leaf::endedEven(float x, float y) {
    if (!_move || _move->isDestroyed()) return;
    if (!detection(testPoint({x, y}))) {
        std::weak_ptr<Leaf> self = std::static_pointer_cast<Leaf>(ptr());
        goBack([self] {
            if (auto me = self.lock(); me && !me->isDestroyed()) me->_shadow->setVisible(true);
        });
        return;
    }
    auto spot = _targetLine.lock();
    setBarTouchLock(true);
    // The spot belongs to the band and the copy to the layer, so the target goes through screen
    // points into the layer's space.
    const eng::Vec2 at = dv::chain(spot).worldpoint();
    const eng::Vec2 P = _layer->convertToNodeSpace(at);
    common::PMethod.changeAnchorP(_move, {0.5f, 0.5f});
    std::weak_ptr<Leaf> self = std::static_pointer_cast<Leaf>(ptr());
    Main* layer = _layer;
    const int id = _id;
    std::weak_ptr<RattanLine> target = spot;
    std::weak_ptr<eng::Node> copy = _move;
    dv::A::line({dv::A::union_({dv::A::scaleTo(0.2f, 1.4f * _size), dv::A::jumpTo(0.2f, P, 30, 1)}),
                 dv::A::union_({dv::A::scaleTo(0.05f, 0.5f * _size), dv::A::moveTo(0.05f, P)}),
                 dv::A::fn([self, layer, id, target, copy, P] {
                     auto me = self.lock();
                     auto line = target.lock();
                     // The item went with its bar meanwhile: the copy goes too, nothing lands.
                     if (!me || me->isDestroyed() || !line || line->isDestroyed()) {
                         if (auto c = copy.lock()) c->removeFromParent(true);
                         return;
                     }
                     dv::soundEffect::play("23721025");
                     // Must be set before changeLeaf, whose count of decorated spots has to
                     // include this one.
                     line->_hasthing = true;
                     dv::soundEffect::play("23720016");
                     for (const char* plist : {"particle/manual/yepian.plist", "particle/manual/yexing.plist"})
                         dv::P::burst(plist, layer, P, 999, 2);
                     me->removeMoveNode();
                     me->goBackshow([self] {
                         if (auto m = self.lock(); m && !m->isDestroyed()) m->_shadow->setVisible(true);
                     });
                     if (layer->_twinerattan) layer->_twinerattan->changeLeaf(id, line.get());
                 })})
        .at(_move);
}

}  // namespace manualheadwear
