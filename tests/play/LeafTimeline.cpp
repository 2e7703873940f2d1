// The leaf handicraft's script, checked on the road the end-to-end test takes (LeafRoad.h):
// the sounds, clips and entries of the four scene visits with their times from what starts
// them, to one frame, and the places and z orders of the leaves, the basket, the popup, the
// bars, the rattans, the band and the heroine at each stage. Each track is one strand of the
// script; its first row is its anchor. Voices have the lengths the flow falls back to.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "app/manualcollect/layer/MainLayer.h"
#include "app/manualcollect/node/Leaf.h"
#include "app/manualheadwear/layer/MainLayer.h"
#include "app/manualheadwear/node/Rattan.h"
#include "app/manualheadwear/node/Twinerattan.h"
#include "app/manualskirt/layer/MainLayer.h"
#include "app/manualskirt/node/Frame.h"
#include "app/manualskirt/node/Frampobo.h"
#include "app/manualskirt/node/Pobo.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "host/Settings.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Timeline.h"
#include "tests/play/LeafRoad.h"
#include "tests/play/TimelineStages.h"

namespace {

using leafroad::Road;
using kit::Script;

// Read at each call and not kept in a constant, because the second run changes the window in the
// test body. A place worked out at static initialisation would keep the old offset.
float X() { return host::settings().X_OFFSET; }
// The main layer of the scene that runs, or comes in during a fade, when it is `name`.
template <class T>
T* active(const std::string& name) {
    // The active scene, where LeafRoad.h's `layer` takes the running one, so a mark can fire on a
    // layer that is still fading in. The name is compared first; "manualskirt" is visited twice
    // under one name, so callers tell the visits apart by `_stage`.
    auto* scene = eng::Director::get().getActiveScene();
    if (!scene || scene->getName() != name) return nullptr;
    for (auto& c : scene->getChildren())
        if (auto* m = dynamic_cast<T*>(c.get())) return m;
    // Null when another scene is active or it holds no such layer. The conditions below are asked
    // during the whole play, so each tests this pointer before using it.
    return nullptr;
}
float Y() { return host::settings().Y_OFFSET; }

// ---- "manualcollect" ---------------------------------------------------------------------------
// One fallen leaf dragged into the basket: picked up, the jump at the release, the landing.
void putIn(Script& s) {
    // Both landing sounds are timed from the release and not from each other: 0.3 s after the
    // finger lifts, whatever the drag took.
    s.insert(s.end(), {{"mark touch"}, {"sound sfx23721001", "mark touch", 0}, {"mark release"}, {"sound sfx23720003", "mark release", 0},
                       {"sound sfx23721003", "mark release", 0.3}, {"sound sfx23720018", "mark release", 0.3}});
}
Script collectScript() {
    // The mark's name must match the one registered in `stages()`: "startPlay" there is "mark
    // startPlay" here. The same holds for "skirt", "band" and "finale".
    Script s = {{"mark startPlay"}, {"sound sfx23721002", "mark startPlay", 0}, {"sound bgm23705", "mark startPlay", 0}};
    putIn(s);  // the guided leaf
    // The butterfly takes the tap without claiming it; its withered leaf is shaken out.
    s.insert(s.end(), {{"sound v237152"}, {"sound sfx23721008", "sound v237152", 0},
                       {"mark touch"}, {"sound sfx23721001", "mark touch", 0}, {"mark release"},
                       {"sound v237150", "mark release", 0}, {"sound sfx23721004", "mark release", 0}});
    // The guided leaf was the first of the five, so four drops remain. The withered leaf is not
    // one of them: its release has its own two sounds and no landing pair.
    for (int n = 2; n <= 5; ++n) putIn(s);
    // Both rows count from the landing of the fifth leaf. The entry is 0.5 s pause + 0.5 + 0.1 + 2
    // = 3.1 s after it, so 3.4 s after the release, inside the 6 s the road waits for the skirt
    // scene.
    s.insert(s.end(), {{"sound sfx23720002", "sound sfx23721003", 0.5},        // 0.5 s pause: the veil
                       {"entry manualskirt", "sound sfx23721003", 3.1}});  // 0.5 jump, 0.1 dip, 2 s
    return s;
}

// ---- "manualskirt", first visit ------------------------------------------------------------------
const std::string kTalk1 = "clip syfpb/syz_sh1_1|syfpb/syz_sh2_1|syfpb/syz_sh3_1";
// `kTalk1` has to stay defined above this: globals of one file are initialised in the order they
// stand, and this list copies the string. The popup's 5.0 s is the length given to v237153 in
// `voices_`, so the two change together.
const Script kWalkIn = {
    {"mark skirt"},
    {"clip syfpb/syspb_pao", "mark skirt", 0},
    {"sound sfx23730001", "mark skirt", 0.5},
    {"clip syfpb/syspb_pao1"},                           // after the first clip's length
    {"sound sfx23720004", "clip syfpb/syspb_pao1", 0},
    {"sound sfx23720004", "clip syfpb/syspb_pao1", 0.5},
    {"sound sfx23730002", "clip syfpb/syspb_pao1", 0.5},
    {"sound sfx23720004", "clip syfpb/syspb_pao1", 1.0},
    {"sound sfx23720004", "clip syfpb/syspb_pao1", 1.5},
    {"sound sfx23720004", "clip syfpb/syspb_pao1", 2.0},
    {"sound v237153"},                                   // on arrival
    {kTalk1, "sound v237153", 0},
    {"sound sfx23720005", "sound v237153", 5.0},               // the talk for the voice's length: the popup
    {"sound sfx23720009"}, {"sound sfx23720009"}, {"sound sfx23720009"},  // the bar is in: each row blinks
    {"sound sfx23720009", "sound sfx23720009", 1.0}, {"sound sfx23720009"}, {"sound sfx23720009"},  // again 1 s on
};
// A leaf or flower of the bar dropped on its target: picked, the cue at the release, the landing.
void drop(Script& s, const char* pick, const char* cue, const std::vector<std::string>& landing) {
    // `cue` belongs to the moment of release and differs by row or flower; `pick` belongs to the
    // touch. The road's drag takes several frames between them, so the release is a fresh base
    // without a time of its own.
    s.insert(s.end(), {{"mark touch"}, {pick, "mark touch", 0}, {"mark release"}, {cue, "mark release", 0}});
    // Several landing sounds share one moment, 0.35 s after the release, so each gets a row with
    // the same base and time.
    for (size_t i = 0; i < landing.size(); ++i)
        s.push_back({landing[i], "mark release", 0.35});
}
Script skirtScript(bool tick) {
    // This sound is also the popup row of `kWalkIn`. The two tracks meet here, so the walk-in's
    // times are not repeated.
    Script s = {{"sound sfx23720005"}};
    drop(s, "sound sfx23721009", "sound sfx23721010", {"sound sfx23720016"});  // rows 1, 2, 3: their cues
    drop(s, "sound sfx23721009", "sound sfx23721011", {"sound sfx23720016"});
    drop(s, "sound sfx23721009", "sound sfx23721012", {"sound sfx23720016"});
    s.insert(s.end(), {{"sound v237154"}, {"sound sfx23720009", "sound v237154", 0}});  // the flower bar
    // Flowers of kinds 1, 2, 3, 1, 2: each kind's second drop takes the other pair.
    drop(s, "sound sfx23721014", "sound sfx23721029", {"sound sfx23721015", "sound sfx23720016"});
    drop(s, "sound sfx23721014", "sound sfx23721029", {"sound sfx23721015", "sound sfx23720016"});
    // The road picks flower kinds by 1 + (s - 1) % 3. With the tick it stops after kinds 1 and 2,
    // both first drops, so the second pair of sounds (sfx23721129, sfx23721115) is expected just
    // in the other ending.
    if (tick) {
        s.insert(s.end(), {{"mark touch"}, {"sound 17901001", "mark touch", 0}, {"mark release"}, {"sound sfx23720017", "mark release", 0}});
    } else {
        // The third flower is kind 3, still a first drop, so it keeps the first pair. The fourth
        // and fifth are kinds 1 and 2 again and take the second pair.
        drop(s, "sound sfx23721014", "sound sfx23721029", {"sound sfx23721015", "sound sfx23720016"});
        drop(s, "sound sfx23721014", "sound sfx23721129", {"sound sfx23721115", "sound sfx23720016"});
        drop(s, "sound sfx23721014", "sound sfx23721129", {"sound sfx23721115", "sound sfx23720016"});
        s.push_back({"sound sfx23720017", "sound sfx23721115", 0});  // the fifth spot finishes at once
    }
    // From here both endings run alike. The second voice starts 2 + 0.2 = 2.2 s after the first
    // and lasts 3 s in `voices_`, which puts the hat hint at 5.2 s. The entry comes at 5.2 + 2.3 =
    // 7.5 s after v237155.
    s.insert(s.end(), {
        {"sound sfx23720006"},                           // the bar has left; 1.05 s after the photo
        {"sound sfx23721018", "sound sfx23720006", 0.4},       // the popup gone: her feedback
        {"sound sfx23730003", "sound sfx23720006", 0.4},
        {"clip syfpb/syz_fk1_1|syfpb/syz_fk2_1", "sound sfx23720006", 0.4},
        {"sound v237155"},                               // after the feedback clip's length
        {"clip syfpb/syz_sh2_1", "sound v237155", 0},
        {"sound v237156", "sound v237155", 2.2},               // 2 s + 0.2 s
        {"sound sfx23721019", "sound v237155", 5.2},           // the talk ends: the hat hint
        {"clip syfpb/syz_sh2_3", "sound v237155", 5.2},
        {"entry manualheadwear", "sound sfx23721019", 2.3},  // 1 s, then the iris's 1.3 s
    });
    return s;
}

// ---- "manualheadwear" ----------------------------------------------------------------------------
Script bandScript(bool tick) {
    // The two rattans give the same rows. The twine is timed from the second one's release:
    // landing at 0.2 s, then 0.1 s and 0.3 s, makes 0.6 s.
    Script s = {
        {"mark band"},
        {"sound sfx23721020", "mark band", 1.0},  // the plate, 1 s after the start
        {"sound v237185", "mark band", 1.0},
        {"mark touch"}, {"sound sfx23721021", "mark touch", 0}, {"mark release"},
        {"sound sfx23721022", "mark release", 0.2}, {"sound sfx23720018", "mark release", 0.2},
        {"mark touch"}, {"sound sfx23721021", "mark touch", 0}, {"mark release"},
        {"sound sfx23721022", "mark release", 0.2}, {"sound sfx23720018", "mark release", 0.2},
        {"sound sfx23721023", "mark release", 0.6},    // 0.1 s hop and 0.3 s squash: the twine
        {"sound sfx23720016", "mark release", 0.6},
        {"sound sfx23721028", "sound sfx23721023", 0.7},  // its seven frames: the plate leaves
    };
    // The same counts as in `Road::band`; a change to one needs the other, or the touches no
    // longer match the rows.
    const int leaves = tick ? 3 : 5;
    for (int i = 1; i <= leaves; ++i)
        s.insert(s.end(), {{"mark touch"}, {"sound sfx23721009", "mark touch", 0}, {"mark release"},
                           {"sound sfx23721025", "mark release", 0.25}, {"sound sfx23720016", "mark release", 0.25}});
    // The ending starts from what completes the band: the release on the tick button, or the
    // landing of the fifth leaf, which is itself 0.25 s after its release.
    const std::string from = tick ? "mark release" : "sound sfx23721025";
    // Has to be added before the closing rows, so that "mark release" there means the tap on the
    // tick and not the drop of the third leaf.
    if (tick) s.insert(s.end(), {{"mark touch"}, {"sound 17901001", "mark touch", 0}, {"mark release"}});
    // The bar's 0.3 s exit, the photo, 0.05 s, the 0.5 s zoom back; 0.5 s, the iris's 1.3 s.
    s.insert(s.end(), {{"sound sfx23720017", from, 0.85}, {"entry manualskirt", from, 2.65}});
    // The sums behind the last two rows: 0.3 + 0.05 + 0.5 = 0.85 s, and 0.85 + 0.5 + 1.3 = 2.65 s.
    // In the ending without the tick the entry is thus 0.25 + 2.65 = 2.9 s after the last release.
    return s;
}

// ---- "manualskirt" with {stage = 3} ---------------------------------------------------------------
const Script kFinale = {
    {"mark finale"},
    {"sound sfx23730004", "mark finale", 0.5},
    {"clip syfpb/syz_jili3_1", "mark finale", 0.5},
    {"sound v237157", "mark finale", 3.0},
    {"clip syfpb/syz_jili1_1", "mark finale", 3.0},
    {"clip syfpb/syz_jili1_3", "mark finale", 7.3},  // the voice's 4 s and 0.3 s
    {"entry select", "mark finale", 8.0},
};

// The parameter is true for the endings by the tick and false for those that fill every spot. Each
// value gets a fresh fixture, so the marks and window of one run are set up again for the other.
class LeafTimeline : public kit::DrawnSuite<kit::Fixture>, public ::testing::WithParamInterface<bool> {
protected:
    // The scripts have these lengths built in: 5 gives the popup at 5.0 s, 2 the second voice at
    // 2.2 s, 3 the hat hint at 5.2 s, and 4 the finale's last clip at 3.0 + 4 + 0.3 = 7.3 s.
    // Change a length and its times together.
    stages::Lengths voices_{{"v237153", 5}, {"v237155", 2}, {"v237156", 3}, {"v237157", 4}};

    // Registers the marks and place checks before the play; nothing is checked here yet. The
    // lambdas copy what they need, since they run after this function has returned, and they look
    // the layer up at each call because scenes come and go. Before `::` the name `stages` still
    // means the namespace, as that lookup passes over functions.
    static void stages(kit::Recorder& rec) {
        using manualcollect::Leaf;
        auto collect = [] { return active<manualcollect::Main>("manualcollect"); };
        rec.when("startPlay", [=] { return collect() && collect()->stage() == manualcollect::Stage::BasketArriving; });
        stages::at(rec, "basket in", [=] { return collect() && collect()->stage() == manualcollect::Stage::FirstGuide; }, [=] {
            manualcollect::Main* m = collect();
            stages::expectPlace(m->_basket.get(), {156.7f + X(), 70}, 13, "the basket");
            // The centre of this zone is where the road lets go of the leaves (`zone` in `collect`
            // and `collectStep`). If it moves, those numbers move too.
            stages::expectPlace(m->_detectmask.get(), {156.9f + X(), 116}, 12, "the basket's drop zone");
            EXPECT_EQ(m->_detectmask->getContentSize(), (eng::Size{350, 250}));
            // Indexed by `_posid`, which counts from 1, and not by `_id`: a leaf with `_posid` 3
            // must be at (435.7 + X(), 136.1). Just x takes the offset.
            const std::array<eng::Vec2, 9> spots{{{201.5f, 304.7f}, {290.9f, 194.6f}, {435.7f, 136.1f},
                                                  {424.0f, 281.0f}, {599.4f, 310.2f}, {648.6f, 199.2f},
                                                  {613.3f, 77.0f}, {775.0f, 143.2f}, {802.6f, 271.4f}}};
            // Stops this check alone when the count is off; an ASSERT inside a lambda returns from
            // the lambda, and the play goes on.
            ASSERT_EQ(m->_allLeaf.size(), 9u);
            for (auto& w : m->_allLeaf) {
                auto leaf = w.lock();
                const eng::Vec2 spot = spots[static_cast<size_t>(leaf->_posid) - 1] + eng::Vec2{X(), 0};
                stages::expectPlace(leaf.get(), spot, 12, "leaf " + std::to_string(leaf->_id));
            }
        });
        stages::at(rec, "closing", [=] { return collect() && collect()->stage() == manualcollect::Stage::Closing; }, [=] {
            // Each leaf on its own slot in the basket, between the back and the rim.
            const std::array<eng::Vec2, 5> slots{
                {{142.1f, 72.3f}, {200.4f, 77.6f}, {110.6f, 69.4f}, {205.7f, 80.5f}, {162.8f, 71.8f}}};
            manualcollect::Main* m = collect();
            for (auto& w : m->_allLeaf) {
                auto leaf = w.lock();
                // The slot table has five entries, for ids 1 to 5. The butterfly is id 9 and would
                // index past its end.
                if (leaf->_id > 5) continue;
                EXPECT_EQ(leaf->getParent(), m->_basket.get());
                EXPECT_EQ(leaf->getLocalZOrder(), 8);
                // The leaf's position is in the basket's space once the basket is its parent, so
                // it is turned into world space before it is compared. Leaf 3, for example, must
                // be at (110.6 + X(), 69.4).
                const eng::Vec2 at = m->_basket->convertToWorldSpace(leaf->getPosition());
                EXPECT_NEAR(at.x, slots[static_cast<size_t>(leaf->_id) - 1].x + X(), 0.5f) << leaf->_id;
                EXPECT_NEAR(at.y, slots[static_cast<size_t>(leaf->_id) - 1].y, 0.5f) << leaf->_id;
            }
        });
        auto skirt = [] { return active<manualskirt::Main>("manualskirt"); };
        // `_stage` is the visit (1 here, 3 in the finale), while `stage()` is the progress within
        // it. Without the test on 1 the finale's layer would meet this condition as well.
        rec.when("skirt", [=] { return skirt() && skirt()->_stage == 1; });
        stages::at(rec, "leaf bar", [=] { return skirt() && skirt()->stage() == manualskirt::Stage::Leaves; }, [=] {
            manualskirt::Main* m = skirt();
            stages::expectPlace(m->_pobo.get(), {dv::V::w_2(), 220}, 1, "the heroine");
            EXPECT_FLOAT_EQ(m->_pobo->getScaleX(), 1.5f);
            stages::expectPlace(m->_frame.get(), {dv::V::w_2() - 80, 234 + Y()}, 10, "the popup");
            EXPECT_FLOAT_EQ(m->_frame->getScaleX(), 1);
            // The figure breathes 2 points up and down.
            stages::expectPlace(m->_framePobo.get(), {292.3f, 218.5f}, std::nullopt, "the figure in the popup", 2.1f);
            stages::expectPlace(m->_framePobo->_skirt.get(), {464.3f, 305.3f}, std::nullopt, "the skirt");
            const float rows[] = {270.6f, 171.9f, 73.3f};
            for (size_t r = 0; r < 3; ++r)
                stages::expectPlace(m->_framePobo->_leafLines[r].get(), {300, rows[r]}, std::nullopt,
                                      "row " + std::to_string(r + 1));
            const eng::Vec2 spots[] = {{195.4f, 296.7f}, {303.1f, 289.2f}, {416.6f, 297.2f}, {436.3f, 133.8f},
                                       {172.0f, 137.6f}};
            for (size_t i = 0; i < 5; ++i)
                stages::expectPlace(m->_framePobo->_flowerLines[i].get(), spots[i], 2, "spot " + std::to_string(i + 1));
            // The base steps from 850 to 800 once X() reaches 60, then twice the offset is added:
            // 40 gives 850 + 80 = 930, and 85 gives 800 + 170 = 970.
            stages::expectPlace(m->_scrollview.get(), {(X() >= 60 ? 800 : 850) + 2 * X(), 230 + Y()}, 100, "the leaf bar");
            EXPECT_EQ(therma_z(m->mask()), 9);
        });
        // The same condition the road waits for before it taps, so the place is checked when the
        // button has come in and takes touches.
        stages::at(rec, "skirt tick", [=] { return skirt() && skirt()->_okBtn->_enter && skirt()->_okBtn->isTouchBound(); }, [=] {
            stages::expectPlace(skirt()->_okBtn.get(), {650 + 2 * X(), 780 + Y()}, 999, "the tick button");
        });
        auto band = [] { return active<manualheadwear::Main>("manualheadwear"); };
        rec.when("band", [=] { return band() != nullptr; });
        stages::at(rec, "rattans", [=] { return band() && band()->stage() == manualheadwear::Stage::Rattans; }, [=] {
            manualheadwear::Main* m = band();
            stages::expectPlace(m->_emptyNode.get(), {0, 0}, 0, "the room");
            stages::expectPlace(m->_model.get(), {353 + X(), 215}, std::nullopt, "the head model");
            stages::expectPlace(m->_plate.get(), {747.1f + X(), 163.4f}, std::nullopt, "the plate");
            stages::expectPlace(m->_rattanmask.get(), {354.9f + X(), 343.3f}, 111, "the rattan drop zone");
            EXPECT_EQ(m->_rattanmask->getContentSize(), (eng::Size{400, 300}));
            auto r1 = m->_rattans[0].lock(), r2 = m->_rattans[1].lock();
            stages::expectPlace(r1.get(), {163, 178}, std::nullopt, "rattan 1 on the plate");
            stages::expectPlace(r2.get(), {163, 91}, std::nullopt, "rattan 2 on the plate");
            EXPECT_FLOAT_EQ(r2->getRotation(), 180);
        });
        stages::at(rec, "band leaves", [=] { return band() && band()->stage() == manualheadwear::Stage::Leaves; }, [=] {
            manualheadwear::Main* m = band();
            // While the room is zoomed its children keep their own coordinates, so the model, band
            // and spots need no factor of 1.3 in the numbers below.
            EXPECT_FLOAT_EQ(m->_emptyNode->getScaleX(), 1.3f);
            stages::expectPlace(m->_emptyNode.get(), {0, Y() - 200}, 0, "the zoomed room");
            stages::expectPlace(m->_scrollview.get(), {(X() >= 60 ? 800 : 850) + 2 * X(), 230 + Y()}, 100, "the leaf bar");
            stages::expectPlace(m->_twinerattan.get(), {165.2f, 293.8f}, std::nullopt, "the woven band");
            const eng::Vec2 spots[] = {{16.4f, 82.3f}, {103.8f, 72.1f}, {140.0f, 159.5f}, {237.7f, 136.2f},
                                       {316.9f, 81.7f}};
            for (size_t i = 0; i < 5; ++i)
                stages::expectPlace(m->_twinerattan->_rattanLines[i].get(), spots[i], std::nullopt,
                                      "band spot " + std::to_string(i + 1));
            auto r1 = m->_rattans[0].lock(), r2 = m->_rattans[1].lock();
            // The parent is checked first because the two places below are in its space; the same
            // numbers under the plate would mean another spot on the screen.
            EXPECT_EQ(r1->getParent(), m->_model.get());
            stages::expectPlace(r1.get(), {167.4f, 270.1f}, std::nullopt, "rattan 1 on the model");
            stages::expectPlace(r2.get(), {166.2f, 251.5f}, std::nullopt, "rattan 2 on the model");
            EXPECT_FLOAT_EQ(r2->getRotation(), 176);
        });
        // The Photo stage alone is too early, as the room is still at 1.3 when it begins. A scale
        // below 1.29 shows that the zoom back has started, and no running actions on the room or
        // the model show that both have come to rest. Without the scale test, a still moment
        // before the zoom would pass.
        stages::at(rec, "band photo", [=] { return band() && band()->stage() == manualheadwear::Stage::Photo &&
                                          band()->_emptyNode->getScaleX() < 1.29f &&
                                          band()->_emptyNode->numberOfRunningActions() == 0 &&
                                          band()->_model->numberOfRunningActions() == 0; }, [=] {
            manualheadwear::Main* m = band();
            EXPECT_FLOAT_EQ(m->_emptyNode->getScaleX(), 1);
            stages::expectPlace(m->_emptyNode.get(), {0, 0}, 0, "the room zoomed back");
            stages::expectPlace(m->_model.get(), {dv::V::w_2(), 215}, std::nullopt, "the model in the middle");
        });
        stages::at(rec, "finale", [=] { return skirt() && skirt()->_stage == 3; }, [=] {
            stages::expectPlace(skirt()->_pobo.get(), {dv::V::w_2(), 220}, 1, "the heroine in the finale");
        });
    }
    template <class T>
    static int therma_z(const std::weak_ptr<T>& w) {
        // An expired pointer gives a number that no expected z order uses, so the comparison fails
        // with a message instead of reading through null.
        auto p = w.lock();
        return p ? p->getLocalZOrder() : -12345;
    }
};

TEST_P(LeafTimeline, TheRoadFollowsTheScript) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    const bool tick = GetParam();
    // The second ending plays on a 16:9 window, where the places take X_OFFSET.
    if (!tick) {
        // Done before the recorder and the road exist, so every scene of this run is built for the
        // wide window. The assertion below makes sure that X() is well past 60, which puts the
        // bars on their 800 base.
        host::fitWindow(host::settings(), 1366, 768);
        host::apply(host::settings());
        ASSERT_GT(X(), 80);
    }
    // The marks have to be in place before the road starts, or the first touches and the
    // "startPlay" moment would go by unrecorded.
    kit::Recorder rec;
    stages::markTouches(rec);
    stages(rec);
    Road road;
    // One parameter drives both choices, so the skirt and the band end the same way in each run. A
    // play that stopped halfway would fail the scripts for no useful reason, so the test ends here
    // with the road's own message.
    ASSERT_TRUE(road.play({.skirtTick = tick, .bandTick = tick})) << road.failure;
    // A place check runs when its condition comes true. If it never did, its expectations would be
    // skipped in silence, so each mark has to be shown as reached.
    for (const char* m : {"basket in", "closing", "leaf bar", "rattans", "band leaves", "band photo", "finale"})
        EXPECT_TRUE(stages::reached(rec, m)) << m;
    // Required just for the ending that taps the button; the other fills the fifth spot and goes
    // on without it.
    if (tick) {
        EXPECT_TRUE(stages::reached(rec, "skirt tick"));
    }
    // Each strand is compared by itself and with EXPECT, so a shift in one scene is reported under
    // its name and the later scenes are still checked.
    EXPECT_TRUE(kit::follows(rec, collectScript())) << "collecting";
    EXPECT_TRUE(kit::follows(rec, kWalkIn)) << "the walk-in";
    EXPECT_TRUE(kit::follows(rec, skirtScript(tick))) << "the skirt";
    EXPECT_TRUE(kit::follows(rec, bandScript(tick))) << "the band";
    EXPECT_TRUE(kit::follows(rec, kFinale)) << "the finale";
}

// The names become part of the test's name, where googletest takes letters, digits and
// underscores, so the window ratio is spelled "4To3" and "16To9".
INSTANTIATE_TEST_SUITE_P(Endings, LeafTimeline, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "TicksAt4To3" : "AllSpotsAt16To9"; });

}  // namespace
