#pragma once
// The interstitial to the rice shelling: through a round window a dustpan shakes chaff over
// the rice-shelling background while a voice line plays; then "riceshelling" is entered.
#include <memory>
#include <optional>

#include "engine/Scheduler.h"
#include "engine/nodes/ClippingNode.h"
#include "framework/Node.h"

namespace farmlandharvest {

class Main;

class Loading : public dv::Sprite {
public:
    // The chaff clock counts in double precision: 75 ticks of 0.04 pass 3.
    static constexpr double kChaffTick = 0.04;

    explicit Loading(Main* main);
    void onRender() override;
    void onDestructor() override;

    void loadBg();
    void loadCenterNode();
    void loadDustpan();
    void shakeDustpan();
    void schedulerStart();
    void loadLeftRice();
    void closeRiceSchedule();
    void loadBackground();

    eng::Node::Weak _main;
    float _time = 4;
    std::shared_ptr<eng::ClippingNode> _clip;
    std::shared_ptr<dv::Node> _centerNode;
    double _times = 0;
    int _pieces = 0;
    eng::Vec2 _shake;  // the two targets of the dustpan's swing: (a, -b)
    std::optional<eng::TimerId> scUpdate;
};

}  // namespace farmlandharvest
