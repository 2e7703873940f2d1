#pragma once
// The broom: dragged over the scattered piles, each stroke toward the centre sweeps one.
// A stroke is two moves in contact with the same pile, the later one toward the centre
// from the earlier.
#include <memory>

#include "engine/Action.h"
#include "framework/Node.h"

namespace snowman {

class Main;

class Broom : public dv::SpriteTouch {
public:
    Broom(Main* main, eng::Vec2 beginPos);
    void onRender() override;

    void enter();
    void leave();
    // Starts the sweep animation and the sound loop, each only when not running.
    void cleanning();
    void stopClean();
    // Whether the displacement from the reference point to `place` counts as toward the
    // centre for the pile (a zero displacement counts).
    [[nodiscard]] bool isMoveRight(int direction, eng::Vec2 place) const;

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    Main* _main;
    std::shared_ptr<dv::Sprite> _node;
    bool _lock = true;
    eng::Vec2 _beginTouchPos;
    eng::Vec2 _beginPos;
    eng::Vec2 _movePos;
    int _index = 0;
    eng::Vec2 _indexBeginPos;
    eng::ActionHandle _cleanAct;
    eng::ActionHandle _soundAct;
};

}  // namespace snowman
