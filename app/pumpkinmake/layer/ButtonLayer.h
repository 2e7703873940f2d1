#pragma once
// The back-button layer of the batter scene: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace pumpkinmake {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace pumpkinmake
