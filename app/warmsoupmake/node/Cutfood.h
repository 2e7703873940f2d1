#pragma once
// The food node of a cutting, for the meat and for the peeled potato (one class, one table
// row each; Cutmeat and Cutpotato pick their row). It shows its picture at once fully transparent, since it only carries the
// callbacks: it builds the sliceable body in the main layer's world, sounds the cuts, and,
// once the cutting is over, gathers the pieces into one invisible group that the child drags
// and lets go; the group then jumps onto the food plate, which shows the food's pieces.
//
//   auto meat = std::make_shared<Cutmeat>(Cutmeat::Params{.layer = main, .image = "warmsoupmake/UI/meat.png"});
//   meat->to(main, 5).p(...);   // the body is made when the node enters the tree
#include <array>
#include <memory>
#include <string>

#include "app/common/layer/CutFruitLayer.h"
#include "app/warmsoupmake/node/TouchMask.h"
#include "engine/Math.h"
#include "engine/physics/PolygonSprite.h"
#include "framework/Node.h"

namespace warmsoupmake {

class Main;

// What differs between the two foods.
struct CutfoodRow {
    const char* className;
    const char* shapeFile;
    const char* bodyName;
    eng::Vec2 bodyPos;                     // in the view node's frame: from (W/2, H/2 - Y_OFFSET)
    std::array<const char*, 2> cutSounds;  // taking turns
};

inline constexpr std::array<CutfoodRow, 2> kCutfoods{{
    {"Cutmeat", "physics/meat.plist", "meat", {-121, -189}, {"sfx23728014", "sfx23728015"}},
    {"Cutpotato", "physics/potato.plist", "potato", {-78, -167}, {"sfx23728018", "sfx23728019"}},
}};

class Cutfood : public dv::Sprite, public common::CutFood {
public:
    struct Params {
        Main* layer = nullptr;  // the main layer, which outlives the node
        std::string image;
    };
    Cutfood(const Params& params, const CutfoodRow& row);

    void onRender() override;

    [[nodiscard]] const CutfoodRow& row() const { return _row; }

    // The textured polygon with its body in the main layer's world, at z 10 on the main layer.
    void createBody();
    // The cutting is over: 0.5 s later the pieces are gathered into the group.
    void destrybodyFruit() override;
    // The invisible, draggable group on the main layer.
    void loadFruitNode();
    void bindMaskTouch();
    // Every dynamic body with a sprite goes; its sprite moves into the group in place.
    void collectIncision();
    // The plate shows the pieces and leaves.
    void loadFruitOnDish();
    // After each split: the next cut sound, unless one is still playing.
    void loadParticle(float x, float y) override;

    Main* _layer;
    std::string _image;
    const CutfoodRow& _row;
    std::shared_ptr<eng::PolygonSprite> _fruit;
    std::shared_ptr<TouchMask> _fruitNode;
    bool _soundIndex = true;  // the first of the two sounds comes next
    bool _canPlay = true;
};

}  // namespace warmsoupmake
