#include "app/snowman/node/WinterPanda.h"

#include "app/snowman/layer/MainLayer.h"
#include "engine/Action.h"
#include "framework/Sound.h"

namespace snowman {

WinterPanda::WinterPanda(Main* main) : BasePobo({.file = "bone/sj_fpb", .armatureName = "fpb"}), _main(main) {
    setClassName("WinterPanda");
}

void WinterPanda::onRender() {
    BasePobo::onRender();
    hideAddedDress();
}

void WinterPanda::wearGloveHappy() {
    dv::soundEffect::play("23726020");
    play("fpb_stfk1", 0, 0);
    dv::soundEffect::play("23730013");
}

void WinterPanda::wearGloveSpeak() {
    play("fpb_stfk2");
    dv::soundEffect::play("23726035");
    dv::soundEffect::play("23730044");
    performWithDelay([this] { play("fpb_stfk3", 0, 0); }, 3);
}

void WinterPanda::makeSnow() {
    dv::soundEffect::play("23726021");
    play("fpb_dxr_1", 0, 0);
    dv::soundEffect::play("23730096");
    performWithDelay([] { dv::soundEffect::play("23730015"); }, 4);
}

void WinterPanda::movementHandler(int type, const std::string& clip) {
    if (type != 1) return;
    if (clip == "fpb_stfk1") wearGloveSpeak();
    else if (clip == "fpb_stfk3") _main->turnNextView();
    else if (clip == "fpb_dxr_1") _main->rolling().makeSnowball();
}

}  // namespace snowman
