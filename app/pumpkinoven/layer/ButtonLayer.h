#pragma once
// The back-button layer of the oven scene: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace pumpkinoven {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace pumpkinoven
