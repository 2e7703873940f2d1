#pragma once
// The intro's thought bubble: the plate with the five steamed pumpkin pieces.
#include "framework/Node.h"

namespace pumpkinhandle {

class Cartoon;

class Frame : public dv::Sprite {
public:
    explicit Frame(Cartoon* main);
    void onRender() override;

    Cartoon* _main;  // the intro layer owns the bubble
};

}  // namespace pumpkinhandle
