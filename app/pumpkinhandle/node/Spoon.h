#pragma once
// The spoon that scoops the seeds out of the opened pumpkin. It slides in and pulses; the
// child drags it by the grip (its anchor) until its tip (`_node`, at the bowl end) reaches
// the pumpkin's box; then it scoops three times by itself, leaves, and the smoke comes.
// Dropped with its tip elsewhere it jumps home and pulses again.
#include <memory>
#include <optional>
#include <string>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/Node.h"

namespace pumpkinhandle {

class Main;

class Spoon : public dv::SpriteTouch {
public:
    struct Params {
        Main* layer = nullptr;  // the main layer, which outlives the spoon
        std::string image;
        eng::Vec2 iniP;
    };
    explicit Spoon(const Params& params);

    void actionIn();
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    // Whether the tip lies in the pumpkin's box; when it does the scoop starts.
    bool detect();
    void dig();
    void digOver();
    void backToIniP();

    // The tip in world points.
    [[nodiscard]] eng::Vec2 tipPoint() const;

    Main* _layer;
    eng::Vec2 _iniP;
    std::string _image;
    bool _isLock = true;
    bool _hasdig = false;
    std::shared_ptr<dv::Sprite> _node;

private:
    std::optional<eng::ActionHandle> _pressScale;
};

}  // namespace pumpkinhandle
