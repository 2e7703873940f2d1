#pragma once
// The rake of the spreading: two visible pieces over a transparent picture that gives the
// node its size. It is dragged under the zoomed camera (1.3 of finger travel is 1 on the
// layer), clamped to a rectangle over the mat; each move paints a stamp, scrapes (one sound at
// a time) and asks the main layer's coverage test, which ends the stage.
#include <memory>

#include "app/farmlandharvest/layer/SpreadingStage.h"
#include "engine/Math.h"
#include "framework/Node.h"
#include "framework/Sound.h"

namespace farmlandharvest {

class Main;

class Rake : public dv::SpriteTouch {
public:
    // The zoom of the layer while the rake works.
    static constexpr float kZoom = SpreadingStage::kZoom;

    explicit Rake(Main* main);
    void onRender() override;
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    void chooseEffect(bool upward);

    // Where a stamp lands on the mat for the rake at `at` on the layer.
    [[nodiscard]] eng::Vec2 paintPoint(eng::Vec2 at) const;
    [[nodiscard]] Main* main() const;

    eng::Node::Weak _main;
    float _originNew = 0;
    std::shared_ptr<dv::Sprite> _part1, _part2;
    eng::Vec2 _beginTouchPos, _movePos, _beginPos;
    bool _lock = true;
    eng::Rect _rect;
    bool _firstTouch = true;
    bool _isSoundFinish = true;
    dv::SoundHandle _touchSound = 0;
};

}  // namespace farmlandharvest
