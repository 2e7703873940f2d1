// The oven scene: the bake, the zoom and the feeding of the four slices.
#include <gtest/gtest.h>

#include "app/common/constant/PublicMethod.h"
#include "engine/audio/Mixer.h"
#include "framework/Native.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/play/PumpkinBakeRoad.h"

namespace {

using bakeroad::BakeRoad;
using eng::Vec2;
using pumpkinoven::Stage;

// Tests call enter() first: main is null until then, and slice(), pobo() and handShown() all read
// through it. The rest of the fixture drives the scene by touch and frame steps and reads its
// state directly.
class Oven : public kit::Fixture {
protected:
    void enter() {
        host::game().enterScene("pumpkinoven");
        step();
        main = BakeRoad::oven();
        ASSERT_TRUE(main);
    }
    // Tests done() before each step, so a condition that already holds costs no frame, and once
    // more at the end, so one met by the last step still counts. The limit is in frames: 14 s
    // allows 840 steps.
    template <class F>
    bool until(F done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && !done(); ++f) step();
        return done();
    }
    [[nodiscard]] static int heard(const std::string& clip) {
        const auto& h = eng::Mixer::get().history();
        return static_cast<int>(std::count(h.begin(), h.end(), clip));
    }
    [[nodiscard]] pumpkinoven::Cookie* slice(size_t i) const { return BakeRoad::live(main->_cookies[i]); }
    [[nodiscard]] pumpkinoven::Pobo* pobo() const { return BakeRoad::live(main->_pobo); }
    void feed(size_t i) { road.drag(center(slice(i)), BakeRoad::mouth(), 10); }
    bool handShown() { return eng::alive(common::PMethod.of(main).hand.lock()); }
    pumpkinoven::Main* main = nullptr;
    BakeRoad road;
};

TEST_F(Oven, SlicesAreRefusedDuringTheBakeAndTheZoom) {
    enter();
    const Vec2 home = slice(0)->p();
    float now = 0;
    // The drag's own frames count as scene time: now is set six frames past t, so with frames of
    // 1/60 s the second wait is 4.0 - 1.1 = 2.9 s.
    for (float t : {1.0f, 4.0f, 5.7f}) {
        advance(t - now);
        now = t + 6 * kit::kFrame;
        road.drag(center(slice(0)), center(slice(0)) + Vec2{0, 150}, 4);
        EXPECT_EQ(slice(0)->p(), home) << t;
        // _cookiesLock bars the slices as a group, while _isLock belongs to one slice and is set
        // by a drag that was accepted. It has to stay false here, which shows the drag was refused
        // and not taken as a miss.
        EXPECT_FALSE(slice(0)->_isLock);
    }
    EXPECT_TRUE(main->_cookiesLock);
    ASSERT_TRUE(until([&] { return main->stage() == Stage::Zoom; }, 6));
    road.drag(center(slice(0)), center(slice(0)) + Vec2{0, 150}, 4);
    EXPECT_FALSE(slice(0)->_isLock);
    ASSERT_TRUE(until([&] { return !main->_cookiesLock; }, 1));
    EXPECT_EQ(main->stage(), Stage::Feeding);
}

TEST_F(Oven, TheBakeTakesFiveSecondsAndAHalfAndTheRoomStartsItsMusic) {
    enter();
    // Brackets the end of the bake: the oven is still there after 5.55 s and gone after 5.65 s,
    // not counting the one step in enter().
    advance(0.5f + 5.1f - 0.05f);
    EXPECT_TRUE(BakeRoad::live(main->_oven));
    advance(0.1f);
    EXPECT_FALSE(BakeRoad::live(main->_oven));
    EXPECT_EQ(main->stage(), Stage::Room);
    EXPECT_EQ(heard("bgm23708"), 1);
    EXPECT_EQ(heard("sfx23723044"), 3);  // the three lamps
}

TEST_F(Oven, AMissIsRetakenAfterTheJumpHomeAndTheHandComesTwoSecondsLaterButNeverAfterFour) {
    enter();
    ASSERT_TRUE(until([&] { return !main->_cookiesLock; }, 14));
    auto* s = slice(1);
    road.drag(center(s), center(s) + Vec2{-200, 0}, 4);  // not the mouth
    EXPECT_TRUE(s->_isLock);
    // The slice is still locked 0.6 s after the drag and free 0.05 s later, so a changed jump time
    // fails on one side or the other.
    advance(0.6f);
    EXPECT_TRUE(s->_isLock);
    advance(0.05f);
    EXPECT_FALSE(s->_isLock);
    EXPECT_FALSE(handShown());
    advance(2.0f);
    EXPECT_TRUE(handShown());
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(until([&] { return slice(i) && !slice(i)->_isLock; }, 3)) << i;
        feed(i);
        EXPECT_TRUE(slice(i)->_haddetect);
        EXPECT_FALSE(handShown());
        advance(1.2f);
    }
    EXPECT_TRUE(main->isFinish());
    // Twice the two-second wait for the hand, so a hint left pending by the last slice would show
    // by now.
    advance(4);
    EXPECT_FALSE(handShown());
}

TEST_F(Oven, MouthEffectsAlternateAndEachIsCutByTheNextSwallowAndTheEndComesOnce) {
    enter();
    ASSERT_TRUE(until([&] { return !main->_cookiesLock; }, 14));
    const char* expected[] = {"sfx23730040", "sfx23730039", "sfx23730040", "sfx23730039"};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(until([&] { return pobo()->currentClip() == "fpb_zz2" || pobo()->currentClip() == "fpb_zz1"; }, 3));
        // Read before the feed, because the check after it asks about this sound and not about a
        // later one held in _effect.
        const auto effect = pobo()->_effect;
        EXPECT_EQ(eng::Mixer::get().clipName(effect), expected[i]);
        feed(i);
        advance(0.35f);  // the jump into the mouth
        EXPECT_FALSE(eng::Mixer::get().isPlaying(effect));
        EXPECT_EQ(pobo()->_swallowCount, static_cast<int>(i + 1));
    }
    ASSERT_TRUE(until([&] { return pobo()->_eatFinish; }, 2));
    EXPECT_EQ(heard("sfx23730043"), 1);
    // Counted before the wait, so that calls made on the way to the select scene show up as
    // growth.
    const size_t before = dv::NV::calls().size();
    ASSERT_TRUE(until([&] { return BakeRoad::running() == "select"; }, 12));
    EXPECT_EQ(heard("sfx23730043"), 1);
    EXPECT_EQ(heard("bgm23710"), 1);
    // The banner test answered false on this desktop: the banner comes back at the zoom back.
    EXPECT_GT(dv::NV::calls().size(), before);
    EXPECT_EQ(dv::NV::calls().back(), "addAd");
    const auto* entry = host::game().lastEntry();
    EXPECT_EQ(entry->name, "select");
    EXPECT_EQ(entry->params, (dv::Params{.id = 8}));
    EXPECT_EQ(entry->transition, "fade");
    EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
}

TEST_F(Oven, WhenTheBannerMayStayNoAddAdFollowsTheZoomBack) {
    // Set before enter(), so that the scene is built with this platform.
    host::settings().PLATFORM = "ipad";
    enter();
    ASSERT_TRUE(until([&] { return !main->_cookiesLock; }, 14));
    EXPECT_TRUE(main->_hadAd);
    // Drops the calls made while the scene opened; the empty list at the end then covers
    // everything from the first feed to the select scene, not just addAd.
    dv::NV::clear();
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(until([&] { return slice(i) && !slice(i)->_isLock; }, 3));
        feed(i);
        advance(1.2f);
    }
    ASSERT_TRUE(until([&] { return BakeRoad::running() == "select"; }, 14));
    EXPECT_TRUE(dv::NV::calls().empty());
}

}  // namespace
