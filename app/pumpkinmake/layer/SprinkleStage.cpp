/*
 * Brings in the sprinkle panel and keeps two latches for the bottles and sprinkles: one allows a
 * single outline guide until stopGuideAction, the other lets claimFinish succeed once, when
 * isfinish first holds.
 */
#include "app/pumpkinmake/layer/SprinkleStage.h"

#include "app/common/constant/Screen.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Mould.h"
#include "app/pumpkinmake/node/UI.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace pumpkinmake {

using namespace dv;

UI* SprinkleStage::ui() const { return live(_ui); }

void SprinkleStage::loadUI() {
    Main& m = main();
    m.markStage(Stage::Sprinkles);
    auto ui = std::make_shared<UI>(UI::Params{.layer = &m, .image = "manualskirt/ui/ui.png"});
    ui->to(&m, 30).p(V::w() + 200, 240 + common::Y());
    _ui = ui;
    ui->actionIn();
    soundVoice::play("237168");
}

// Without a mould the answer is false. One cup with 19 sprinkles is enough to keep it false at the
// default of 20.
bool SprinkleStage::isfinish() const {
    Mould* mould = main_.filling().mould();
    if (!mould) return false;
    for (const auto& cup : mould->_nodes)
        if (cup->_icingNum < _maxnum) return false;
    return true;
}

void SprinkleStage::guideAction() {
    // The flag stays set after the guide has fired, so only stopGuideAction lets a new one be
    // scheduled.
    if (_hasGuideAction) return;
    _hasGuideAction = true;
    _guideAction = main().performWithDelay(
        [this] {
            if (Mould* mould = main().filling().mould()) mould->openGuideLine();
        },
        2);
}

void SprinkleStage::stopGuideAction() {
    _guideAction.stop();
    _guideAction = {};
    _hasGuideAction = false;
    if (Mould* mould = main().filling().mould()) mould->stopGuideLine();
}

bool SprinkleStage::claimFinish() {
    if (_icingOut || !isfinish()) return false;
    _icingOut = true;
    return true;
}

}  // namespace pumpkinmake
