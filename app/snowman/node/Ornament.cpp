/*
 * Carries a decoration from its bar to the snowman or the snow. The kind's table row supplies
 * pictures, scales and reach, so one item class serves all the kinds. A pick shows the outline
 * through the owner and createMoveNode makes the drag picture; on release endedEven either sends
 * the item back or passes the picture to dropOrnament or dropGift. Both end in fly, whose callback
 * lets the owner place the decoration, then returns the item to its bar. The owner pointer must
 * outlive every flight.
 */
#include "app/snowman/node/Ornament.h"

#include <utility>

#include "app/common/bar/Scrollview.h"
#include "app/common/constant/PublicMethod.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Points.h"
#include "framework/Random.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace snowman {

const OrnamentKind* ornamentKind(std::string_view bar) {
    for (const auto& k : kOrnamentKinds)
        if (k.bar == bar) return &k;
    return nullptr;
}

// The enum starts at 1 and the table at 0, so Face reads row 0 and Gift row 4. The rows must stay
// in enum order.
const OrnamentKind& ornamentKind(OrnamentType kind) { return kOrnamentKinds[static_cast<size_t>(kind) - 1]; }

namespace {

std::string pictureOf(std::string_view prefix, int id) { return std::string(prefix) + std::to_string(id) + ".png"; }

// Bar and drag pictures can differ: arm 3 shows handd3.png in the bar and hand3.png while dragged.
// Gift 1 has a drag picture outside the naming pattern.
std::string dragPictureOf(const OrnamentKind& kind, int id) {
    if (kind.kind == OrnamentType::Gift && id == 1) return "snowman/UI/other1_1.png";
    return pictureOf(kind.drag, id);
}

// Hats 1 and 3 leave the advert banner no room; the others let it show.
void bannerFor(int hat) {
    if (hat == 1 || hat == 3) dv::NV::removeAd();
    else dv::NV::addAd();
}

}  // namespace

// _kind keeps a reference, so the row passed in must outlive the item; rows of kOrnamentKinds live
// as long as the program.
OrnamentItem::OrnamentItem(const common::ItemParams& params, const OrnamentKind& kind, OrnamentOwner* owner)
    : Item(params),
      _layer(params.layer),
      _image(params.image),
      _id(params.id),
      _typeId(params.typeId),
      _type(params.type),
      _kind(kind),
      owner_(owner) {
    setClassName(std::string(kind.className));
}

std::shared_ptr<OrnamentItem> OrnamentItem::create(const OrnamentKind& kind, int id, dv::Layer* layer,
                                                   OrnamentOwner* owner) {
    common::ItemParams params{.layer = layer,
                              .image = pictureOf(kind.picture, id),
                              .id = id,
                              .dImage = dragPictureOf(kind, id),
                              .size = 1,
                              .type = std::string(kind.type),
                              .typeId = kind.typeId};
    return std::make_shared<OrnamentItem>(params, kind, owner);
}

void OrnamentItem::onRender() {
    Item::onRender();
    bindTouch();
    display(_image);
}

float OrnamentItem::dragScale() const {
    // The range check guards the array index; a hat numbered outside 1 to 5 falls back to the
    // row's scale.
    if (_kind.kind == OrnamentType::Hat && _id >= 1 && _id <= 5) return _scales[static_cast<size_t>(_id) - 1];
    return _kind.dragScale;
}

void OrnamentItem::beganEven(float /*x*/, float /*y*/) {
    dv::soundEffect::play("23728001");
    // Gifts have no outline, since they may land anywhere on the ground.
    if (_kind.kind != OrnamentType::Gift && owner_) owner_->ornamentDottedline(_typeId, _type, _id);
}

std::shared_ptr<eng::Node> OrnamentItem::createMoveNode(float x, float y) {
    if (!eng::alive(_layer)) return nullptr;
    auto move = dv::D::img(dImage);
    move->to(_layer, 9999).p(_layer->convertToNodeSpace({x, y})).scale(_size * dragScale());
    // The picture is gripped off its centre, near its lower right. centred reads this anchor back
    // on release, so the two belong together.
    common::PMethod.changeAnchorP(move, {0.8f, 0.2f});
    return move;
}

void OrnamentItem::endedEvenAll(float /*x*/, float /*y*/) {
    if (!owner_) return;
    if (OrnamentPicture* outline = owner_->ornamentOutline(); eng::alive(outline)) {
        outline->hide();
        outline->stopAllActions();
    }
}

eng::Vec2 OrnamentItem::centred(eng::Vec2 point, float f) const {
    // Uses the item's own size together with the drag picture's anchor. With a 100 by 100 item,
    // anchor (0.8, 0.2) and f 1.3, the centre lies 39 left of the point and 39 above it. Without a
    // drag picture the point comes back unchanged.
    eng::Size s = getContentSize();
    eng::Vec2 a = _move ? _move->getAnchorPoint() : eng::Vec2{0.5f, 0.5f};
    return {point.x - s.width * (a.x - 0.5f) * f, point.y - s.height * (a.y - 0.5f) * f};
}

bool OrnamentItem::dropsCount() const {
    auto b = bar();
    return owner_ && b && owner_->isBarOpen(b.get()) && !b->_touchLock;
}

eng::Node* OrnamentItem::detection(eng::Vec2 point) const {
    if (!owner_) return nullptr;
    if (_kind.kind == OrnamentType::Gift) {
        eng::Node* ground = owner_->giftGround();
        return eng::alive(ground) && ground->getWorldBoundingBox().contains(point) ? ground : nullptr;
    }
    auto nearest = common::PMethod.getMostNearNode(owner_->detectLines(), point);
    // The distance must be strictly below the radius: a face 99 away from its outline lands, one
    // at 100 goes back. Hats reach to 200.
    return nearest.node && nearest.distance < _kind.radius ? nearest.node : nullptr;
}

void OrnamentItem::endedEven(float x, float y) {
    if (!eng::alive(_move)) return;
    if (_kind.kind == OrnamentType::Gift) {
        // The gift is judged where its picture is, not where the finger is.
        eng::Node* parent = _move->getParent();
        eng::Vec2 local = centred(_move->getPosition(), 1.3f);
        // The zones are compared in world coordinates, so the point leaves the parent's frame
        // before the test.
        eng::Vec2 test = parent ? parent->convertToWorldSpace(local) : local;
        if (dropsCount() && detection(test)) {
            dropGift(test);
            return;
        }
    } else {
        eng::Node* outline = dropsCount() ? detection(centred({x, y}, dragScale())) : nullptr;
        if (outline) {
            dropOrnament(outline);
            return;
        }
    }
    // Reached by every drop that does not count: out of reach, on a closed bar, or while another
    // drop holds the lock.
    dv::A::rotateTo(0.1f, 0).at(_move);
    goBack();
}

void OrnamentItem::dropOrnament(eng::Node* outline) {
    dv::soundEffect::play("23726031");
    // From here dropsCount refuses further drops from this bar while the lock is held.
    setBarTouchLock(true);
    std::shared_ptr<eng::Node> move = _move;
    // The outline and the drag picture may have different parents, so the target goes through
    // world coordinates into the picture's own frame.
    eng::Vec2 target = move->getParent()->convertToNodeSpace(dv::chain(outline).worldpoint());
    common::PMethod.changeAnchorP(move, {0.5f, 0.5f});
    float f = dragScale();
    float peak = _kind.kind == OrnamentType::Hat ? f + 0.1f : _kind.peakScale;
    // Kind, number and a weak outline are copied for the callback, which may run after the item is
    // gone. If the outline has gone too, nothing is placed.
    OrnamentType kind = _kind.kind;
    int id = _id;
    std::weak_ptr<eng::Node> line = outline->weak();
    fly(move, target, peak, f, _kind.jumpHeight, [kind, id, line](OrnamentOwner& owner) {
        if (kind == OrnamentType::Hat) bannerFor(id);
        dv::soundEffect::play("23726032");
        auto outline = line.lock();
        if (!outline || outline->isDestroyed()) return;
        switch (kind) {
            case OrnamentType::Face: owner.changeFace(id, outline.get()); break;
            case OrnamentType::Hand: owner.changeHand(id, outline.get()); break;
            case OrnamentType::Necktie: owner.changeNecktie(id, outline.get()); break;
            case OrnamentType::Hat: owner.changeHat(id, outline.get()); break;
            case OrnamentType::Gift: break;
        }
    });
}

void OrnamentItem::dropGift(eng::Vec2 test) {
    dv::soundEffect::play("23726031");
    setBarTouchLock(true);
    std::shared_ptr<eng::Node> move = _move;
    common::PMethod.changeAnchorP(move, {0.5f, 0.5f});
    eng::Node* parent = move->getParent();
    const float X = host::settings().X_OFFSET;
    eng::Vec2 target = move->getPosition();
    auto world = [parent](eng::Vec2 p) { return parent->convertToWorldSpace(p); };

    // Keeps gifts out of the upper left corner: with X 0, a drop at (50, 400) moves to (110, 356).
    // A drop that passes only one of the two limits is left alone.
    if (target.x < 110 + X && target.y > 356) target = {110 + X, 356};
    // A gift that would cover the snowman's head or body moves to a spare place. The test uses the
    // target after the corner correction.
    if (dv::TH::isTouchInside(owner_->snowmanHead(), world(target)) ||
        dv::TH::isTouchInside(owner_->snowmanBody(), world(target))) {
        // With no spare place left the gift stays where it was dropped.
        if (auto spare = owner_->takeRandomPos()) target = *spare;
    }
    // Checked last, with the original drop point, so it overrides the targets chosen above: the
    // gift keeps its x and gets a random height in the front strip.
    if (eng::Node* front = owner_->giftFront(); eng::alive(front) && front->getWorldBoundingBox().contains(test)) {
        target = {move->getPosition().x, static_cast<float>(dv::N::random(30, 70))};
        if (_id == 1) move->setAnchorPoint({0.5f, 0.35f});
    }
    // Lower means nearer, so the gift grows: y 200 gives 1, y 356 gives 0.766 and y 30 gives
    // 1.255. The peak of the flight is 1.2 times that.
    float s = 1 - (target.y - 200) / 200 * 0.3f;
    int id = _id;
    fly(move, target, 1.2f * s, s, _kind.jumpHeight, [id, target](OrnamentOwner& owner) {
        dv::soundEffect::play("23726032");
        owner.changeGift(id, target);
    });
}

void OrnamentItem::fly(const std::shared_ptr<eng::Node>& move, eng::Vec2 target, float peak, float rest,
                       float height, std::function<void(OrnamentOwner&)> place) {
    // Weak references let the callback find out which of item, bar and picture still exist when
    // the flight ends.
    std::weak_ptr<eng::Node> self = weak();
    std::weak_ptr<eng::Node> moving = move;
    std::shared_ptr<common::Scrollview> from = bar();
    std::weak_ptr<common::Scrollview> barRef = from;
    OrnamentOwner* owner = owner_;
    flying_ = true;
    dv::A::line({dv::A::union_({dv::A::scaleTo(0.3f, peak), dv::A::jumpTo(0.3f, target, height, 1)}),
                 dv::A::union_({dv::A::scaleTo(0.05f, rest), dv::A::moveTo(0.05f, target)}),
                 dv::A::fn([self, moving, barRef, owner, place = std::move(place)] {
                     // The decoration is placed before the flying picture is removed, so there is
                     // no moment with neither on screen.
                     place(*owner);
                     // A bar that left under the flight gets no tick button back.
                     auto b = barRef.lock();
                     if (b && owner->isBarOpen(b.get())) owner->okEnter();
                     // A living item drops its own picture and shows itself in the bar again; if
                     // the item is gone, the picture is removed here, or it would stay on the
                     // layer.
                     auto item = std::static_pointer_cast<OrnamentItem>(self.lock());
                     if (item && !item->isDestroyed()) {
                         item->flying_ = false;
                         item->removeMoveNode();
                         item->goBackshow();
                     } else if (auto m = moving.lock()) {
                         m->removeFromParent(true);
                     }
                 })})
        .at(move);
}

void OrnamentItem::removeMoveNode() {
    if (_move) _move->removeFromParent(true);
    // Cleared so that a later release finds no picture and endedEven returns at once.
    _move = nullptr;
}

}  // namespace snowman
