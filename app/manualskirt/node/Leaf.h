#pragma once
// The skirt scene's bar items: leaves (dropped on a row of the skirt) and flowers (dropped on
// a flower spot). A successful drop jumps the copy onto its target; a miss flies it back.
#include <memory>
#include <string>

#include "app/common/bar/Item.h"

namespace manualskirt {

class Main;
class SkirtLine;

class SkirtItem : public common::Item {
public:
    SkirtItem(const common::ItemParams& params, bool flower);

    void onRender() override;
    void loadDisplay();
    void beganEven(float x, float y) override;
    void movedEven(float /*x*/, float /*y*/) override {}
    std::shared_ptr<eng::Node> createMoveNode(float x, float y) override;
    void endedEven(float x, float y) override;
    void endedEvenAll(float x, float y) override;
    void removeMoveNode();
    virtual bool detection(eng::Vec2 p) = 0;
    [[nodiscard]] virtual eng::Vec2 testPoint(eng::Vec2 finger) const = 0;

    Main* _layer;  // the layer outlives its bars and items
    std::string _image;
    int _id;
    bool _flower;
    std::shared_ptr<dv::Sprite> _shadow;
    std::weak_ptr<SkirtLine> _targetLine;

protected:
    // The sound as the jump starts, and what the landing does.
    virtual void onJump() = 0;
    virtual void onLand(eng::Vec2 at, SkirtLine* target) = 0;
    [[nodiscard]] virtual float landingScale() const = 0;
};

class Leaf : public SkirtItem {
public:
    explicit Leaf(const common::ItemParams& params) : SkirtItem(params, false) { setClassName("Leaf"); }
    bool detection(eng::Vec2 p) override;
    [[nodiscard]] eng::Vec2 testPoint(eng::Vec2 finger) const override;
    // The row cue by the count of distinct rows that have leaves.
    void playSound();
    void loadParticle(eng::Vec2 at, int row);

protected:
    void onJump() override { playSound(); }
    void onLand(eng::Vec2 at, SkirtLine* target) override;
    [[nodiscard]] float landingScale() const override { return _size * 1.3f; }
};

}  // namespace manualskirt
