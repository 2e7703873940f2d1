/*
 * Builds a figure from a small armature file written by the test and checks that its clip starts
 * without a call to play, that clip ends reach movementHandler, and that it takes a tap with no
 * binding call.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "framework/Framework.h"
#include "tests/kit/Kit.h"

namespace {

class Figure : public dv::ArmatureTouch {
public:
    explicit Figure(const std::string& file) : ArmatureTouch({.file = file, .armatureName = "fig", .animName = "wave"}) {}
    void movementHandler(int type, const std::string& clip) override {
        events.push_back(std::to_string(type) + " " + clip);
    }
    dv::TouchBegan onTouchBegan(float, float) override { return ++touches, true; }
    std::vector<std::string> events;
    int touches = 0;
};

class ArmatureTouch : public kit::Fixture {};

TEST_F(ArmatureTouch, PlaysItsClipReportsMovementAndTakesTouchesAtOnce) {
    const auto file = storeDir() / "fig.json";
    // The stream is a temporary, so it is closed at the end of this statement, before Figure is
    // given the file.
    std::ofstream(file) << R"({"name": "fig",
        "bones": [{"name": "body", "parent": "", "displays": ["test/box100.png"]}],
        "clips": {"wave": {"frames": 12, "loop": false, "bones": {"body": [{"frame": 0, "x": 0}, {"frame": 11, "x": 10}]}},
                  "spin": {"frames": 6, "loop": true, "bones": {}}}})";
    auto scene = std::make_shared<dv::Scene>();
    eng::Director::get().runWithScene(scene);
    auto fig = std::make_shared<Figure>(file.string());
    fig->to(scene).p(500, 400);
    EXPECT_EQ(fig->currentClip(), "wave");
    advance(0.6f);  // 12 frames at 24 a second
    EXPECT_EQ(fig->events, (std::vector<std::string>{"1 wave"}));
    // Event type 1 came when the non-looping wave ended; spin, 6 frames at 24 a second, gives type
    // 2 at each loop end.
    fig->play("spin", 0, 1);
    advance(0.55f);  // two loops of 0.25 s
    EXPECT_EQ(fig->events, (std::vector<std::string>{"1 wave", "2 spin", "2 spin"}));
    tap(center(fig.get()));
    EXPECT_EQ(fig->touches, 1);
}

}  // namespace
