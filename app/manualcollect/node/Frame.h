#pragma once
// The intro's thought bubble: a basket with autumn leaves in it.
#include "framework/Node.h"

namespace manualcollect {

class Cartoon;

class Frame : public dv::Sprite {
public:
    explicit Frame(Cartoon* main);
    void onRender() override;

private:
    Cartoon* _main;  // the intro layer owns the bubble
};

}  // namespace manualcollect
