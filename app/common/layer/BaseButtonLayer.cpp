/*
 * Puts a back button on the layer and turns a release over it into the change to "select". The
 * button keeps a plain pointer to its layer and calls its public action, so other callers of that
 * action leave in the same way.
 */
#include "app/common/layer/BaseButtonLayer.h"

#include "framework/Native.h"
#include "framework/Screen.h"
#include "host/Game.h"

namespace common {

namespace {

// A picture that dips while pressed and acts when released over itself.
class BackButton : public dv::SpriteTouch {
public:
    explicit BackButton(BaseButtonLayer* layer) : SpriteTouch("common/btn_back.png"), layer_(layer) {
        setClassName("BackButton");
    }
    dv::TouchBegan onTouchBegan(float, float) override {
        scale(0.9f);
        return true;
    }
    void onTouchEnded(float x, float y) override {
        // Full size comes back before the hit test, so the box tested is the resting one and not
        // the one shrunk to 0.9.
        scale(1);
        if (getWorldBoundingBox().contains({x, y})) layer_->touchBackButtonEvent();
    }

private:
    BaseButtonLayer* layer_;  // the layer owns the button
};

}  // namespace

BaseButtonLayer::BaseButtonLayer() { setClassName("BaseButtonLayer"); }

void BaseButtonLayer::onRender() {
    Layer::onRender();
    _backButton = std::make_shared<BackButton>(this);
    _backButton->to(this, 10).p(dv::getButtonX_Left(), dv::V::h() - 70);
}

void BaseButtonLayer::touchBackButtonEvent() {
    dv::hotUpdate::reset();
    host::game().enterScene("select", {}, "fade", 0.5f, eng::Color3B{255, 255, 255});
}

}  // namespace common
