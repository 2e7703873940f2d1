#pragma once
// The popup that holds the flat figure: the frame picture with its overlay and a clipping
// node shaped like the frame; it pops in over a dark mask and pops out toward a point.
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/nodes/ClippingNode.h"
#include "framework/Node.h"

namespace manualskirt {

class Main;

class Frame : public dv::Sprite {
public:
    Frame(Main* layer, const std::string& image, eng::Vec2 iniP);

    void onRender() override;
    void popIn(std::function<void()> fn);
    void popOut(eng::Vec2 pos, std::function<void()> fn);
    void loadMask();
    void removeMask();

    Main* _layer;  // the layer owns the frame
    std::string _image;
    eng::Vec2 _iniP;
    std::shared_ptr<eng::ClippingNode> _clip;
};

}  // namespace manualskirt
