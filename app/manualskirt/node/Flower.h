#pragma once
// A flower item of the skirt scene's bar (see node/Leaf.h for the family).
#include "app/manualskirt/node/Leaf.h"

namespace manualskirt {

class Flower : public SkirtItem {
public:
    explicit Flower(const common::ItemParams& params) : SkirtItem(params, true) { setClassName("Flower"); }
    bool detection(eng::Vec2 p) override;
    [[nodiscard]] eng::Vec2 testPoint(eng::Vec2 finger) const override { return finger + eng::Vec2{0, ch() / 2}; }
    // Each kind alternates its two sound pairs.
    void soundFlowerDown();
    void soundFlowerPut();

    bool _soundType1 = true;
    bool _soundType2 = true;

protected:
    void onJump() override { soundFlowerDown(); }
    void onLand(eng::Vec2 at, SkirtLine* target) override;
    [[nodiscard]] float landingScale() const override { return _size; }
};

}  // namespace manualskirt
