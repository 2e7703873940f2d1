/*
 * Checks the course of an intro in which a character talks beside a bubble and the game then
 * starts. The test layer replaces the hooks of the base with ones that write their names to a log
 * owned by the fixture. The base calls speak, speaking and loadImageFrame about half a second
 * after the start; the end of the talk leads to removeImageFrame and then gameStart. Tests compare
 * the log at chosen times, and also end the talk too often or too early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/layer/BaseCartoonLayer.h"
#include "framework/D.h"
#include "framework/Framework.h"
#include "tests/kit/Kit.h"

namespace {

using Log = std::vector<std::string>;

class Cartoon;

// The bubble: it sets the delay and asks the base to show it from its own render.
class Bubble : public dv::Sprite {
public:
    Bubble(Cartoon* layer, Log* log);
    void onRender() override;

private:
    // A plain pointer back to the parent: the layer already holds the bubble by shared pointer,
    // and a shared one here would keep both alive in a cycle.
    Cartoon* layer_;
    Log* log_;
};

// An intro whose lines take `talk` seconds; hooks go to the log with the time they ran.
class Cartoon : public common::BaseCartoonLayer {
public:
    Cartoon(Log* log, float talk) : log_(log), talk_(talk) {}
    void onEnterTransitionFinish() override {}  // replaced without the base
    void speak() override {
        note("speak");
        // Stands in for the end of the spoken lines: after talk_ seconds the character is told
        // that the talk is over.
        performWithDelay([this] { _panda->speakEndReally(); }, talk_);
    }
    void speaking() override {
        note("speaking");
        // The counter is raised before the remainder is taken, so the clips run 2, 3, 1, 2 and so
        // on: the first call gives 1 % 3 + 1 = 2.
        _panda->play("bcpobo_putongsh3_2_" + std::to_string(++talks_ % 3 + 1), 0, 0);
    }
    void loadImageFrame() override {
        note("loadImageFrame");
        frame = std::make_shared<Bubble>(this, log_);
        // Added at scale 0, so the bubble stays unseen until its own render has asked the base to
        // grow it.
        frame->to(this, 5).anchor(0, 0.43f).p(_framePos).scale(0);
    }
    void removeImageFrame() override {
        note("removeImageFrame");
        // Shrinks for 0.3 s and then leaves the parent. The `frame` member still holds the bubble,
        // so a test can look at it afterwards.
        dv::A::line({dv::A::scaleTo(0.3f, 0), dv::A::remove()}).at(frame);
    }
    void gameStart() override { note("gameStart"); }

    void note(const std::string& what) { log_->push_back(what); }
    std::shared_ptr<Bubble> frame;

private:
    Log* log_;
    float talk_;
    int talks_ = 0;
};

Bubble::Bubble(Cartoon* layer, Log* log) : Sprite("test/box100.png"), layer_(layer), log_(log) {}
void Bubble::onRender() {
    layer_->_frameDelayTime = 0.1f;
    layer_->appearFrame(this, [this] { log_->push_back("appeared"); }, 1);
}

class CartoonLayer : public kit::Fixture {
protected:
    std::shared_ptr<Cartoon> start(float talk) {
        auto scene = std::make_shared<dv::Scene>();
        eng::Director::get().runWithScene(scene);
        auto layer = std::make_shared<Cartoon>(&log_, talk);
        layer->to(scene, 2);
        return layer;
    }
    int count(const std::string& what) const { return static_cast<int>(std::count(log_.begin(), log_.end(), what)); }
    Log log_;
};

TEST_F(CartoonLayer, TheIntroRunsFromTheBaseRenderToGameStart) {
    auto layer = start(3.2f);
    ASSERT_TRUE(layer->_panda);
    advance(0.4f);
    EXPECT_TRUE(log_.empty());
    advance(0.2f);
    EXPECT_EQ(log_, (Log{"speak", "speaking", "loadImageFrame"}));
    // The bubble grows after its delay and then calls back once.
    EXPECT_FLOAT_EQ(layer->frame->scale(), 0);
    advance(0.5f);
    EXPECT_FLOAT_EQ(layer->frame->scale(), 1);
    EXPECT_EQ(count("appeared"), 1);
    // One talk clip after another while she talks (1 s each).
    advance(2.5f);
    // At 3.6 s the clips have started at about 0.5, 1.5, 2.5 and 3.5 s.
    EXPECT_EQ(count("speaking"), 4);
    EXPECT_EQ(count("removeImageFrame"), 0);
    // The talk began at about 0.5 s and lasts 3.2 s, so it ended at about 3.7 s.
    advance(0.2f);  // 3.8 s: the lines are over
    EXPECT_EQ(count("removeImageFrame"), 1);
    EXPECT_EQ(layer->_panda->currentClip(), "bcpobo_hx");
    EXPECT_EQ(count("gameStart"), 0);
    advance(0.3f);
    EXPECT_EQ(count("gameStart"), 1);
    advance(5);
    EXPECT_EQ(count("speaking"), 4);
    EXPECT_EQ(count("removeImageFrame"), 1);
    EXPECT_EQ(count("gameStart"), 1);
    EXPECT_FALSE(layer->frame->getParent());  // the bubble went
    EXPECT_FALSE(layer->_panda->isVisible());
}

TEST_F(CartoonLayer, ATalkEndedTwiceStartsTheGameOnce) {
    auto layer = start(1.2f);
    advance(1);
    // The first of three ends: this one at 1 s, the layer's own at about 1.7 s, and one more at 4
    // s. Just the first may have an effect.
    layer->_panda->speakEndReally();
    advance(3);
    layer->_panda->speakEndReally();
    advance(1);
    EXPECT_EQ(count("removeImageFrame"), 1);
    EXPECT_EQ(count("gameStart"), 1);
}

TEST_F(CartoonLayer, ATalkEndedBeforeTheIntroBeganSkipsTheBubble) {
    auto layer = start(10);
    layer->_panda->speakEndReally();
    advance(2);
    // The whole log is compared: the intro that was still pending must not start later, and no
    // bubble is removed that was not loaded.
    EXPECT_EQ(log_, (Log{"gameStart"}));
}

}  // namespace
