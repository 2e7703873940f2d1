/*
 * Shows a note and a back button in place of the activity, and notes the parameters of each
 * showing in a static list that outlives the scene. The back button and the back key both leave
 * through leaveRiceShelling, so they lead to the same place.
 */
#include "host/RiceShellingScene.h"

#include "framework/ColorNode.h"
#include "framework/Node.h"
#include "framework/SceneRegistry.h"
#include "framework/Screen.h"
#include "host/Game.h"
#include "host/TextPicture.h"

namespace host {

namespace {
constexpr eng::Color3B kGround{238, 214, 160};  // the colour of dry straw
constexpr eng::Color4B kInk{70, 50, 30, 255};

class BackButton : public dv::SpriteTouch {
public:
    BackButton() : SpriteTouch("common/btn_back.png") { setClassName("BackButton"); }
    dv::TouchBegan onTouchBegan(float, float) override {
        scale(0.9f);
        return true;
    }
    void onTouchEnded(float x, float y) override {
        // The full size comes back before the box is measured, so the lift is tested against the
        // whole button and not the one shrunk to 0.9.
        scale(1);
        if (getWorldBoundingBox().contains({x, y})) leaveRiceShelling();
    }
};
}  // namespace

RiceShelling::RiceShelling(const dv::Params& p) : Scene(p) { setClassName("RiceShelling"); }

void RiceShelling::onRender() { entries().push_back(getParams()); }

void RiceShelling::onKeypadBackHandler() { leaveRiceShelling(); }

std::vector<dv::Params>& RiceShelling::entries() {
    static std::vector<dv::Params> e;
    return e;
}

void RiceShellingMain::onRender() {
    auto ground = std::make_shared<dv::ColorNode>();
    ground->setContentSize(dv::V::fullSize());
    ground->setColor(kGround);
    ground->to(this, 0).p(0, 0);
    auto note = textPicture(kRiceShellingNote, 640, 4, kInk);
    note->setName("note");
    note->to(this, 1).p(dv::V::w_2(), dv::V::h_2());
    auto back = std::make_shared<BackButton>();
    back->to(this, 10).p(dv::getButtonX_Left(), dv::V::h() - 70);
}

// Id 7 is the rice harvest in kActivities, which makes "select" enlarge that button.
void leaveRiceShelling() { game().enterScene("select", {.id = 7}); }

DV_REGISTER_SCENE("riceshelling", RiceShelling, RiceShellingMain);

}  // namespace host
