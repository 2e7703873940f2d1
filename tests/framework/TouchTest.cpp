// Touch through the dv bases, driven through the engine's dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Framework.h"
#include "tests/kit/Kit.h"

using namespace dv;

namespace {

std::vector<std::string> g_calls;

// A 100 x 100 touch sprite that answers with `began` and `moved` and logs every call.
class Probe : public SpriteTouch {
public:
    // An empty moved answer keeps the touch going, so only a probe given SIGN_TOUCH_MOVED_STOP
    // ends it early.
    Probe(std::string tag, TouchBegan began, TouchMoved moved = {})
        : SpriteTouch("test/box100.png"), tag_(std::move(tag)), began_(began), moved_(moved) {}
    TouchBegan onTouchBegan(float x, float y) override {
        g_calls.push_back(tag_ + ".began " + pt(x, y));
        return began_;
    }
    TouchMoved onTouchMoved(float x, float y) override {
        g_calls.push_back(tag_ + ".moved " + pt(x, y));
        // Runs before the answer is returned, so a test can unbind the node in the middle of its
        // own handler.
        if (onMoved) onMoved();
        return moved_;
    }
    void onTouchEnded(float x, float y) override { g_calls.push_back(tag_ + ".ended " + pt(x, y)); }
    std::function<void()> onMoved;

private:
    // Cuts the fraction off: 513.33 becomes 513.
    static std::string pt(float x, float y) { return std::to_string(int(x)) + "," + std::to_string(int(y)); }
    std::string tag_;
    TouchBegan began_;
    TouchMoved moved_;
};

class Touch : public kit::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        freshScene();
    }
    void freshScene() {
        g_calls.clear();
        scene_ = std::make_shared<Scene>();
        eng::Director::get().runWithScene(scene_);
    }
    std::shared_ptr<Probe> probe(const std::string& tag, TouchBegan began, eng::Vec2 at, int z = 0,
                                 TouchMoved moved = {}) {
        auto p = std::make_shared<Probe>(tag, began, moved);
        p->to(scene_, z).p(at);
        return p;
    }
    std::shared_ptr<Scene> scene_;
};

TEST_F(Touch, SwallowStopsTheNodesBelowNoSwallowLetsThemSeeIt) {
    struct Case {
        TouchBegan top;
        std::vector<std::string> calls;
    };
    // The boxes overlap at 500,400 and top, with the higher z, is asked first. true acts as the
    // swallow sign does; a top that answers false has no claim and gets no ended call.
    const Case cases[] = {
        {true, {"top.began 500,400", "top.ended 500,400"}},
        {SIGN_TOUCH_BEGAN_SWALLOWS, {"top.began 500,400", "top.ended 500,400"}},
        {SIGN_TOUCH_BEGAN_NO_SWALLOWS,
         {"top.began 500,400", "low.began 500,400", "top.ended 500,400", "low.ended 500,400"}},
        {false, {"top.began 500,400", "low.began 500,400", "low.ended 500,400"}},
    };
    for (const auto& c : cases) {
        freshScene();
        probe("low", true, {500, 400}, 0);
        probe("top", c.top, {510, 410}, 1);
        tap(500, 400);
        EXPECT_EQ(g_calls, c.calls);
    }
}

TEST_F(Touch, StopFromMovedEndsTheTouchWithNoFurtherCall) {
    probe("a", true, {500, 400}, 0, SIGN_TOUCH_MOVED_STOP);
    // Three moves over 40 points, the first at 513.33. The stop leaves no further moved and no
    // ended. The tap below adds a began and an ended: 2 + 2 = 4.
    drag({500, 400}, {540, 400}, 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.began 500,400", "a.moved 513,400"}));
    // The node takes the next touch as usual.
    tap(500, 400);
    EXPECT_EQ(g_calls.size(), 4u);
}

TEST_F(Touch, SpritesTakeTouchesOnlyAfterBindTouchWithTheirFactors) {
    auto plain = std::make_shared<Sprite>("test/box100.png");
    plain->to(scene_).p(200, 200);
    struct Counting : Sprite {
        Counting() : Sprite("test/box100.png") {}
        int began = 0;
        TouchBegan onTouchBegan(float, float) override { return ++began, true; }
    };
    auto s = std::make_shared<Counting>();
    s->to(scene_).p(200, 200);
    tap(200, 200);
    EXPECT_EQ(s->began, 0);
    // The factors stretch the box about its centre: 100 * 2 gives x from 100 to 300, while y stays
    // at 150 to 250.
    s->bindTouch({.rectFactorX = 2, .rectFactorY = 1});
    tap(290, 200);  // inside the box twice as wide
    tap(200, 290);  // outside: the height is not enlarged
    EXPECT_EQ(s->began, 1);
    s->unbindTouch();
    tap(200, 200);
    EXPECT_EQ(s->began, 1);
}

TEST_F(Touch, CascadeCountsAVisibleChildsBoxAndHiddenNodesTakeNothing) {
    struct Parent : Node {
        // Read again through isTouchCascadeDetected, so the test can switch it between taps.
        bool cascade = false;
        int began = 0;
        Parent() { bindTouch(); }
        bool isTouchCascadeDetected() const override { return cascade; }
        TouchBegan onTouchBegan(float, float) override { return ++began, true; }
    };
    auto parent = std::make_shared<Parent>();
    parent->to(scene_).p(100, 100);  // an empty node: no box of its own
    auto child = D::img("test/box50.png");
    child->to(parent).p(300, 300);   // world box 375..425
    tap(400, 400);
    EXPECT_EQ(parent->began, 0);
    // The parent has no box of its own, so only the child's box can make it hit.
    parent->cascade = true;
    tap(400, 400);
    EXPECT_EQ(parent->began, 1);
    child->hide();
    tap(400, 400);
    EXPECT_EQ(parent->began, 1);

    auto p = probe("hidden", true, {700, 400});
    p->hide();
    tap(700, 400);
    p->show();
    // holder stays at the origin, so p keeps its world position under it and the miss comes from
    // the hidden parent alone.
    auto holder = D::img();
    holder->to(scene_);
    p->to(holder);
    holder->hide();
    tap(700, 400);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Touch, ASecondFingerPassesAHeldNode) {
    probe("low", true, {500, 400}, 0);
    probe("top", true, {500, 400}, 1);
    down(1, {500, 400});
    step();
    // 505,405 lies in both boxes. top swallows, but it already holds touch 1, so touch 2 goes past
    // it to low.
    down(2, {505, 405});
    step();
    up(1, {500, 400});
    up(2, {505, 405});
    step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"top.began 500,400", "low.began 505,405", "top.ended 500,400",
                                                 "low.ended 505,405"}));
}

TEST_F(Touch, UnbindDuringADragEndsItWithNoFurtherCall) {
    auto a = probe("a", true, {500, 400});
    // The moves go to 520, 540 and 560; the first one unbinds, so neither the other moves nor the
    // ended call arrive.
    a->onMoved = [&] { a->unbindTouch(); };
    drag({500, 400}, {560, 400}, 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.began 500,400", "a.moved 520,400"}));
}

TEST_F(Touch, LayerTouchGetsTouchesAtOnceAndLayersAfterBinding) {
    struct L : LayerTouch {
        int began = 0;
        TouchBegan onTouchBegan(float, float) override { return ++began, true; }
    };
    auto l = std::make_shared<L>();
    l->to(scene_);
    // No bindTouch here and no size set: the layer takes taps near both ends of the screen by
    // itself.
    tap(10, 10);
    tap(950, 710);  // near the far corner of the 960 x 720 screen
    EXPECT_EQ(l->began, 2);
}

}  // namespace
