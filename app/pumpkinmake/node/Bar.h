#pragma once
// The stirring bar at the left: a frame with a fill that grows upward as the whisk is held.
#include <memory>
#include <string>

#include "framework/Node.h"
#include "framework/U.h"

namespace pumpkinmake {

class Main;

class Bar : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit Bar(const Params& params);

    void onRender() override;
    void loadBar();
    void actionIn();
    void out();
    // value percent in `time` seconds (0.5 when not given).
    void setBarValue(float value, float time = 0.5f);

    Main* _layer;
    std::string _image;
    std::shared_ptr<dv::ProgressBar> _inner;
};

}  // namespace pumpkinmake
