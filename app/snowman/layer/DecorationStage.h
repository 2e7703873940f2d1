#pragma once
// The main layer's decoration of the snowman: five item bars in turn (faces, arms, scarves,
// hats, gifts), the tick button that brings the next bar, the blinking outline of the picked
// item, the pictures put on the snowman and the gifts laid on the snow by depth. The tenth
// gift, or the tick button at the gift bar, ends the stage with the side heroine's closing run.
//
// The main layer owns it (m->decoration().createUI()); it is the owner of the items.
//
// It uses the main layer's `_stage`, `_giftCount`, `_randompos`, `_detectLines`,
// `_ornamentPos` and `_ornamentScale`. A bar is locked (`_touchLock`, `_cannotMove`) before
// it slides out, and a drop made while it leaves falls back into it, so no drop then brings
// the tick button back or adds a gift.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/snowman/node/Ornament.h"

namespace common {
class OkBtnBase;
class Scrollview;
}  // namespace common

namespace dv {
class ColorNode;
}

namespace snowman {

class Main;

class DecorationStage : public OrnamentOwner {
public:
    explicit DecorationStage(Main& main) : main_(main) {}
    DecorationStage(const DecorationStage&) = delete;
    DecorationStage& operator=(const DecorationStage&) = delete;

    void createUI();
    void loadOkBtn();
    void bindOkTouch(const std::shared_ptr<common::OkBtnBase>& button);
    void okEnter() override;
    void loadScrollUI(const std::string& name = "face");
    void scrollviewEnter();
    [[nodiscard]] std::vector<std::shared_ptr<common::Item>> getItem(const std::string& name);
    void loadDetectMask();
    void loadDownMask();
    void nextScrollview(const std::string& name, float delay = 0.2f);
    void ornamentDottedline(int typeId, const std::string& type, int index) override;
    void changeFace(int id, eng::Node* outline) override;
    void changeHand(int id, eng::Node* outline) override;
    void changeNecktie(int id, eng::Node* outline) override;
    void changeHat(int id, eng::Node* outline) override;
    void changeGift(int id, eng::Vec2 point) override;
    void finishsnowman();

    // ---- asked by the items ---------------------------------------------------------------
    [[nodiscard]] OrnamentPicture* ornamentOutline() override { return _ornDottedline.get(); }
    [[nodiscard]] const std::vector<std::weak_ptr<eng::Node>>& detectLines() override;
    [[nodiscard]] eng::Node* giftGround() override;
    [[nodiscard]] eng::Node* giftFront() override;
    [[nodiscard]] eng::Node* snowmanHead() override;
    [[nodiscard]] eng::Node* snowmanBody() override;
    std::optional<eng::Vec2> takeRandomPos() override;
    [[nodiscard]] bool isBarOpen(const common::Scrollview* bar) override;

    // ---- what shows ------------------------------------------------------------------------
    // The tick button, from the first bar on.
    [[nodiscard]] const std::shared_ptr<common::OkBtnBase>& okButton() const { return _okBtn; }
    // The bar on screen, null between bars and after the stage.
    [[nodiscard]] const std::shared_ptr<common::Scrollview>& bar() const { return _scrollview; }
    // The blinking outline of the picked item, null before the first pick and after the stage.
    [[nodiscard]] const std::shared_ptr<OrnamentPicture>& outline() const { return _ornDottedline; }
    // The pictures put on the snowman of a kind (faces, arms, scarves, hats).
    [[nodiscard]] const std::vector<std::weak_ptr<OrnamentPicture>>& placed(OrnamentType kind) const;
    // The stage has ended (tenth gift or the tick at the gift bar).
    [[nodiscard]] bool finished() const { return _finish; }
    // The bar on screen has started to slide out.
    [[nodiscard]] bool barLeaving() const { return _barLeaving; }

private:
    Main& main() { return main_; }

    Main& main_;
    std::shared_ptr<common::OkBtnBase> _okBtn;
    std::shared_ptr<common::Scrollview> _scrollview;
    std::shared_ptr<OrnamentPicture> _ornDottedline;
    int _fadeTimes = 0;
    std::vector<std::weak_ptr<OrnamentPicture>> _lineids, _handlineids, _necktielineids, _hatlineids;
    bool _finish = false;
    std::shared_ptr<dv::ColorNode> _otherdetectmask, _downmask;
    bool _barLeaving = false;

    // Locks the bar for good and lets it slide out; fn runs when it is out.
    void quitBar(const std::shared_ptr<common::Scrollview>& bar, std::function<void()> fn);
    // Puts a face, arms, scarf or hat on the snowman in place of the earlier one of its kind.
    void placeOrnament(OrnamentType kind, int id, eng::Node* outline);
    std::vector<std::weak_ptr<OrnamentPicture>>& placedOf(OrnamentType kind);
};

}  // namespace snowman
