#pragma once
// The steaming scene's back-button layer: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace pumpkincook {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace pumpkincook
