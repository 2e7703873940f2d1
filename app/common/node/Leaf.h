#pragma once
// One autumn leaf that falls across screen 1 by itself. Its owner adds it at the bottom-left
// corner of screen 1, so the values it is given are screen-1 design points: it starts above
// the top edge 60 to 360 points left of `posX` and drifts down and left, swaying and turning,
// to a random point on the ground 250 to 450 points further left, showing `leaf1` or `leaf2`
// at random. On arrival it stays where it fell (its owner never removes it; it is part of
// the scenery from then on).
#include <string>

#include "engine/Math.h"
#include "framework/Node.h"

namespace common {

struct LeafParams {
    eng::Node* main = nullptr;  // the owning layer (not kept)
    float posX = 0;             // x of the start above the top edge
    eng::Vec2 endPos;           // the caller's end point; the leaf draws its own rest point
    std::string leaf1, leaf2;   // the two pictures, one chosen
};

class Leaf : public dv::Node {
public:
    explicit Leaf(const LeafParams& params);
    void onRender() override;

    eng::Vec2 _startPos;
    eng::Vec2 _endPos;
    std::string _image;
    // Seconds of the fall.
    static constexpr float kFallSeconds = 8;
    std::shared_ptr<dv::Sprite> _leaf;
};

}  // namespace common
