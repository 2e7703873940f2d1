/*
 * Lays six pictures from a fixed table on the bubble image, then asks the intro layer to make the
 * finished thought bubble appear.
 */
#include "app/manualcollect/node/Frame.h"

#include <array>

#include "app/manualcollect/layer/CartoonLayer.h"
#include "framework/D.h"

namespace manualcollect {

namespace {
constexpr const char* kBubble = "common/cartoon/frame.png";

struct Part {
    const char* file;
    eng::Vec2 place;
    float rotation;
};
// The basket, and the fallen leaves peeping out of it.
constexpr std::array<Part, 6> kBasket{{
    {"manualcollect/basket/1.png", {260, 190}, 0},
    {"manualcollect/leaf/1/2.png", {215, 235}, -20},
    {"manualcollect/leaf/2/2.png", {265, 245}, 5},
    {"manualcollect/leaf/3/2.png", {310, 232}, 25},
    {"manualcollect/leaf/4/2.png", {240, 222}, -5},
    {"manualcollect/basket/2.png", {260, 190}, 0},
}};
}  // namespace

Frame::Frame(Cartoon* main) : Sprite(kBubble), _main(main) { setClassName("Frame"); }

void Frame::onRender() {
    int order = 0;
    // Table order is drawing order: the second basket picture, with order 5 and the same place as
    // the first, lies over the four leaves between them.
    for (const Part& part : kBasket) dv::D::img(part.file)->to(this, order++).p(part.place).rotate(part.rotation);
    _main->_frameDelayTime = 0.1f;
    _main->appearFrame(this, {}, Cartoon::kTalk);
}

}  // namespace manualcollect
