#include "framework/U.h"

#include <algorithm>
#include <cmath>

#include "framework/Screen.h"

namespace dv::U {

std::shared_ptr<Node> loadNode() { return std::make_shared<Node>(); }

std::shared_ptr<Sprite> loadBg(const std::string& file, float scale) {
    auto bg = Sprite::create(file);
    bg->p(V::w_2(), V::h_2()).scale(scale);
    return bg;
}

std::shared_ptr<ColorNode> loadNodeMask(const MaskParams& params) {
    auto n = std::make_shared<ColorNode>();
    n->setContentSize(params.contentSize);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setColor(params.color);
    n->opacity(params.opacity);
    return n;
}

std::shared_ptr<ColorLayer> loadLayer(const LayerParams& params) {
    auto l = std::make_shared<ColorLayer>();
    l->setColor4B(params.color);
    return l;
}

std::shared_ptr<ProgressBar> loadProgressBar(const ProgressBarParams& params) {
    auto bar = ProgressBar::create();
    bar->setTexture(params.image);
    bar->setMidpoint(params.midpoint);
    bar->setBarChangeRate(params.barChangeRate);
    bar->setPercentage(params.percentage);
    return bar;
}

}  // namespace dv::U
