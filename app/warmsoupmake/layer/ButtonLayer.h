#pragma once
// The back-button layer of the making scene: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace warmsoupmake {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace warmsoupmake
