#pragma once
// The stirring's progress bar: a frame with an inner bar that fills upward from the bottom
// and a cover over it. It waits off the left edge, slides in when the spoon has arrived,
// follows the spoon's path and slides out at the end of the stirring.
//
//   auto bar = std::make_shared<Bar>(Bar::Params{.main = this, .image = "warmsoupmake/bar/bottom.png"});
//   bar->to(_viewNode, 4).p(-V::w_2() - 200, -40);
//   bar->actionIn();
//   bar->setBarValue(40);   // percent
#include <memory>
#include <string>

#include "framework/Node.h"
#include "framework/U.h"

namespace warmsoupmake {

class Main;

class Bar : public dv::Sprite {
public:
    struct Params {
        Main* main = nullptr;  // not used by the bar
        std::string image;
    };
    explicit Bar(const Params& params);

    void onRender() override;
    // Builds the inner bar and the cover.
    void loadBar();
    void actionIn();
    void out();
    // Shows value percent.
    void setBarValue(float value);

    // The bar takes the touches that land on it and does nothing with them.
    dv::TouchBegan onTouchBegan(float x, float y) override;

    std::string _image;
    std::shared_ptr<dv::ProgressBar> _inner;
};

}  // namespace warmsoupmake
