/*
 * Opens or closes a scene through a round hole in a full-screen picture. Both directions build the
 * mask with iris and then only animate the scale of its hidden follow node, which the mask reads
 * as the hole's radius.
 */
#include "app/common/constant/Iris.h"

#include <utility>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"

namespace common {

std::shared_ptr<dv::Sprite> iris(dv::Layer* layer, eng::Vec2 centre, float radius) {
    auto mask = PMethod.loadMask({.imgPath = "loading/bg.png", .parent = layer, .pos = centre});
    if (!mask) return nullptr;
    mask->setClassName("Iris");
    // Set before the link starts, so that the first linked frame already has this radius.
    if (auto follow = PMethod.of(mask)._follow.lock()) follow->setScale(radius);
    PMethod.updateMask(mask);
    return mask;
}

void irisOpen(dv::Layer* layer, eng::Vec2 centre, int coverZ, std::function<void()> fn) {
    auto cover = dv::D::img("loading/bg.png");
    cover->setClassName("Cover");
    cover->to(layer, coverZ).p(dv::V::w_2(), dv::V::h_2()).scale(BG());
    auto mask = iris(layer, centre, 0);
    auto follow = mask ? PMethod.of(mask)._follow.lock() : nullptr;
    if (!follow) {
        // No iris to open: the room must not stay hidden.
        cover->removeFromParent(true);
        return;
    }
    // The cover goes only now, when the mask with its hole at 0 is in place to hide the room.
    dv::A::line({dv::A::fn([c = eng::Node::Weak(cover)] {
                     if (auto n = c.lock()) n->removeFromParent(true);
                 }),
                 dv::A::easing("backout", dv::A::scaleTo(2.5f, 1.5f)),
                 dv::A::fn([m = eng::Node::Weak(mask), f = follow->weak(), fn = std::move(fn)] {
                     if (fn) fn();
                     if (auto n = m.lock()) n->removeFromParent(true);
                     if (auto n = f.lock()) n->removeFromParent(true);
                 })})
        .at(follow);
}

void irisClose(dv::Layer* layer, eng::Vec2 centre, float narrow, float widen, std::function<void()> fn) {
    auto mask = iris(layer, centre, 1.5f);
    auto follow = mask ? PMethod.of(mask)._follow.lock() : nullptr;
    auto then = dv::A::fn(std::move(fn));
    // Without an iris fn still runs, on the layer and with no wait, so the scene can be left.
    if (!follow) {
        then.at(layer);
        return;
    }
    // fn comes after 0.5 + 0.1 + 0.3 + 0.3 + 0.1 = 1.3 s.
    dv::A::line({dv::A::scaleTo(0.5f, narrow), dv::A::delay(0.1f), dv::A::scaleTo(0.3f, widen), dv::A::scaleTo(0.3f, 0),
                 dv::A::delay(0.1f), then})
        .at(follow);
}

}  // namespace common
