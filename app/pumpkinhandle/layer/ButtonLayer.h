#pragma once
// The pumpkin opening scene's back-button layer: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace pumpkinhandle {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace pumpkinhandle
