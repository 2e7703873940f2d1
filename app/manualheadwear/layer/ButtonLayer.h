#pragma once
// The headband scene's back-button layer: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace manualheadwear {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace manualheadwear
