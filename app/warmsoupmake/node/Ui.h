#pragma once
// The side menu: a panel that slides in at the right edge with a clipped vertical list of the
// foods still to prepare (or of the flavours still to add). While shown, one visible item
// pulses every 3 s. The child drags a food out of it; the panel then leaves and takes no more
// touches, so only one food is ever taken from a panel.
//
//   auto ui = std::make_shared<Ui>(Ui::Params{.main = this, .food = &_curFoods, .clickMove = many,
//                                             .isautoMove = many});
//   ui->to(_viewNode, 2).p(V::w_2() + 200, Y_OFFSET);
//   ui->enter();
#include <memory>
#include <optional>
#include <vector>

#include "app/common/GUI/ScrollView.h"
#include "engine/Action.h"
#include "framework/Node.h"

namespace eng {
class ClippingNode;
}

namespace warmsoupmake {

class Main;

class Ui : public dv::Sprite {
public:
    struct Params {
        Main* main = nullptr;
        std::vector<int>* food = nullptr;  // the main layer's _curFoods itself, read when the list is built
        bool isFlavour = false;
        bool clickMove = false;
        bool isautoMove = false;
    };
    explicit Ui(const Params& params);

    // Slides in, then takes touches and pulses.
    void enter();
    // Slides out, taking no more touches; with isFinish the main layer then removes the panel.
    void leave(bool isFinish = false);
    // Stops the pulse for good, the pulsed item back at its scale.
    void closeGuide();

    void loadScrollView();
    [[nodiscard]] std::vector<std::shared_ptr<eng::Node>> loadChoose();
    [[nodiscard]] std::vector<std::shared_ptr<eng::Node>> loadFood();
    [[nodiscard]] std::vector<std::shared_ptr<eng::Node>> loadFlavour();
    void removeFood();
    // A visible item at random, or null when none lies in the band.
    [[nodiscard]] eng::Node* randFood() const;
    void foodGuide();

    [[nodiscard]] bool isLeaving() const { return _leaving; }

    Main* _main;  // the main layer outlives its menus
    std::vector<int>* _pendingFood;
    bool _isFlavour;
    bool _clickMove, _isautoMove;
    std::vector<std::shared_ptr<eng::Node>> _foods;
    std::shared_ptr<common::gui::ScrollView> _scrollView;
    std::shared_ptr<eng::ClippingNode> _clip;
    bool _lock = false;
    std::optional<eng::ActionHandle> _guide;
    std::weak_ptr<eng::Node> _guideIndex;
    float _oldScale = 1;  // the pulsed item's scale before its pulse

private:
    eng::ActionHandle _enterAct;
    bool _leaving = false;
    bool _guideClosed = false;
};

}  // namespace warmsoupmake
