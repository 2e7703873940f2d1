// The window's touch input: touch-screen fingers whose up the platform lost give up the node
// they held once the platform no longer lists them, while a finger that is really down keeps
// its node from a second finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "host/TouchInput.h"
#include "tests/kit/Kit.h"

namespace {

using host::FingerKey;

// The platform's finger list, set by the test.
struct StandInFingers : host::PlatformFingers {
    std::vector<FingerKey> down;
    [[nodiscard]] std::vector<FingerKey> fingersDown() const override { return down; }
    void lift(FingerKey f) { std::erase(down, f); }
};

// A 100 x 100 pad at (100, 100) that takes one touch and writes what it gets.
class Pad : public eng::Node {
public:
    std::vector<std::string> calls;
    eng::TouchClaim onTouchBegan(const eng::Touch& t) override {
        calls.push_back("began " + std::to_string(t.id));
        return eng::TouchClaim::Swallow;
    }
    eng::TouchMove onTouchMoved(const eng::Touch& t) override {
        calls.push_back("moved " + std::to_string(t.id));
        return eng::TouchMove::Continue;
    }
    void onTouchEnded(const eng::Touch& t) override { calls.push_back("ended " + std::to_string(t.id)); }
    void onTouchCancelled(const eng::Touch& t) override { calls.push_back("cancelled " + std::to_string(t.id)); }
};

class TouchInput : public kit::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        auto scene = eng::Scene::create();
        pad_ = std::make_shared<Pad>();
        pad_->setContentSize({100, 100});
        pad_->setPosition({100, 100});
        pad_->bindTouch();
        scene->addChild(pad_);
        eng::Director::get().runWithScene(scene);
        step();
    }
    // The window's frame: the events, then input.frame(), then the step.
    void frame() {
        input_.frame();
        step();
    }
    void press(FingerKey f, eng::Vec2 p = kOnPad) {
        platform_.down.push_back(f);
        input_.fingerDown(f, p);
    }
    void release(FingerKey f, eng::Vec2 p = kOnPad) {
        platform_.lift(f);
        input_.fingerUp(f, p);
    }
    static constexpr eng::Vec2 kOnPad{150, 150};
    StandInFingers platform_;
    host::TouchInput input_{platform_};
    std::shared_ptr<Pad> pad_;
};

using Calls = std::vector<std::string>;

TEST_F(TouchInput, AFingerWhoseUpWasLostGivesUpItsNodeToTheNextFinger) {
    const FingerKey a{7, 101}, b{7, 102};
    press(a);
    frame();
    ASSERT_EQ(input_.idOf(a), 2);
    platform_.lift(a);  // the up never comes
    frame();
    EXPECT_EQ(pad_->calls, (Calls{"began 2", "cancelled 2"}));
    EXPECT_EQ(input_.fingersHeld(), 0u);

    press(b);
    frame();
    EXPECT_EQ(input_.idOf(b), 2);  // the lowest free id again
    input_.fingerMoved(b, {160, 150});
    frame();
    release(b, {160, 150});
    frame();
    EXPECT_EQ(pad_->calls, (Calls{"began 2", "cancelled 2", "began 2", "moved 2", "ended 2"}));
    EXPECT_EQ(eng::Director::get().touch().liveTouches(), 0u);
}

TEST_F(TouchInput, ALostUpAndANewFingerInOneFrameLetTheNewFingerTakeTheNode) {
    const FingerKey a{7, 101}, b{7, 102};
    press(a);
    frame();
    platform_.lift(a);
    press(b);
    frame();
    EXPECT_EQ(input_.idOf(b), 3);  // a's id was still taken when b came down
    EXPECT_EQ(pad_->calls, (Calls{"began 2", "cancelled 2", "began 3"}));
}

TEST_F(TouchInput, AFingerReallyDownKeepsItsNodeFromASecondFinger) {
    const FingerKey a{7, 101}, b{7, 102};
    press(a);
    frame();
    press(b);
    frame();
    for (int f = 0; f < 30; ++f) frame();  // both still listed: nothing is cancelled
    EXPECT_EQ(pad_->calls, (Calls{"began 2"}));
    release(b);
    release(a);
    frame();
    EXPECT_EQ(pad_->calls, (Calls{"began 2", "ended 2"}));
}

TEST_F(TouchInput, AFingerDownAndUpWithinOneFrameEndsWithItsUp) {
    const FingerKey a{7, 101};
    press(a);
    release(a);  // off the list before the frame reads it, but its up came
    frame();
    EXPECT_EQ(pad_->calls, (Calls{"began 2", "ended 2"}));
}

TEST_F(TouchInput, LosingFocusCancelsTheMouseAndEveryFinger) {
    const FingerKey a{7, 101};
    input_.mouseDown(kOnPad);
    frame();
    input_.focusLost();
    frame();
    press(a);
    frame();
    EXPECT_EQ(input_.idOf(a), 2);
    input_.mouseUp(kOnPad);  // the mouse's release after the focus came back: no touch left
    frame();
    EXPECT_EQ(pad_->calls, (Calls{"began 1", "cancelled 1", "began 2"}));
}

}  // namespace
