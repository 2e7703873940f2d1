#pragma once
// The stirring spoon. It comes down into the pot, then the child drags it about inside a
// small rectangle; the length of its path fills the bar. At a path of 300 the floating
// pieces go and the soup shows; at P = 1600 + 300 the spoon leaves, and the stove goes out.
// While the spoon rests, an arrow guide shows 2 s after each lift of the finger; a copy of
// the arrow in a clipping node draws its lower part over the pot's rim.
#include <memory>

#include "engine/Action.h"
#include "engine/Math.h"
#include "engine/nodes/ClippingNode.h"
#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Spoon : public dv::SpriteTouch {
public:
    struct Params {
        Main* main = nullptr;
    };
    explicit Spoon(const Params& params);

    // The spoon's rectangle in the view node.
    static constexpr float kMinX = -129, kMaxX = 40, kMinY = -10, kMaxY = 58;

    void enter();
    void leave();
    void playSound();
    void countDistance(eng::Vec2 oldPos, eng::Vec2 curPos);
    void upDowns();
    void stopUpDowns();
    void openGuide();
    void upGuide();
    void stopGuide();

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    Main* _main;  // the main layer outlives the spoon
    bool _lock = true;
    bool _isFirst = true;
    int _stage = 1;
    float _distance = 0;
    float _pointDistance = 1600 + 300;
    bool _isSound = true;
    bool _soundType = true;
    eng::Vec2 _touchBeginPos, _beginPos, _oldPos;
    eng::ActionHandle _updownAct;
    std::shared_ptr<dv::Sprite> _guide;
    std::shared_ptr<eng::ClippingNode> _soupClippingNode;
    std::shared_ptr<dv::Sprite> _upGuideNode;
    eng::ActionHandle _guideAct;
    bool _hasGuideAct = false;  // a guide step was started and not yet stopped

private:
    [[nodiscard]] eng::Vec2 toParent(float x, float y) const;
};

}  // namespace warmsoupmake
