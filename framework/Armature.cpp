#include "framework/Armature.h"

namespace dv {

ArmatureTouch::ArmatureTouch(const ArmatureParams& params) : Base(params.file, params.armatureName) {
    setClassName("ArmatureTouch");
    // The handler lives in this node, so it never outlives it.
    setMovementHandler([this](int type, const std::string& clip) { movementHandler(type, clip); });
    bindTouch();
    if (!params.animName.empty()) play(params.animName);
}

}  // namespace dv
