/*
 * Checks the replay text format and its playback: a script becomes timed touch and back-key
 * events, a bad line becomes an error naming file and line, and a player hands events over as the
 * director's clock reaches them. The playback test drives feed and step by hand on a fresh
 * director.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "host/headless/Replay.h"

using namespace host;

TEST(Replay, ParsesEventsCommentsAndBackKey) {
    auto s = parseReplay(
        "# a drag and the back key\n"
        "0.5 down 1 512 384\n"
        "\n"
        "0.6 move 1 530.5 384  # along\n"
        "0.7 up 1 530 384\n"
        "1 back\n");
    // Six lines give four events: the comment line and the blank one yield none, and the trailing
    // "# along" is dropped. The count is asserted because the indexing below needs all four.
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.events.size(), 4u);
    EXPECT_EQ(s.events[0].touch.phase, eng::TouchPhase::Began);
    EXPECT_FLOAT_EQ(s.events[1].touch.location.x, 530.5f);
    EXPECT_EQ(s.events[2].touch.phase, eng::TouchPhase::Ended);
    EXPECT_TRUE(s.events[3].backKey);
    EXPECT_DOUBLE_EQ(s.events[3].time, 1.0);
}

TEST(Replay, BadLinesNameFileAndLine) {
    struct Row {
        const char* text;
        const char* error;
    };
    const Row rows[] = {
        {"0.1 down 1 2 3\nsoon down 1 2 3\n", "t.txt:2: expected a time in seconds, got \"soon\""},
        {"0.5 down 1 2 3\n0.2 up 1 2 3\n", "t.txt:2: time goes backwards"},
        {"0.5 press 1 2 3\n", "t.txt:1: unknown event \"press\" (down, move, up, cancel or back)"},
        {"0.5 down 1 2\n", "t.txt:1: expected finger, x and y after \"down\""},
        {"0.5 up 1 2 3 4\n", "t.txt:1: unexpected \"4\""},
    };
    for (const auto& r : rows) {
        auto s = parseReplay(r.text, "t.txt");
        EXPECT_EQ(s.error, r.error);
        // One bad line discards everything, including the good first line of the first two rows.
        EXPECT_TRUE(s.events.empty());
    }
    EXPECT_EQ(loadReplay("/nonexistent/replay.txt").error, "/nonexistent/replay.txt: cannot read the file");
}

namespace {
class Pad : public eng::Node {
public:
    int began = 0, ended = 0;
    eng::TouchClaim onTouchBegan(const eng::Touch&) override {
        ++began;
        return eng::TouchClaim::Swallow;
    }
    void onTouchEnded(const eng::Touch&) override { ++ended; }
};
}  // namespace

TEST(Replay, PlayerQueuesEventsWhenTheirTimeComes) {
    eng::Director::reset();
    auto& d = eng::Director::get();
    auto scene = eng::Scene::create();
    auto pad = std::make_shared<Pad>();
    pad->setContentSize({100, 100});
    // The replayed touch at (500, 380) is this position plus half the pad's size each way.
    pad->setPosition(450, 330);
    pad->bindTouch();
    scene->addChild(pad);
    d.runWithScene(scene);
    ReplayPlayer p(parseReplay("0.5 down 1 500 380\n0.7 up 1 500 380\n").events);
    // Feeding before stepping lets a due event be handled in the step that follows. The last feed
    // here is past 0.5 s and short of 0.7 s, so the down has arrived and the up still waits.
    while (d.time() < 0.6) {
        p.feed(d.time());
        d.step(1.0f / 60);
    }
    EXPECT_EQ(pad->began, 1);
    EXPECT_EQ(pad->ended, 0);
    while (d.time() < 1.0) {
        p.feed(d.time());
        d.step(1.0f / 60);
    }
    EXPECT_EQ(pad->ended, 1);
    EXPECT_TRUE(p.finished());
}
