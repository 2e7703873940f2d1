#pragma once
// The drying bar at the left edge of screen 2. While the sun shines its tick counts from 0.1
// to 6, fills the bar and fades in the mat's dried view; it stops at 2.07 and 3.95 unless a
// finger is on the sun, and at 6 the drying is done. It swallows touches on itself.
#include <memory>
#include <optional>
#include <string>

#include "engine/Scheduler.h"
#include "framework/Node.h"
#include "framework/U.h"

namespace farmlandharvest {

class Main;

class Bar : public dv::Sprite {
public:
    static constexpr double kTotal = 6;
    static constexpr double kStart = 0.1;
    static constexpr double kStep = 0.01;

    struct Params {
        Main* layer = nullptr;
        std::string image;
        double totalTime = kTotal;
    };
    explicit Bar(const Params& params);

    void onRender() override;
    void onDestructor() override;
    dv::TouchBegan onTouchBegan(float x, float y) override;

    void loadRenderOtherwise();
    void loadDisplay();
    void loadBar();
    void actionIn();
    void out();
    void setBarValue(float percent);
    void openTimeOverSchedule();
    void closeSchduleUpdate();
    // One tick of the counter.
    void tick();

    [[nodiscard]] Main* main() const;

    eng::Node::Weak _layer;
    std::string _image;
    int _index = 1;
    double _times = kStart;
    std::shared_ptr<dv::ProgressBar> _inner;
    std::optional<eng::TimerId> _viewSchedule;
};

}  // namespace farmlandharvest
