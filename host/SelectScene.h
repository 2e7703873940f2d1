#pragma once
// "select": the host's list of the six activities on a plain ground. Each entry is a button
// titled in plain words that enters the activity's first scene; an activity whose scene is not registered is greyed and takes no
// touch. Entered with {id = n}, the button of activity n stands out. The back key closes the
// front end.
#include <array>
#include <string>

#include "framework/ColorNode.h"
#include "framework/Scene.h"

namespace host {

struct Activity {
    int id;
    const char* title;
    const char* scene;  // first scene of the activity
};

// The titles are what the buttons say.
inline constexpr std::array<Activity, 6> kActivities{{
    {7, "Rice harvest", "farmlandharvest"},
    {8, "Pumpkin pies", "pumpkinhandle"},
    {9, "Leaf skirt and headband", "manualcollect"},
    {10, "Warm soup", "warmsoup"},
    {11, "Snowman", "snowman"},
    {12, "Hot spring", "therma"},
}};

class ActivityButton : public dv::ColorNode {
public:
    explicit ActivityButton(const Activity& a);
    [[nodiscard]] const Activity& activity() const { return activity_; }
    [[nodiscard]] bool isAvailable() const { return available_; }
    dv::TouchBegan onTouchBegan(float x, float y) override;
    void onTouchEnded(float x, float y) override;

private:
    Activity activity_;
    bool available_;
};

class SelectMain : public dv::Layer {
public:
    SelectMain() { setClassName("SelectMain"); }
    void onRender() override;
};

class Select : public dv::Scene {
public:
    explicit Select(const dv::Params& p) : Scene(p) { setClassName("Select"); }
    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main"}; }
    // The back key here leaves the app: the front end is asked to close.
    void onKeypadBackHandler() override;
};

}  // namespace host
