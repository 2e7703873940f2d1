/*
 * Drives the guidance helpers of `pm` on the stepped clock and judges them from outside: by node
 * scales, hand positions, running actions and the number of clips started in the mixer's history.
 * Times given to `until` are seconds since SetUp, and the clock only runs forward, so the checks
 * in a test must stay in time order. Pulses keep their state in a node's `_guideAction`, drag
 * hints in the layer's `hand` and in the table-wide `_handsound`; several tests check what a
 * second call or a stop does to those fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/common/PMethodKit.h"

using commontest::PMethodTest;
using eng::Vec2;

namespace {
constexpr const char* kCue = "23700001";
constexpr const char* kHint = "sfx23720001";
// One sixtieth of a second. The drag and swipe cycles last 2.9 s plus this much, while the tap
// cycle is a plain 1.9 s.
constexpr float kTick = 1.0f / 60;
}  // namespace

TEST_F(PMethodTest, OpenGuidePulsesOncePerCycleAndOnce) {
    auto node = sprite(layer.get(), {300, 300});
    node->scale(0.7f);
    pm.openGuide(node);
    // Had this call been accepted, the cue would be counted twice at 3 s and two actions would run
    // at the end.
    pm.openGuide(node);  // refused: the node already pulses
    until(2.95);
    EXPECT_EQ(started(kCue), 0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.7f);
    until(3.05);
    EXPECT_EQ(started(kCue), 1);
    until(3.2);
    EXPECT_NEAR(node->getScaleX(), 0.77f, 1e-3) << "the first swell peaks at 1.1 x the x scale";
    until(3.65);
    EXPECT_NEAR(node->getScaleX(), 0.7f, 1e-4);
    // The default wait is 3 s, so the cues fall at 3.0 and at 3.0 + 3.6 = 6.6 s; the two checks
    // stand 0.05 s on either side.
    until(6.55);
    EXPECT_EQ(started(kCue), 1);
    until(6.65);
    EXPECT_EQ(started(kCue), 2) << "a cycle lasts time + 0.6 s";
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(PMethodTest, SilentPulseStopsWhereItIs) {
    auto node = sprite(layer.get(), {300, 300});
    node->scale(2);
    pm.openGuide(node, 2.0f, 1.0f, false);
    // With a wait of 1 s the swell runs from 1.0 to its peak at 1.2 s, so 1.1 s is in mid-swell,
    // between 2.0 and 2.0 x 1.1 = 2.2.
    until(1.1);
    pm.stopGuide(node);
    float reached = node->getScaleX();
    EXPECT_GT(reached, 2.0f);
    EXPECT_LT(reached, 2.2f);
    until(5);
    EXPECT_FLOAT_EQ(node->getScaleX(), reached) << "left slightly enlarged";
    EXPECT_EQ(started(kCue), 0);
    EXPECT_FALSE(pm.of(node)._guideAction.has_value());

    // While the field is set a new pulse is refused, also once its action has gone.
    pm.openGuide(node, 1.0f, 1.0f);
    // Removes the action behind the helper's back, so `_guideAction` stays set; stopGuide is what
    // clears it.
    node->stopAllActions();
    pm.openGuide(node, 1.0f, 1.0f);
    // Three more seconds outlast the 1 s wait, so a pulse that was wrongly accepted would have
    // sounded its cue and would still be running.
    until(8);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(started(kCue), 0);

    pm.openGuide(nullptr);
    pm.stopGuide(nullptr);
    EXPECT_EQ(countLog("openGuide"), 1);
}

TEST_F(PMethodTest, OpenGuideItemsNeverRepeatsAnItem) {
    for (size_t count : {1u, 2u, 3u, 4u}) {
        auto items = std::make_shared<std::vector<std::shared_ptr<dv::Sprite>>>();
        for (size_t i = 0; i < count; ++i) items->push_back(sprite(layer.get(), {100.0f + 150 * i, 300}));
        double start = now();
        pm.openGuideItems(items);
        std::vector<size_t> order;
        for (int cycle = 0; cycle < 16; ++cycle) {
            // Peaks come at 3.2, 6.8, 10.4 s and so on after the start: 3 s of wait, 0.2 s of
            // swell, then one cycle of 3.6 s each time.
            until(start + 3.2 + 3.6 * cycle);  // every cycle's first peak
            std::vector<size_t> pulsing;
            for (size_t i = 0; i < count; ++i)
                if ((*items)[i]->getScaleX() > 1.05f) pulsing.push_back(i);
            ASSERT_EQ(pulsing.size(), 1u) << count << " items, cycle " << cycle;
            order.push_back(pulsing.front());
        }
        // A single item has to repeat, so the check for neighbours is skipped when the count is 1.
        for (size_t i = 1; i < order.size() && count > 1; ++i)
            EXPECT_NE(order[i], order[i - 1]) << count << " items, cycle " << i;
        EXPECT_EQ(std::set<size_t>(order.begin(), order.end()).size(), count) << "every item takes its turn";
        pm.stopGuideItems(items);
        int cues = started(kCue);
        // Eight seconds hold two full cycles of 3.6 s, so a chain that survived would add at least
        // two cues.
        until(now() + 8);
        EXPECT_EQ(started(kCue), cues) << "stopGuideItems ends the chain";
        for (auto& it : *items) it->removeFromParent();
        eng::Mixer::get().clearHistory();
    }
}

// The list is shared with the running chain, so a change made here between cycles is seen at the
// next pick. With no scale given, the scale of the first picked item serves all later cycles,
// whatever the others' own scales are.
TEST_F(PMethodTest, OpenGuideItemsKeepsTheFirstScaleAndReadsTheListAnew) {
    auto items = std::make_shared<std::vector<std::shared_ptr<dv::Sprite>>>();
    const float scales[] = {1.0f, 0.5f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        items->push_back(sprite(layer.get(), {100.0f + 200 * i, 300}));
        items->back()->scale(scales[i]);
    }
    pm.openGuideItems(items, std::nullopt, 1.0f);
    // The wait is 1 s here, so the first peak is at 1.2 s and the later ones follow every 1.6 s:
    // 2.8, 4.4 and so on.
    until(1.2);
    float first = 0;
    std::shared_ptr<dv::Sprite> picked;
    for (int i = 0; i < 3; ++i)
        if (pm.of((*items)[i])._guideAction) {
            picked = (*items)[i];
            first = scales[i];
        }
    ASSERT_TRUE(picked);
    EXPECT_NEAR(picked->getScaleX(), 1.1f * first, 1e-3);
    // Take out one item that does not pulse now: it is never drawn again.
    auto out = picked == (*items)[0] ? (*items)[1] : (*items)[0];
    std::erase(*items, out);
    const float outScale = out->getScaleX();
    for (int cycle = 1; cycle < 12; ++cycle) {
        until(1.2 + 1.6 * cycle);
        for (auto& it : *items) {
            if (it->getScaleX() > 1.05f * first && it->getScaleX() < 1.15f * first) {
                EXPECT_NEAR(it->getScaleX(), 1.1f * first, 1e-3) << "every cycle pulses around the first scale";
            }
        }
        EXPECT_FLOAT_EQ(out->getScaleX(), outScale) << "cycle " << cycle;
    }
    // A destroyed item ends the chain when it is picked.
    for (auto& it : *items) it->removeFromParent();
    int cues = started(kCue);
    // Five seconds cover three cycles of 1.6 s, so the chain would have come to a destroyed item
    // and beyond it.
    until(now() + 5);
    EXPECT_EQ(started(kCue), cues);
    auto empty = std::make_shared<std::vector<eng::Node*>>();
    pm.openGuideItems(empty);  // nothing at all
}

TEST_F(PMethodTest, ASecondOpenGuideItemsReplacesTheFirstChain) {
    // Second starts at the first chain's wait, mid-swell, and right after it moved on.
    for (double second : {1.0, 3.25, 3.7}) {
        SCOPED_TRACE(second);
        auto items = std::make_shared<std::vector<std::shared_ptr<dv::Sprite>>>();
        for (int i = 0; i < 3; ++i) items->push_back(sprite(layer.get(), {150.0f + 250 * i, 300}));
        const double start = now();
        pm.openGuideItems(items, 1.0f);
        until(start + second);
        pm.openGuideItems(items, 1.0f);
        // Without this reset an item cut off in mid-swell would stay above 1.001 and be counted as
        // a second pulsing item below.
        for (auto& it : *items) it->scale(1);  // a swell cut short stays where it was
        const int cues = started(kCue);
        const double restart = now();
        // One chain: one item off its rest at any frame, one cue per cycle of 3.6 s.
        while (now() < restart + 18) {
            step();
            int off = 0;
            for (auto& it : *items) off += it->getScaleX() > 1.001f ? 1 : 0;
            ASSERT_LE(off, 1) << "at " << now() - restart << " s";
        }
        // Cues fall 3.0, 6.6, 10.2, 13.8 and 17.4 s after the restart, and the sixth would come at
        // 21 s. The count also catches two chains that happen to pulse the same item, which the
        // check per frame lets through.
        EXPECT_EQ(started(kCue) - cues, 5);

        pm.stopGuideItems(items);
        for (auto& it : *items) it->scale(1);
        const int stopped = started(kCue);
        until(now() + 10);
        for (auto& it : *items) {
            EXPECT_FLOAT_EQ(it->getScaleX(), 1) << "no pulse left after stopGuideItems";
            EXPECT_FALSE(pm.of(it)._guideAction);
        }
        EXPECT_EQ(started(kCue), stopped);
        for (auto& it : *items) it->removeFromParent();
        eng::Mixer::get().clearHistory();
    }
}

TEST_F(PMethodTest, DragHintCycleAndOneHintSound) {
    auto node = sprite(layer.get(), {300, 300});
    auto first = pm.addHandMove(node, layer, 10, 20, {200, 0}, 0.5f);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->p(), (Vec2{310, 320}));
    EXPECT_EQ(first->z(), 6000);
    EXPECT_EQ(first->anchor(), (Vec2{0.1f, 0.8f}));
    EXPECT_FLOAT_EQ(first->getScaleX(), 1.2f);
    EXPECT_EQ(first->getParent(), layer.get());
    // Both hands press at the same moment, yet one sound is expected: the press that comes second
    // finds `_handsound` already set.
    auto second = pm.addHandMove(node, layer, 0, 0, {0, -150});
    EXPECT_EQ(pm.of(layer).hand.lock(), second) << "the layer points at the latest hand";

    until(0.25);
    EXPECT_EQ(started(kHint), 0);
    until(0.35);
    EXPECT_EQ(started(kHint), 1);
    EXPECT_NE(pm._handsound, 0u);
    until(2.0);
    // The press shifts the hand 10 points to the left before the slide, so x goes 310, 300, 500.
    EXPECT_NEAR(first->px(), 310 - 10 + 200, 0.5) << "pressed, then slid by the offset";
    until(2.2);
    EXPECT_FALSE(first->isVisible());
    // 2.9 s + 1/60 s + the 0.5 s pause: back at the start, hidden, waiting.
    until(2.9 + kTick + 0.45);
    EXPECT_FALSE(first->isVisible());
    EXPECT_NEAR(first->px(), 310, 1e-3);
    EXPECT_NEAR(first->py(), 320, 1e-3);
    EXPECT_FLOAT_EQ(first->getScaleX(), 1.2f);
    until(2.9 + kTick + 0.55);
    EXPECT_TRUE(first->isVisible());
    // The first hand has pressed several more times by now. Since `_handsound` stays set until
    // removeGuide clears it, none of those presses sounds.
    until(12);
    EXPECT_EQ(started(kHint), 1) << "one hint sound per guide";

    pm.removeGuide(layer);
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_FALSE(first->isDestroyed()) << "an unreferenced earlier hand runs on";
    EXPECT_TRUE(pm.of(layer).hand.expired());
    EXPECT_EQ(pm._handsound, 0u);
}

TEST_F(PMethodTest, RemoveGuideOnAnyLayerStopsTheHeldSound) {
    auto other = dv::Layer::create();
    other->to(scene.get());
    auto node = sprite(layer.get(), {300, 300});
    auto hand = pm.addHandMove(node, layer, 0, 0, {100, 0});
    until(0.4);
    dv::SoundHandle held = pm._handsound;
    ASSERT_TRUE(eng::Mixer::get().isPlaying(held));
    // The sound handle belongs to the table and not to a layer, so a layer without any hand still
    // stops it. The running hand then finds the field at 0 on its next press and starts the clip
    // again.
    pm.removeGuide(other);
    EXPECT_FALSE(eng::Mixer::get().isPlaying(held));
    EXPECT_EQ(pm._handsound, 0u);
    EXPECT_FALSE(hand->isDestroyed()) << "the hand is on the other layer";
    until(0.4 + 2.9 + kTick + 0.35);
    EXPECT_EQ(started(kHint), 2) << "the next press starts a new one";
    pm.removeGuide(nullptr);
    EXPECT_EQ(pm._handsound, 0u);
}

TEST_F(PMethodTest, DragOnceStopsTheHeldSoundBeforeTheNext) {
    auto node = sprite(layer.get(), {300, 300});
    pm.addHandMoveOnce(node, layer, 0, 0, {100, 0});
    until(0.4);
    dv::SoundHandle firstSound = pm._handsound;
    ASSERT_TRUE(eng::Mixer::get().isPlaying(firstSound));
    // Take the hand before the next call, which makes the layer's weak `hand` point at the new
    // one.
    auto firstHand = pm.of(layer).hand.lock();
    pm.addHandMoveOnce(node, layer, 0, 0, {100, 0});
    // The second hand was added at 0.4 s and presses 0.3 s later, at 0.7 s. Unlike the repeating
    // drag, this press stops the held sound and starts its own.
    until(0.75);
    EXPECT_FALSE(eng::Mixer::get().isPlaying(firstSound)) << "no hint sound left playing unheld";
    EXPECT_NE(pm._handsound, firstSound);
    EXPECT_TRUE(eng::Mixer::get().isPlaying(pm._handsound));
    EXPECT_EQ(started(kHint), 2);
    until(5);
    ASSERT_TRUE(firstHand);
    EXPECT_FALSE(firstHand->isVisible()) << "after its one cycle the hand waits hidden";
    EXPECT_FALSE(firstHand->isDestroyed());
    EXPECT_EQ(firstHand->numberOfRunningActions(), 0u);
    EXPECT_NEAR(firstHand->getPosition().x, 300, 1e-3);
}

TEST_F(PMethodTest, TapAndSwipeHints) {
    // One row per helper and light setting. `firstEffect` is the time from the call to the first
    // effect sound and `cycle` the time between two of them; leaving `light` empty gives the same
    // two pictures as switching it on.
    struct Case {
        bool swipe;
        std::optional<bool> light;
        const char* effect;
        double firstEffect, cycle;
        int lights;  // light pictures at z 5000 right after the press
    } cases[] = {
        {false, std::nullopt, "17901001", 0.8, 1.9, 2},
        {false, false, "17901001", 0.8, 1.9, 0},
        {true, std::nullopt, "23709023", 0.8, 2.9 + kTick, 2},
        {true, false, "23709023", 0.8, 2.9 + kTick, 0},
    };
    for (const auto& c : cases) {
        auto lay = dv::Layer::create();
        lay->to(scene.get());
        auto node = sprite(lay.get(), {400, 200});
        double start = now();
        if (c.swipe) pm.addHand(node, lay, 5, 5, c.light, true);
        else pm.addTouchHand(node, lay, 5, 5, c.light);
        auto hand = pm.of(lay).hand.lock();
        ASSERT_TRUE(hand);
        EXPECT_EQ(hand->getPosition(), (Vec2{405, 205}));
        node->setPosition(700, 700);  // a hint does not follow its node
        until(start + 0.35);
        int lights = 0;
        for (auto& child : lay->getChildren()) lights += child->getLocalZOrder() == 5000 ? 1 : 0;
        EXPECT_EQ(lights, c.lights) << c.effect;
        // The window of 0.03 s on each side is just under two frames of 1/60 s, so a cycle that is
        // two frames off fails.
        until(start + c.firstEffect - 0.03);
        EXPECT_EQ(started(c.effect), 0);
        until(start + c.firstEffect + 0.03);
        EXPECT_EQ(started(c.effect), 1);
        until(start + c.firstEffect + c.cycle - 0.03);
        EXPECT_EQ(started(c.effect), 1);
        until(start + c.firstEffect + c.cycle + 0.03);
        EXPECT_EQ(started(c.effect), 2) << c.effect << ": the cycle length";
        // This is just after the press of the third cycle. The press moves the hand by (-10, 10),
        // so (405, 205) becomes (395, 215), still counted from where the node stood at the call.
        until(start + 2 * c.cycle + 0.35);
        EXPECT_NEAR(hand->getPosition().x, 395, 1e-3) << "each cycle starts again at the old place";
        EXPECT_NEAR(hand->getPosition().y, 215, 1e-3);
        EXPECT_EQ(started(kHint), 0) << "taps and swipes leave the hint sound alone";
        pm.removeGuide(lay);
        lay->removeFromParent();
        // The clips are counted over the whole history, so the next row needs it empty to expect 0
        // before its first effect.
        eng::Mixer::get().clearHistory();
    }
}

TEST_F(PMethodTest, HintsWithoutNodeOrLayerDoNothing) {
    auto node = sprite(layer.get(), {300, 300});
    EXPECT_EQ(pm.addHandMove(nullptr, layer, 0, 0, {1, 1}), nullptr);
    EXPECT_EQ(pm.addHandMove(node, nullptr, 0, 0, {1, 1}), nullptr);
    pm.addTouchHand(nullptr, layer);
    pm.addHand(node, nullptr);
    pm.addHandMoveOnce(nullptr, nullptr, 0, 0, {});
    // A drag hint sounds 0.3 s after its call, so one second is enough for a hand made by mistake
    // to be heard.
    until(1);
    EXPECT_TRUE(pm.of(layer).hand.expired());
    EXPECT_EQ(started(kHint), 0);
}
