#pragma once
// The rice harvest's back-button layer: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace farmlandharvest {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace farmlandharvest
