// Sweeping: the broom's contact rules, the eight growth steps of the drift and the broom's
// single exit, driven by a finger on the simulated clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/snowman/node/Broom.h"
#include "app/snowman/node/Scatteredsnow.h"
#include "app/snowman/node/Snowdrift.h"
#include "tests/app/snowman/SnowmanFixture.h"

namespace snowman::test {
namespace {

using eng::Vec2;

class Sweep : public SnowmanFixture {
protected:
    // Enters with the intro and waits until the broom is free to use.
    void readyBroom() {
        enter();
        ASSERT_TRUE(advanceUntil(
            [&] {
                auto* b = broom();
                return b && !b->_lock;
            },
            20));
    }
    [[nodiscard]] static Broom* broom() { return main()->_broomNode.lock().get(); }
    [[nodiscard]] static Scatteredsnow* pile(int d) { return main()->_ScatteredSnows[static_cast<size_t>(d - 1)].lock().get(); }
    [[nodiscard]] static Snowdrift* drift() { return main()->_midSnow.get(); }
    // The broom place whose bristles touch the middle of pile d where it lies now.
    [[nodiscard]] static Vec2 onPile(int d) { return pile(d)->p() + Vec2{0, 150}; }

    // Puts a finger on the broom; later moves place the broom by the finger's travel.
    void grab() { holdTool(broom()); }
    void moveBroomTo(Vec2 place) { moveToolTo(place); }
    // One stroke on pile d: two moves on the same spot (no displacement counts as toward
    // the centre).
    void stroke(int d) {
        const Vec2 at = onPile(d);
        moveBroomTo(at);
        moveBroomTo(at);
    }
};

// The share of box a that box b leaves uncovered.
float uncovered(const eng::Rect& a, const eng::Rect& b) {
    const float w = std::max(0.0f, std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()));
    const float h = std::max(0.0f, std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()));
    return 1 - (w * h) / (a.size.width * a.size.height);
}

// The broom's bristles rest on the pile it sweeps; the pile must stay in sight beside and
// below it, or the child cannot see what the strokes do.
TEST_F(Sweep, ThePileBeingSweptShowsBesideTheBroom) {
    readyBroom();
    grab();
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE("pile " + std::to_string(d));
        moveBroomTo(onPile(d));
        const eng::Rect drawn = pile(d)->_node->getWorldBoundingBox();
        const eng::Rect brush = broom()->_node->getWorldBoundingBox();
        EXPECT_TRUE(drawn.intersects(brush));
        EXPECT_GE(uncovered(drawn, brush), 0.5f);
    }
    release();
}

TEST_F(Sweep, FirstContactNeverSweeps) {
    readyBroom();
    grab();
    moveBroomTo(onPile(1));
    EXPECT_EQ(pile(1)->_index, 1);
    EXPECT_FALSE(pile(1)->_isClean);
    EXPECT_EQ(drift()->_expect, 1);
    EXPECT_EQ(broom()->_index, 1);  // now the current pile
}

// A stroke is judged on the displacement from the last place in contact with the current
// pile; each case starts on the pile's middle, then makes the given moves relative to it.
struct StrokeCase {
    const char* name;
    int pile;
    std::vector<Vec2> moves;
    bool sweeps;
};

std::vector<StrokeCase> strokeCases() {
    std::vector<StrokeCase> out;
    const Vec2 far{400, 400};  // out of contact with every pile
    for (int d = 1; d <= 4; ++d) {
        const PileRow& r = pileRow(d);
        const float sx = static_cast<float>(r.signX) * 10, sy = static_cast<float>(r.signY) * 10;
        out.push_back({"toward", d, {{sx, sy}}, true});
        out.push_back({"unchanged", d, {{0, 0}}, true});
        out.push_back({"along x only", d, {{sx, 0}}, true});
        out.push_back({"away in x", d, {{-sx, sy}}, false});
        out.push_back({"away in y", d, {{sx, -sy}}, false});
        out.push_back({"off and back", d, {far, {sx, sy}}, true});
        out.push_back({"away, then toward from there", d, {{-sx, -sy}, {0, 0}}, true});
    }
    return out;
}

TEST_F(Sweep, StrokeDirectionRule) {
    for (const StrokeCase& c : strokeCases()) {
        SCOPED_TRACE(std::string(c.name) + ", pile " + std::to_string(c.pile));
        readyBroom();
        grab();
        const Vec2 middle = onPile(c.pile);
        moveBroomTo(middle);
        for (Vec2 m : c.moves) moveBroomTo(middle + m);
        EXPECT_EQ(pile(c.pile)->_isClean, c.sweeps);
        EXPECT_EQ(drift()->_expect, c.sweeps ? 2 : 1);
        for (int other = 1; other <= 4; ++other) {
            if (other != c.pile) {
                EXPECT_FALSE(pile(other)->_isClean);
            }
        }
        release();
        advance(0.6f);
        EXPECT_EQ(pile(c.pile)->_index, c.sweeps ? 2 : 1);
        eng::Director::reset();
    }
}

TEST_F(Sweep, LowestNumberedPileInReachWinsAndABusyPileIsPassedOver) {
    readyBroom();
    // Halfway between piles 1 and 3: both lie within 100 of the bristles.
    const Vec2 between = (pile(1)->p() + pile(3)->p()) / 2 + Vec2{0, 150};
    grab();
    moveBroomTo(between);
    moveBroomTo(between);
    EXPECT_TRUE(pile(1)->_isClean);
    EXPECT_FALSE(pile(3)->_isClean);
    // Pile 1 is in its sweep animation: pile 3 is taken, and its second move sweeps it.
    moveBroomTo(between);
    EXPECT_EQ(broom()->_index, 3);
    EXPECT_FALSE(pile(3)->_isClean);
    moveBroomTo(between);
    EXPECT_TRUE(pile(3)->_isClean);
    EXPECT_EQ(drift()->_expect, 3);
}

TEST_F(Sweep, APileTakesTwoStrokesAndIsThenGone) {
    readyBroom();
    grab();
    stroke(2);
    advance(0.6f);
    EXPECT_EQ(pile(2)->p(), pileRow(2).afterSweep1);
    EXPECT_EQ(pile(2)->_node->opacity(), 230);
    stroke(2);
    advance(0.6f);
    EXPECT_EQ(pile(2)->_index, 3);
    EXPECT_FALSE(pile(2)->_node->isVisible());
    EXPECT_FALSE(pile(2)->isCanCleaned());
    // No third stroke: the drift is asked for two steps only.
    stroke(2);
    EXPECT_EQ(drift()->_expect, 3);
}

// Records the drift's pictures and the shovels while time passes.
struct Watch {
    std::vector<std::string> pictures;
    size_t shovelsSeen = 0;
    void look(const Snowdrift* d, size_t shovels) {
        const std::string& f = d->getFile();
        if (!f.empty() && (pictures.empty() || pictures.back() != f)) pictures.push_back(f);
        shovelsSeen = std::max(shovelsSeen, shovels);
    }
};

std::vector<std::string> eightSteps() {
    std::vector<std::string> out;
    for (int k = 1; k <= 8; ++k) {
        auto [a, b] = Snowdrift::getPlayframes(k);
        out.push_back(a);
        out.push_back(b);
    }
    return out;
}

TEST_F(Sweep, QueuedStrokesPlayExactlyEightStepsAndTheBroomLeavesOnce) {
    readyBroom();
    eng::Mixer::get().clearHistory();
    Watch w;
    auto look = [&] { w.look(drift(), findAll("Shovel").size()); };
    grab();
    // Four strokes in four frames, far faster than the drift's 0.34 s steps.
    for (int d = 1; d <= 4; ++d) {
        stroke(d);
        look();
    }
    EXPECT_EQ(drift()->_expect, 5);
    for (int i = 0; i < 36; ++i) {
        step();
        look();
    }
    for (int d = 1; d <= 4; ++d) {
        stroke(d);
        look();
    }
    EXPECT_EQ(drift()->_expect, 9);
    release();
    for (int i = 0; i < 60 * 8; ++i) {
        step();
        look();
    }
    EXPECT_EQ(w.pictures, eightSteps());
    EXPECT_EQ(drift()->_index, 9);
    EXPECT_FALSE(drift()->_running);
    EXPECT_EQ(w.shovelsSeen, 1u);
    EXPECT_TRUE(main()->_broomNode.expired() || !eng::alive(main()->_broomNode.lock()));
    EXPECT_EQ(findAll("Broom").size(), 0u);
    EXPECT_EQ(findAll("Scatteredsnow").size(), 0u);
    // The broom's exit and the shovel's entry; no second exit.
    EXPECT_EQ(played("sfx23726001"), 2);
}

TEST_F(Sweep, AFingerHeldAcrossTheLastStrokeDoesNotDriveTheLeavingBroom) {
    readyBroom();
    grab();
    for (int d = 1; d <= 4; ++d) stroke(d);
    advance(0.6f);
    for (int d = 1; d <= 4; ++d) stroke(d);
    // The finger stays down and keeps rubbing over the old pile places while the broom goes.
    const Broom* b = broom();
    std::vector<Vec2> leaving;
    bool left = false;
    for (int i = 0; i < 60 * 4 && !left; ++i) {
        moveBroomTo(pileRow(1 + i % 4).start + Vec2{0, 150});
        if (!eng::alive(main()->_broomNode.lock())) {
            left = true;
        } else if (b->_lock) {
            leaving.push_back(b->p());
        }
    }
    release();
    ASSERT_TRUE(left);
    ASSERT_GT(leaving.size(), 10u);
    for (size_t i = 1; i < leaving.size(); ++i) {
        EXPECT_EQ(leaving[i].y, leaving[0].y);
        EXPECT_GE(leaving[i].x, leaving[i - 1].x);
    }
    EXPECT_EQ(findAll("Shovel").size(), 1u);
}

}  // namespace
}  // namespace snowman::test
