#pragma once
// The hot spring's back-button layer: the shared base as it is.
#include "app/common/layer/BaseButtonLayer.h"

namespace therma {

class Button : public common::BaseButtonLayer {
public:
    Button() { setClassName("Button"); }
};

}  // namespace therma
