#pragma once
// The back-button layer of the serving scene: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace warmsoup {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace warmsoup
