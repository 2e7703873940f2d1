#pragma once
// The snowman's back-button layer: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace snowman {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace snowman
