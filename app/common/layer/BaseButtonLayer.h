#pragma once
// The back-button layer base: the scene's back button in the top-left corner, at the x of
// getButtonX_Left; a tap on it, or the device's back key through the scene's
// onKeypadBackHandler, leaves for "select".
//
//   void onKeypadBackHandler() override {
//       if (auto* b = getButtonLayer<common::BaseButtonLayer>()) b->touchBackButtonEvent();
//   }
#include <memory>

#include "framework/Node.h"

namespace common {

class BaseButtonLayer : public dv::Layer {
public:
    BaseButtonLayer();

    void onRender() override;

    // The back button's action: the hot-update state is reset and the game goes back to
    // "select" through a white fade.
    void touchBackButtonEvent();

    std::shared_ptr<dv::Sprite> _backButton;
};

}  // namespace common
