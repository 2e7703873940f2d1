#pragma once
// A modal popup over the dimmed pool (the towels, then the eggs). It claims every touch that
// reaches it, so nothing below its empty parts takes one.
#include <functional>
#include <optional>
#include <string>

#include "app/therma/layer/MainLayer.h"
#include "framework/Node.h"

namespace therma {

class Popframe : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
        eng::Vec2 iniP;
    };
    explicit Popframe(const Params& params);

    void onRender() override;
    dv::TouchBegan onTouchBegan(float, float) override { return true; }

    void popIn(std::function<void()> callback = {});
    // Closes toward `place` (its resting place when none) and goes with its children.
    void popOut(std::optional<eng::Vec2> place = std::nullopt, std::function<void()> callback = {});
    void loadMask();
    void removeMask();

    MainRef _layer;
    eng::Vec2 _iniP;
    std::string _image;
};

}  // namespace therma
