#pragma once
// The skirt scene's back-button layer: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace manualskirt {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace manualskirt
