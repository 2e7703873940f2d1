// The monkey itself: it reaches touchable nodes, it is repeatable by seed, and an error in a
// handler is caught by the fixture's spy.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/Framework.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Monkey.h"

namespace {

// Every Target adds to these counters, whichever of the four is touched. They outlive a run, so
// SetUp zeroes them and a test with two runs zeroes them again in between.
int g_began = 0, g_moved = 0;
bool g_throw = false;

// Small targets in one corner: random points alone would hardly ever hit them.
class Target : public dv::SpriteTouch {
public:
    Target() : SpriteTouch("test/box50.png") { setClassName("Target"); }
    dv::TouchBegan onTouchBegan(float, float) override {
        ++g_began;
        // The count is raised before this check and passes five once per reset, so one run throws
        // at most one error however many touches follow.
        if (g_throw && g_began == 5) throw std::runtime_error("fifth touch");
        return true;
    }
    dv::TouchMoved onTouchMoved(float x, float y) override {
        ++g_moved;
        p(x, y);
        return {};
    }
};

class Field : public dv::Layer {
public:
    void onRender() override {
        // The targets stand at x 30, 90, 150 and 210, all at y 30.
        for (int i = 0; i < 4; ++i) std::make_shared<Target>()->to(this).p(30 + 60.0f * i, 30);
    }
};

class Play : public dv::Scene {
public:
    explicit Play(const dv::Params& p) : Scene(p) {}
    std::vector<std::string> getLayerNames() const override { return {"main"}; }
};

class MonkeySelf : public kit::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // What registerScene hands back is kept until TearDown passes it to restoreScene, so this
        // test's scene does not stay registered for later tests.
        old_ = dv::registerScene("monkeyplay", dv::sceneEntry<Play, Field>());
        g_began = g_moved = 0;
        g_throw = false;
    }
    void TearDown() override {
        Fixture::TearDown();
        dv::restoreScene("monkeyplay", std::move(old_));
    }
    std::optional<dv::SceneEntry> old_;
};

TEST_F(MonkeySelf, AimsAtTouchableNodesAndRepeatsBySeed) {
    kit::MonkeyReport a = kit::runMonkey("monkeyplay", {}, 20, 7);
    int began = g_began, moved = g_moved;
    EXPECT_GT(a.aimed, 10);
    EXPECT_GT(began, 10);
    EXPECT_GT(moved, 10);

    // The second run needs the same start as the first: a fresh director and zeroed counters.
    // Otherwise its counts would include the first run's.
    eng::Director::reset();
    g_began = g_moved = 0;
    kit::MonkeyReport b = kit::runMonkey("monkeyplay", {}, 20, 7);
    EXPECT_EQ(b.events, a.events);
    EXPECT_EQ(g_began, began);
    EXPECT_EQ(g_moved, moved);
}

TEST_F(MonkeySelf, AnErrorInAHandlerReachesTheSpy) {
    // The fixture's spy fails a test on any error, so the one provoked here has to be announced
    // first.
    expectErrors();
    g_throw = true;
    kit::runMonkey("monkeyplay", {}, 20, 7);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].message, "[monkeyplay]fifth touch");
}

}  // namespace
