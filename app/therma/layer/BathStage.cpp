#include "app/therma/layer/BathStage.h"

#include "app/therma/layer/MainLayer.h"
#include "app/therma/node/UI.h"
#include "framework/ColorNode.h"
#include "framework/Screen.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace therma {

using namespace dv;

void BathStage::loadUI() {
    Main& m = main();
    const auto& g = host::settings();
    auto ui = std::make_shared<UI>(UI::Params{.layer = &m, .image = "therma/enjoy/ui.png"});
    ui->to(&m, 100).p(V::w() + 200, 240 + g.Y_OFFSET);
    ui->actionIn();
    _ui = ui;
    loadDetectMask();
}

void BathStage::loadDetectMask() {
    auto zone = U::loadNodeMask({.contentSize = {500, 400}, .color = {255, 255, 255}, .opacity = 0});
    zone->to(&main(), 100).p(480 + host::settings().X_OFFSET, 220);
    _detectmask = zone;
}

void BathStage::removeUI() {
    if (UI* bar = ui()) bar->out();
}

void BathStage::removeDetectMask() {
    if (auto* zone = detectmask()) zone->remove();
    _detectmask.reset();
}

bool BathStage::firstFlower() {
    if (_flowerEffect) return false;
    _flowerEffect = true;
    return true;
}

UI* BathStage::ui() const { return live(_ui); }

ColorNode* BathStage::detectmask() const { return live(_detectmask); }

}  // namespace therma
