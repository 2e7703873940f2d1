#pragma once
// A leaf of the headband scene's item bar: dragged onto a spot of the woven band it hangs
// there (in place of the spot's earlier leaf); elsewhere it flies back into the bar.
#include <memory>

#include "app/common/bar/Item.h"

namespace manualheadwear {

class Main;
class RattanLine;

class Leaf : public common::Item {
public:
    explicit Leaf(const common::ItemParams& params);

    void onRender() override;

    void beganEven(float x, float y) override;
    void movedEven(float /*x*/, float /*y*/) override {}
    std::shared_ptr<eng::Node> createMoveNode(float x, float y) override;
    void endedEven(float x, float y) override;
    void endedEvenAll(float x, float y) override;
    void removeMoveNode();
    // The spot nearest to the point (screen points), if nearer than 100; kept in _targetLine.
    bool detection(eng::Vec2 p);
    // The drop test point: the centre of the copy held at the finger.
    [[nodiscard]] eng::Vec2 testPoint(eng::Vec2 finger) const;

    Main* _layer;  // the layer outlives its bar and items
    std::string _image;
    int _id;
    std::shared_ptr<dv::Sprite> _shadow;
    std::weak_ptr<RattanLine> _targetLine;
};

}  // namespace manualheadwear
