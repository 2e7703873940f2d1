/*
 * Checks a hanging confirm button on the simulated clock: it swings in, rests with a wobble,
 * pulses its icon, and flies up again after a leave or a tap. The fixture puts the button on a
 * layer of a running scene and swaps its step for a counter, so a test can tell when and how often
 * the step ran. A test then enters the button, advances past the swing, and reads angle, position,
 * scale and touch binding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/common/bar/OkBtnBase.h"
#include "framework/Framework.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace {

using common::OkBtnBase;

class OkBtn : public kit::Fixture {
protected:
    // Attaches the button and runs one frame before returning it, so that callers can read its
    // icon and touch node at once. The button is still out at this point: entering is left to the
    // test.
    std::shared_ptr<OkBtnBase> make(common::OkBtnParams p = {}) {
        auto scene = std::make_shared<dv::Scene>();
        eng::Director::get().runWithScene(scene);
        auto layer = dv::Layer::create();
        layer->to(scene);
        auto ok = OkBtnBase::create(p);
        ok->to(layer, 999);
        ok->btnEven = [this] { ++steps_; };
        step();
        return ok;
    }
    // Swung in and resting (wobbling).
    std::shared_ptr<OkBtnBase> makeIn() {
        // The fixed hanging point gives the tests a known resting height of 760, whatever the
        // screen offsets are. The 0.6 s lies after the swing and well before the pulse starts.
        auto ok = make({.pos = eng::Vec2{600, 760}});
        ok->enter();
        advance(0.6f);
        return ok;
    }
    // True from the moment the pulse is scheduled, so also during its 4 s wait while the icon
    // still stands at its old scale.
    static bool pulsing(const OkBtnBase& ok) { return ok._guide.isRunning(); }
    int steps_ = 0;
};

TEST_F(OkBtn, TheHangingPointDefaultsByTheScreenOffsets) {
    struct Row {
        float x, y;
        eng::Vec2 pos;
    };
    // The X offset counts twice and the Y offset once: 60 moves x from 650 to 770, while 40 moves
    // y from 780 to 820.
    for (Row r : {Row{0, 0, {650, 780}}, Row{60, 0, {770, 780}}, Row{0, 40, {650, 820}}}) {
        host::settings().X_OFFSET = r.x;
        host::settings().Y_OFFSET = r.y;
        auto ok = make();
        EXPECT_EQ(ok->_pos, r.pos);
        EXPECT_EQ(ok->p(), r.pos);
        EXPECT_FLOAT_EQ(ok->rotate(), -90);
        EXPECT_FLOAT_EQ(ok->scale(), 0.9f);
        EXPECT_TRUE(ok->isTouchBound());
    }
    // The settings outlive the button, so the changed offsets are put back for whatever runs next.
    host::settings() = host::defaults();
}

TEST_F(OkBtn, EnterSwingsDownThenWobblesAndPulsesTwoSecondsLater) {
    auto ok = make();
    ok->enter();
    EXPECT_TRUE(ok->_enter);
    EXPECT_FALSE(ok->isTouchBound());
    advance(0.25f);
    EXPECT_GT(ok->rotate(), -90);
    EXPECT_FALSE(ok->isTouchBound());
    advance(0.3f);
    EXPECT_TRUE(ok->isTouchBound());
    EXPECT_LE(std::abs(ok->rotate()), 1.0f);
    float before = ok->rotate();
    advance(0.25f);
    EXPECT_NE(ok->rotate(), before);  // the wobble
    EXPECT_LE(std::abs(ok->rotate()), 1.0f);
    advance(1.7f);  // 2.5 s: 2 s after the swing
    EXPECT_TRUE(pulsing(*ok));
    // The pulse waits 4 s, then twice to 1.2 times the button's scale and back.
    advance(3.9f);
    EXPECT_FLOAT_EQ(ok->_icon->scale(), 1);
    advance(0.3f);
    // The peak is 0.9 * 1.2 = 1.08, read 6.7 s after the entry; the tolerance allows for the frame
    // in which it is sampled.
    EXPECT_NEAR(ok->_icon->scale(), 0.9f * 1.2f, 0.02f);
    advance(0.5f);
    // The icon stood at 1 before the pulse but comes to rest at 0.9, because the pulse returns to
    // the button's own scale.
    EXPECT_FLOAT_EQ(ok->_icon->scale(), 0.9f);
}

TEST_F(OkBtn, EnterWhileInOrLeavingChangesNothing) {
    auto ok = makeIn();
    ok->enter();
    EXPECT_LE(std::abs(ok->rotate()), 1.0f);  // not turned back to -90
    EXPECT_TRUE(ok->isTouchBound());

    ok->leave();
    advance(0.2f);
    eng::Vec2 flying = ok->p();
    // An entry during the fly-out is dropped, not queued: the leave flag stays set and the button
    // keeps rising.
    ok->enter();
    EXPECT_TRUE(ok->_leave);
    EXPECT_FALSE(ok->isTouchBound());
    advance(0.1f);
    EXPECT_GT(ok->py(), flying.y);  // still flying up
    EXPECT_EQ(steps_, 1);
}

TEST_F(OkBtn, LeaveRunsTheOwnersStepBeforeTheFlyOutEnds) {
    auto ok = makeIn();
    ok->leave();
    // The step runs inside leave() itself, before any time passes, while the flags are cleared
    // only once the fly-out has ended.
    EXPECT_EQ(steps_, 1);
    EXPECT_TRUE(ok->_leave);
    EXPECT_FALSE(ok->isTouchBound());
    float angle = ok->rotate();
    advance(0.25f);
    EXPECT_NE(ok->rotate(), angle);  // the wobble runs on during the fly-out
    advance(0.3f);
    EXPECT_FALSE(ok->_enter);
    EXPECT_FALSE(ok->_leave);
    EXPECT_FLOAT_EQ(ok->px(), 600);
    EXPECT_FLOAT_EQ(ok->py(), dv::V::h() + ok->ch() + 100);
    // In again from the hanging point.
    ok->enter();
    // enter() puts the sign back at its hanging point and angle at once, without waiting for a
    // frame; otherwise the swing would start from above the screen.
    EXPECT_EQ(ok->p(), (eng::Vec2{600, 760}));
    EXPECT_FLOAT_EQ(ok->rotate(), -90);
    advance(0.6f);
    EXPECT_TRUE(ok->isTouchBound());
}

TEST_F(OkBtn, LeaveOnAButtonThatIsOutOnlyStopsThePulse) {
    auto ok = make();
    // Starts the pulse without an entry, so that leave() has something to stop although the button
    // is not in.
    ok->openGuide();
    ok->leave();
    EXPECT_FALSE(pulsing(*ok));
    EXPECT_EQ(steps_, 0);
    EXPECT_FALSE(ok->_leave);
    // The default step only writes its line.
    auto plain = OkBtnBase::create();
    plain->to(ok->getParent());
    step();
    plain->enter();
    advance(0.6f);
    plain->leave();
    EXPECT_EQ(countLog("ok按钮未重写"), 1);
}

TEST_F(OkBtn, ALeaveDuringTheSwingKeepsTheButtonOut) {
    auto ok = make();
    ok->enter();
    advance(0.2f);
    ok->leave();
    EXPECT_EQ(steps_, 1);
    // 0.7 s after the entry, so a swing end that was still pending would have bound the touch
    // again by now.
    advance(0.5f);  // the swing's end has passed
    EXPECT_FALSE(ok->isTouchBound());
    EXPECT_FALSE(ok->_enter);
    advance(3);  // past the time of the pulse
    EXPECT_FALSE(pulsing(*ok));
    EXPECT_FLOAT_EQ(ok->_icon->scale(), 1);
    EXPECT_EQ(ok->numberOfRunningActions(), 1u);  // the wobble, as after any leave

    // The next entry works as from out, with a single pulse.
    ok->enter();
    advance(0.6f);
    EXPECT_TRUE(ok->isTouchBound());
    advance(2);
    EXPECT_TRUE(pulsing(*ok));
    // A pulse start left over from the interrupted entry would show here as a second action on the
    // icon.
    EXPECT_EQ(ok->_icon->numberOfRunningActions(), 1u);
}

TEST_F(OkBtn, ATapOnTheIconDipsTheSignThenSendsItUpAndRunsTheStep) {
    auto ok = makeIn();
    ASSERT_TRUE(ok->button);
    // The node that takes the touch is fully transparent; the visible icon is a separate node.
    EXPECT_EQ(ok->button->getOpacity(), 0);
    const eng::Vec2 at = center(ok->button.get());
    down(0, at);
    step();
    advance(0.1f);
    EXPECT_FALSE(pulsing(*ok));
    EXPECT_NEAR(ok->py(), 760 - 40, 0.5f);  // dipped and squeezed, no wobble
    EXPECT_FLOAT_EQ(ok->getScaleY(), 1.05f);
    // The press only dips the sign to 720; the step waits for the release on the icon.
    EXPECT_EQ(steps_, 0);
    up(0, at);
    step();
    EXPECT_EQ(steps_, 1);
    EXPECT_TRUE(ok->_leave);
    advance(0.6f);
    EXPECT_FALSE(ok->_enter);
}

TEST_F(OkBtn, APressReleasedOffTheIconOrMadeWhileUnboundDoesNotLeave) {
    auto ok = makeIn();
    const eng::Vec2 at = center(ok->button.get());
    drag(at, at + eng::Vec2{0, -300}, 5);
    advance(1);
    EXPECT_EQ(steps_, 0);
    EXPECT_NEAR(ok->py(), 760 - 40, 0.5f);  // left dipped
    // A release off the icon does not undo the dip, and the wobble that the press stopped does not
    // start again.
    EXPECT_EQ(ok->numberOfRunningActions(), 0u);

    // While the sign is unbound its icon takes taps that do nothing.
    ok->unbindTouch();
    tap(center(ok->button.get()));
    EXPECT_EQ(steps_, 0);
    ok->bindTouch();
    // The centre is worked out anew for each tap, since the sign now hangs 40 lower than when `at`
    // was taken.
    tap(center(ok->button.get()));
    EXPECT_EQ(steps_, 1);
}

TEST_F(OkBtn, EnterKeepingItLockedSwingsInButTakesNoTapUntilTheOwnerBindsIt) {
    auto ok = make({.pos = eng::Vec2{600, 760}});
    // With true the swing, wobble and pulse run as usual, but the end of the swing does not bind
    // the touch.
    ok->enter(true);
    advance(0.6f);
    EXPECT_NEAR(ok->rotate(), 0, 1.01f);  // in, wobbling
    EXPECT_GT(ok->numberOfRunningActions(), 0u);
    EXPECT_FALSE(ok->isTouchBound());
    tap(center(ok->button.get()));
    advance(0.2f);
    EXPECT_EQ(steps_, 0);
    EXPECT_FALSE(ok->_leave);
    advance(2);
    EXPECT_TRUE(pulsing(*ok));  // the icon pulses as after a plain enter

    ok->bindTouch();
    tap(center(ok->button.get()));
    EXPECT_EQ(steps_, 1);
    EXPECT_TRUE(ok->_leave);
}

}  // namespace
