/*
 * Builds a colour rectangle from the mask parameters, centred on its position; it has no handlers
 * until its owner sets them.
 */
#include "app/warmsoupmake/node/TouchMask.h"

namespace warmsoupmake {

std::shared_ptr<TouchMask> TouchMask::create(const dv::U::MaskParams& params) {
    auto n = std::make_shared<TouchMask>();
    n->setClassName("TouchMask");
    n->setContentSize(params.contentSize);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setColor(params.color);
    n->opacity(params.opacity);
    return n;
}

}  // namespace warmsoupmake
