#pragma once
// The heat bar: a frame whose fill rises from the bottom while the fire burns (6 s for a
// full fill), with a cover over it. It slides in when it renders and takes the touches on it.
#include <memory>
#include <string>

#include "framework/Node.h"
#include "framework/U.h"

namespace pumpkincook {

class Main;

class Bar : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image = "pumpkincook/bar/bottom.png";
        float totalTime = 6;
    };
    explicit Bar(const Params& params);

    void onRender() override;
    void actionIn();
    void out();
    // Fills to `value` per cent in `seconds`, from where it is.
    void setBarValue(float value, float seconds = 0.5f);
    void pause();
    // Fills the rest to 100 in its share of the full time.
    void resume();
    [[nodiscard]] float percentage() const;
    [[nodiscard]] bool isHotState() const { return percentage() > 73; }
    dv::TouchBegan onTouchBegan(float, float) override { return true; }

    Main* _layer;
    float _totalTime;
    std::shared_ptr<dv::ProgressBar> _inner;
};

}  // namespace pumpkincook
