#pragma once
// The collecting scene's back-button layer: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace manualcollect {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace manualcollect
