#pragma once
// The pie mould with four cups. Each crust goes into its own cup; the bowl's pours fill the
// cups; in the sprinkle stage the mould offers its sprinkle zone `_mask` (350 x 550, which the
// main layer moves onto itself) and blinks the outlines of the cups still short of sprinkles;
// at the end it moves to the middle, sparkles and the scene enters "pumpkinoven".
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"

namespace pumpkinmake {

class Main;

// One cup: its fill picture (hidden until filled), its outline and its sprinkle count.
class Cup : public dv::Sprite {
public:
    explicit Cup(int id);
    int _id;
    int _icingNum = 0;
    std::shared_ptr<dv::Sprite> _guideline;
    bool _hasparticle = false;
};

class Mould : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit Mould(const Params& params);

    void onRender() override;
    void full(int id);
    // Shows the crust edge of the cup.
    void loadSkinMask(int index);
    void feedBack();
    void loadParticle(int id);
    void guide(int id);
    void openGuideLine();
    void stopGuideLine();
    void loadGuide();
    void removeGuide();
    void moveCenter();

    [[nodiscard]] Cup* cup(int id) const;

    Main* _layer;  // the main layer outlives the mould
    std::vector<std::shared_ptr<Cup>> _nodes;
    std::vector<std::weak_ptr<Cup>> _fullnodes;
    std::vector<std::weak_ptr<Cup>> _fullnodes2;
    std::shared_ptr<dv::ColorNode> _mask;
    std::shared_ptr<dv::ColorNode> _mask2;
    eng::ActionHandle _guideAction;
};

}  // namespace pumpkinmake
