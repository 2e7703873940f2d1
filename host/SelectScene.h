#pragma once
// "select": the host's list of the six activities. Each entry is a button that enters the
// activity's first scene; an activity whose scene is not registered is greyed and takes no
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

inline constexpr std::array<Activity, 6> kActivities{{
    {7, "rice harvest", "farmlandharvest"},
    {8, "pumpkin", "pumpkinhandle"},
    {9, "leaf", "manualcollect"},
    {10, "warm soup", "warmsoup"},
    {11, "snowman", "snowman"},
    {12, "hot spring", "therma"},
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
