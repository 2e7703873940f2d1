// Touches that end other than by their up: every claim still ends, once, where it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Framework.h"
#include "tests/kit/Kit.h"

using namespace dv;

namespace {

// One list for all sprites, so the order of calls across sprites can be compared as well.
std::vector<std::string> g_calls;

// A 100 x 100 touch sprite that claims every touch and logs every call.
class Held : public SpriteTouch {
public:
    explicit Held(std::string tag) : SpriteTouch("test/box100.png"), tag_(std::move(tag)) {}
    // The comma runs log first and then answers: true claims the touch, and an empty TouchMoved
    // lets it go on.
    TouchBegan onTouchBegan(float x, float y) override { return log("began", x, y), true; }
    TouchMoved onTouchMoved(float x, float y) override { return log("moved", x, y), TouchMoved{}; }
    void onTouchEnded(float x, float y) override {
        log("ended", x, y);
        if (onEnded) onEnded();
    }
    // Runs after the call is logged, so a hook that reads g_calls sees its own ended entry.
    std::function<void()> onEnded;

private:
    void log(const char* what, float x, float y) {
        g_calls.push_back(tag_ + "." + what + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    std::string tag_;
};

class TouchCancel : public kit::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        fresh();
    }
    // The table tests call this for each case, so that sprites and calls of one case do not reach
    // the next.
    void fresh() {
        g_calls.clear();
        scene_ = std::make_shared<Scene>();
        eng::Director::get().runWithScene(scene_);
    }
    std::shared_ptr<Held> held(const std::string& tag, eng::Vec2 at) {
        auto h = std::make_shared<Held>(tag);
        h->to(scene_).p(at);
        return h;
    }
    static eng::TouchDispatcher& touch() { return eng::Director::get().touch(); }
    std::shared_ptr<Scene> scene_;
};

TEST_F(TouchCancel, EveryWayATouchIsLostEndsItOnceWhereItWas) {
    struct Case {
        const char* how;
        std::function<void()> lose;
        std::vector<std::string> after;  // calls after the two drags
    };
    const std::vector<Case> cases = {
        {"the same ids down again",
         [this] {
             // Away from both sprites, so the new touches claim nothing and liveTouches is 0
             // afterwards.
             down(1, {900, 700});
             down(2, {900, 700});
             step();
         },
         {"a.ended 220,200", "b.ended 620,200"}},
        {"a cancelled event", [this] {
             // A cancelled event brings its own position, so the end is reported at 0,0 and not at
             // the last move.
             touch().queue({1, eng::TouchPhase::Cancelled, {0, 0}});
             touch().queue({2, eng::TouchPhase::Cancelled, {0, 0}});
             step();
         },
         {"a.ended 0,0", "b.ended 0,0"}},
        {"cancelAll", [] { touch().cancelAll(); }, {"a.ended 220,200", "b.ended 620,200"}},
        {"the window losing focus", [this] {
             // Unlike cancelAll, which acts at once, the queued form takes effect in the next
             // step.
             touch().queueCancelAll();
             step();
         },
         {"a.ended 220,200", "b.ended 620,200"}},
        {"a scene change", [this] {
             eng::Director::get().replaceScene(std::make_shared<Scene>());
             step();
         },
         {"a.ended 220,200", "b.ended 620,200"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        fresh();
        held("a", {200, 200});
        held("b", {600, 200});
        down(1, {200, 200});
        down(2, {600, 200});
        step();
        move(1, {220, 200});
        move(2, {620, 200});
        step();
        g_calls.clear();
        c.lose();
        EXPECT_EQ(g_calls, c.after);
        EXPECT_EQ(touch().liveTouches(), 0u);
        // The late ups of the lost touches reach nobody.
        up(1, {220, 200});
        up(2, {620, 200});
        step();
        EXPECT_EQ(g_calls, c.after);
    }
}

TEST_F(TouchCancel, AReusedIdIsCancelledBeforeItsNewTouchBegins) {
    auto a = held("a", {200, 200});
    down(1, {200, 200});
    step();
    down(1, {210, 200});  // the up of the first touch was lost
    step();
    up(1, {210, 200});
    step();
    // The old touch ends at its own last point, 200,200, before the new one begins at 210,200,
    // though one step handles both.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.began 200,200", "a.ended 200,200", "a.began 210,200",
                                                 "a.ended 210,200"}));
}

TEST_F(TouchCancel, AHandlerThatTakesANewTouchDuringACancelAllKeepsIt) {
    auto a = held("a", {200, 200});
    auto b = held("b", {600, 200});
    // a's end hook starts a touch of its own on b: it is not lost with the ones cancelled.
    a->onEnded = [&] {
        // The list holds a.began and a.ended when the hook first runs, so 2 < 3 lets it start the
        // touch on b; b.began makes 3, which stops a second start. dispatch acts at once, in the
        // middle of cancelAll.
        if (g_calls.size() < 3) touch().dispatch({7, eng::TouchPhase::Began, {600, 200}}, scene_.get());
    };
    down(1, {200, 200});
    step();
    touch().cancelAll();
    EXPECT_EQ(touch().liveTouches(), 1u);
    EXPECT_TRUE(touch().isHeld(b.get()));
}

TEST_F(TouchCancel, StopUnbindAndRemovalStaySilent) {
    struct Case {
        const char* how;
        std::function<void(Held&)> act;
    };
    const std::vector<Case> cases = {
        {"unbindTouch", [](Held& h) { h.unbindTouch(); }},
        {"removal", [](Held& h) { h.removeFromParent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        fresh();
        // Held here as well, so the sprite outlives its removal and can still be passed to isHeld.
        auto a = held("a", {200, 200});
        down(1, {200, 200});
        step();
        c.act(*a);
        EXPECT_FALSE(touch().isHeld(a.get()));
        touch().cancelAll();
        // Reusing id 1 would end a claim still held under it; no ended entry may come from this or
        // from cancelAll.
        down(1, {900, 700});
        step();
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a.began 200,200"}));
    }
}

TEST_F(TouchCancel, ACancelledPressOfAScaleButtonComesBackWithoutATap) {
    int clicks = 0;
    auto b = U::loadScaleButton({.image = "test/box100.png",
                                 .parent = scene_.get(),
                                 .pressScale = 0.6f,
                                 .releaseScale = 1.0f,
                                 .position = {500, 400},
                                 .scaleTime = 0.2f,
                                 .onClick = [&] { ++clicks; }});
    down(1, {500, 400});
    advance(0.3f);
    EXPECT_NEAR(b->scale(), 0.6f, 1e-4f);
    // Same id: the first press is cancelled, which is no click, and the button is pressed again.
    // The waits of 0.3 s outlast the scaleTime of 0.2 s, so the scale has settled at 0.6 when it
    // is read.
    down(1, {500, 400});  // lost up, and a new press on the same spot
    advance(0.3f);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(b->scale(), 0.6f, 1e-4f);
    up(1, {500, 400});
    advance(0.3f);
    EXPECT_EQ(clicks, 1) << "the new press is a tap as usual";
    down(1, {500, 400});
    advance(0.3f);
    // The button is still pressed here, but a cancel is no tap: the scale goes back to 1 and
    // clicks stays 1.
    touch().cancelAll();
    advance(0.3f);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(b->scale(), 1.0f, 1e-4f);
}

}  // namespace
