#pragma once
// The plates of the making scene.
//
// The food plate (made with {main}) comes in from the left, takes the pieces of each prepared
// food and carries them off; for the cut foods it lays out the pieces itself (`showBlock`).
// It never takes a touch. The soup plate (made with {main, id = 1}) brings the four foods to
// the pot one after another: the child drags it left to the pot, it pours its pieces in, goes
// out and comes back with the next food; after the fourth the flavour menu comes.
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Plate : public dv::SpriteTouch {
public:
    struct Params {
        Main* main = nullptr;
        int id = 0;
    };
    // A piece lying on the plate, with its rotation there.
    struct Block {
        std::shared_ptr<dv::Sprite> node;
        float _rotateNum = 0;
    };
    explicit Plate(const Params& params);

    void enter();
    void showBlock();
    void leave();
    void plateBounce();
    void hideShadow();
    // Lays out the pieces of `_id`, replacing those on the plate.
    void loadBlockInPlate();
    void soupSceneEnter();
    void soupSceneLeave();
    void pullFood();
    void foodfull();
    void jumpSound();

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    Main* _main;  // the main layer outlives its plates
    int _id;
    bool _lock = true;
    std::vector<Block> _foodTab;
    std::shared_ptr<dv::Sprite> _shadow;
    eng::ActionHandle _bounceAct;
    eng::Vec2 _touchBeginPos, _beginPos;

private:
    // The finger in the plate's parent space.
    [[nodiscard]] eng::Vec2 toParent(float x, float y) const;
    // Removes the pieces that still lie on the plate, last first.
    void clearBlocks();
    // The pieces leave the plate for the pot, one jump each.
    void pourPieces();
};

}  // namespace warmsoupmake
