// Photos and the advert banner's place.
#include "app/common/constant/PublicMethod.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/common/constant/PublicMethodParts.h"
#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/render/ShaderProgram.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/IO.h"
#include "framework/R.h"
#include "framework/Random.h"
#include "framework/SO.h"
#include "framework/Screen.h"
#include "host/Settings.h"

namespace common {

using eng::Vec2;
using namespace pmethod;

bool PublicMethod::takeShot(const std::string& path, std::vector<std::shared_ptr<eng::Node>> nodes, eng::Rect rect,
                            std::optional<float> scalePercentage) {
    // A picture already at this path may still have a cached sprite frame; without dropping it, a
    // later sprite from the path could show the old shot.
    if (dv::IO::exists(path)) dv::R::removeSpriteFrameByImageName(path);
    dv::SO::ShotParams shot{.nodes = std::move(nodes),
                            .rect = rect,
                            .path = path,
                            .renderBackground = true,
                            .backgroundColor = {255, 230, 201, 0},
                            .isClippingNode = true};
    // Without a percentage the scale mode stays at the default of ShotParams.
    if (scalePercentage) {
        shot.scaleMode = dv::SO::SCALE_MODE_PERCENTAGE;
        shot.scalePercentage = *scalePercentage;
    }
    return dv::SO::shot(shot);
}

// The bar comes back without a parent or position. Its anchor is the middle of its top edge, so
// placed at the top of the screen it hangs downwards.
std::shared_ptr<dv::ColorNode> PublicMethod::loadAdvertBar() {
    auto bar = std::make_shared<dv::ColorNode>();
    bar->setContentSize({575, 75});
    bar->setColor({29, 110, 250});
    bar->opacity(255).anchor(0.5f, 1);
    return bar;
}

void PublicMethod::loadAdvertising(NodeArg layer) {
    if (!eng::alive(layer.get())) return;
    auto bar = std::make_shared<dv::ColorNode>();
    bar->setContentSize({640, 75});
    bar->setColor({29, 110, 250});
    bar->to(layer.get(), 1111).p(W() / 2, H()).anchor(0.5f, 1);
    eng::Node* b = bar.get();
    // The setting is polled 30 times a second, so the bar follows a change of IS_AD_ON without
    // being told. The action runs on the bar itself, so the raw pointer is used only while the bar
    // exists.
    dv::A::cycle({dv::A::fn([b] { b->setVisible(host::settings().IS_AD_ON); }), dv::A::delay(1.0f / 30)}).at(b);
}

}  // namespace common
