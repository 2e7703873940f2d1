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
#include "tests/kit/Kit.h"
#include "tests/play/LeafRoad.h"
#include "tests/play/Timeline.h"

namespace {

using leafroad::Road;
using timeline::Script;

float X() { return host::settings().X_OFFSET; }
// The main layer of the scene that runs, or comes in during a fade, when it is `name`.
template <class T>
T* active(const std::string& name) {
    auto* scene = eng::Director::get().getActiveScene();
    if (!scene || scene->getName() != name) return nullptr;
    for (auto& c : scene->getChildren())
        if (auto* m = dynamic_cast<T*>(c.get())) return m;
    return nullptr;
}
float Y() { return host::settings().Y_OFFSET; }

// ---- "manualcollect" ---------------------------------------------------------------------------
// One fallen leaf dragged into the basket: picked up, the jump at the release, the landing.
void putIn(Script& s, const std::string& n) {
    s.insert(s.end(), {{"touch"}, {"sfx23721001", "touch", 0}, {"release"}, {"sfx23720003", "release", 0},
                       {"sfx23721003@" + n, "release", 0.3}, {"sfx23720018", "release", 0.3}});
}
Script collectScript() {
    Script s = {{"mark:startPlay"}, {"sfx23721002", "mark:startPlay", 0}, {"bgm23705", "mark:startPlay", 0}};
    putIn(s, "1");  // the guided leaf
    // The butterfly takes the tap without claiming it; its withered leaf is shaken out.
    s.insert(s.end(), {{"v237152"}, {"sfx23721008", "v237152", 0},
                       {"touch"}, {"sfx23721001", "touch", 0}, {"release"},
                       {"v237150", "release", 0}, {"sfx23721004", "release", 0}});
    for (const char* n : {"2", "3", "4", "5"}) putIn(s, n);
    s.insert(s.end(), {{"sfx23720002", "sfx23721003@5", 0.5},        // 0.5 s pause: the veil
                       {"enter:manualskirt", "sfx23721003@5", 3.1}});  // 0.5 jump, 0.1 dip, 2 s
    return s;
}

// ---- "manualskirt", first visit ------------------------------------------------------------------
const std::string kTalk1 = "clip:syz_sh1_1|clip:syz_sh2_1|clip:syz_sh3_1";
const Script kWalkIn = {
    {"mark:skirt"},
    {"clip:syspb_pao", "mark:skirt", 0},
    {"sfx23730001", "mark:skirt", 0.5},
    {"clip:syspb_pao1"},                           // after the first clip's length
    {"sfx23720004", "clip:syspb_pao1", 0},
    {"sfx23720004", "clip:syspb_pao1", 0.5},
    {"sfx23730002", "clip:syspb_pao1", 0.5},
    {"sfx23720004", "clip:syspb_pao1", 1.0},
    {"sfx23720004", "clip:syspb_pao1", 1.5},
    {"sfx23720004", "clip:syspb_pao1", 2.0},
    {"v237153"},                                   // on arrival
    {kTalk1, "v237153", 0},
    {"sfx23720005", "v237153", 5.0},               // the talk for the voice's length: the popup
    {"sfx23720009@blink1"}, {"sfx23720009"}, {"sfx23720009"},  // the bar is in: each row blinks
    {"sfx23720009", "sfx23720009@blink1", 1.0}, {"sfx23720009", "sfx23720009@blink1", 1.0},
    {"sfx23720009", "sfx23720009@blink1", 1.0},
};
// A leaf or flower of the bar dropped on its target: picked, the cue at the release, the landing.
void drop(Script& s, const char* pick, const char* cue, std::vector<std::string> landing, const std::string& n = "") {
    s.insert(s.end(), {{"touch"}, {pick, "touch", 0}, {"release"}, {cue, "release", 0}});
    for (size_t i = 0; i < landing.size(); ++i)
        s.push_back({landing[i] + (i == 0 && !n.empty() ? "@" + n : ""), "release", 0.35});
}
Script skirtScript(bool tick) {
    Script s = {{"sfx23720005"}};
    drop(s, "sfx23721009", "sfx23721010", {"sfx23720016"});  // rows 1, 2, 3: their cues
    drop(s, "sfx23721009", "sfx23721011", {"sfx23720016"});
    drop(s, "sfx23721009", "sfx23721012", {"sfx23720016"});
    s.insert(s.end(), {{"v237154"}, {"sfx23720009@spots", "v237154", 0}});  // the flower bar
    // Flowers of kinds 1, 2, 3, 1, 2: each kind's second drop takes the other pair.
    drop(s, "sfx23721014", "sfx23721029", {"sfx23721015", "sfx23720016"});
    drop(s, "sfx23721014", "sfx23721029", {"sfx23721015", "sfx23720016"});
    if (tick) {
        s.insert(s.end(), {{"touch"}, {"17901001", "touch", 0}, {"release"}, {"sfx23720017", "release", 0}});
    } else {
        drop(s, "sfx23721014", "sfx23721029", {"sfx23721015", "sfx23720016"});
        drop(s, "sfx23721014", "sfx23721129", {"sfx23721115", "sfx23720016"});
        drop(s, "sfx23721014", "sfx23721129", {"sfx23721115", "sfx23720016"}, "5");
        s.push_back({"sfx23720017", "sfx23721115@5", 0});  // the fifth spot finishes at once
    }
    s.insert(s.end(), {
        {"sfx23720006"},                           // the bar has left; 1.05 s after the photo
        {"sfx23721018", "sfx23720006", 0.4},       // the popup gone: her feedback
        {"sfx23730003", "sfx23720006", 0.4},
        {"clip:syz_fk1_1|clip:syz_fk2_1", "sfx23720006", 0.4},
        {"v237155"},                               // after the feedback clip's length
        {"clip:syz_sh2_1", "v237155", 0},
        {"v237156", "v237155", 2.2},               // 2 s + 0.2 s
        {"sfx23721019", "v237155", 5.2},           // the talk ends: the hat hint
        {"clip:syz_sh2_3", "v237155", 5.2},
        {"enter:manualheadwear", "sfx23721019", 2.3},  // 1 s, then the iris's 1.3 s
    });
    return s;
}

// ---- "manualheadwear" ----------------------------------------------------------------------------
Script bandScript(bool tick) {
    Script s = {
        {"mark:band"},
        {"sfx23721020", "mark:band", 1.0},  // the plate, 1 s after the start
        {"v237185", "mark:band", 1.0},
        {"touch"}, {"sfx23721021", "touch", 0}, {"release"},
        {"sfx23721022", "release", 0.2}, {"sfx23720018", "release", 0.2},
        {"touch"}, {"sfx23721021", "touch", 0}, {"release"},
        {"sfx23721022", "release", 0.2}, {"sfx23720018", "release", 0.2},
        {"sfx23721023", "release", 0.6},    // 0.1 s hop and 0.3 s squash: the twine
        {"sfx23720016", "release", 0.6},
        {"sfx23721028", "sfx23721023", 0.7},  // its seven frames: the plate leaves
    };
    const int leaves = tick ? 3 : 5;
    for (int i = 1; i <= leaves; ++i)
        s.insert(s.end(), {{"touch"}, {"sfx23721009", "touch", 0}, {"release"},
                           {"sfx23721025@" + std::to_string(i), "release", 0.25}, {"sfx23720016", "release", 0.25}});
    const std::string from = tick ? "release" : "sfx23721025@5";
    if (tick) s.insert(s.end(), {{"touch"}, {"17901001", "touch", 0}, {"release"}});
    // The bar's 0.3 s exit, the photo, 0.05 s, the 0.5 s zoom back; 0.5 s, the iris's 1.3 s.
    s.insert(s.end(), {{"sfx23720017", from, 0.85}, {"enter:manualskirt", from, 2.65}});
    return s;
}

// ---- "manualskirt" with {stage = 3} ---------------------------------------------------------------
const Script kFinale = {
    {"mark:finale"},
    {"sfx23730004", "mark:finale", 0.5},
    {"clip:syz_jili3_1", "mark:finale", 0.5},
    {"v237157", "mark:finale", 3.0},
    {"clip:syz_jili1_1", "mark:finale", 3.0},
    {"clip:syz_jili1_3", "mark:finale", 7.3},  // the voice's 4 s and 0.3 s
    {"enter:select", "mark:finale", 8.0},
};

class LeafTimeline : public kit::Fixture, public ::testing::WithParamInterface<bool> {
protected:
    static void SetUpTestSuite() { gl() = eng::Headless::create(1024, 768); }
    static void TearDownTestSuite() { gl().reset(); }
    static std::unique_ptr<eng::Headless>& gl() {
        static std::unique_ptr<eng::Headless> h;
        return h;
    }
    timeline::Lengths voices_{{"v237153", 5}, {"v237155", 2}, {"v237156", 3}, {"v237157", 4}};

    static void stages(timeline::Recorder& rec) {
        using manualcollect::Leaf;
        auto collect = [] { return active<manualcollect::Main>("manualcollect"); };
        rec.mark("startPlay", [=] { return collect() && collect()->stage() == manualcollect::Stage::BasketArriving; });
        rec.at("basket in", [=] { return collect() && collect()->stage() == manualcollect::Stage::FirstGuide; }, [=] {
            manualcollect::Main* m = collect();
            timeline::expectPlace(m->_basket.get(), {156.7f + X(), 70}, 13, "the basket");
            timeline::expectPlace(m->_detectmask.get(), {156.9f + X(), 116}, 12, "the basket's drop zone");
            EXPECT_EQ(m->_detectmask->getContentSize(), (eng::Size{350, 250}));
            const std::array<eng::Vec2, 9> spots{{{201.5f, 304.7f}, {290.9f, 194.6f}, {435.7f, 136.1f},
                                                  {424.0f, 281.0f}, {599.4f, 310.2f}, {648.6f, 199.2f},
                                                  {613.3f, 77.0f}, {775.0f, 143.2f}, {802.6f, 271.4f}}};
            ASSERT_EQ(m->_allLeaf.size(), 9u);
            for (auto& w : m->_allLeaf) {
                auto leaf = w.lock();
                const eng::Vec2 spot = spots[static_cast<size_t>(leaf->_posid) - 1] + eng::Vec2{X(), 0};
                timeline::expectPlace(leaf.get(), spot, 12, "leaf " + std::to_string(leaf->_id));
            }
        });
        rec.at("closing", [=] { return collect() && collect()->stage() == manualcollect::Stage::Closing; }, [=] {
            // Each leaf on its own slot in the basket, between the back and the rim.
            const std::array<eng::Vec2, 5> slots{
                {{142.1f, 72.3f}, {200.4f, 77.6f}, {110.6f, 69.4f}, {205.7f, 80.5f}, {162.8f, 71.8f}}};
            manualcollect::Main* m = collect();
            for (auto& w : m->_allLeaf) {
                auto leaf = w.lock();
                if (leaf->_id > 5) continue;
                EXPECT_EQ(leaf->getParent(), m->_basket.get());
                EXPECT_EQ(leaf->getLocalZOrder(), 8);
                const eng::Vec2 at = m->_basket->convertToWorldSpace(leaf->getPosition());
                EXPECT_NEAR(at.x, slots[static_cast<size_t>(leaf->_id) - 1].x + X(), 0.5f) << leaf->_id;
                EXPECT_NEAR(at.y, slots[static_cast<size_t>(leaf->_id) - 1].y, 0.5f) << leaf->_id;
            }
        });
        auto skirt = [] { return active<manualskirt::Main>("manualskirt"); };
        rec.mark("skirt", [=] { return skirt() && skirt()->_stage == 1; });
        rec.at("leaf bar", [=] { return skirt() && skirt()->stage() == manualskirt::Stage::Leaves; }, [=] {
            manualskirt::Main* m = skirt();
            timeline::expectPlace(m->_pobo.get(), {dv::V::w_2(), 220}, 1, "the heroine");
            EXPECT_FLOAT_EQ(m->_pobo->getScaleX(), 1.5f);
            timeline::expectPlace(m->_frame.get(), {dv::V::w_2() - 80, 234 + Y()}, 10, "the popup");
            EXPECT_FLOAT_EQ(m->_frame->getScaleX(), 1);
            // The figure breathes 2 points up and down.
            timeline::expectPlace(m->_framePobo.get(), {292.3f, 218.5f}, std::nullopt, "the figure in the popup", 2.1f);
            timeline::expectPlace(m->_framePobo->_skirt.get(), {464.3f, 305.3f}, std::nullopt, "the skirt");
            const float rows[] = {270.6f, 171.9f, 73.3f};
            for (size_t r = 0; r < 3; ++r)
                timeline::expectPlace(m->_framePobo->_leafLines[r].get(), {300, rows[r]}, std::nullopt,
                                      "row " + std::to_string(r + 1));
            const eng::Vec2 spots[] = {{195.4f, 296.7f}, {303.1f, 289.2f}, {416.6f, 297.2f}, {436.3f, 133.8f},
                                       {172.0f, 137.6f}};
            for (size_t i = 0; i < 5; ++i)
                timeline::expectPlace(m->_framePobo->_flowerLines[i].get(), spots[i], 2, "spot " + std::to_string(i + 1));
            timeline::expectPlace(m->_scrollview.get(), {(X() >= 60 ? 800 : 850) + 2 * X(), 230 + Y()}, 100, "the leaf bar");
            EXPECT_EQ(therma_z(m->_mask), 9);
        });
        rec.at("skirt tick", [=] { return skirt() && skirt()->_okBtn->_enter && skirt()->_okBtn->isTouchBound(); }, [=] {
            timeline::expectPlace(skirt()->_okBtn.get(), {650 + 2 * X(), 780 + Y()}, 999, "the tick button");
        });
        auto band = [] { return active<manualheadwear::Main>("manualheadwear"); };
        rec.mark("band", [=] { return band() != nullptr; });
        rec.at("rattans", [=] { return band() && band()->stage() == manualheadwear::Stage::Rattans; }, [=] {
            manualheadwear::Main* m = band();
            timeline::expectPlace(m->_emptyNode.get(), {0, 0}, 0, "the room");
            timeline::expectPlace(m->_model.get(), {353 + X(), 215}, std::nullopt, "the head model");
            timeline::expectPlace(m->_plate.get(), {747.1f + X(), 163.4f}, std::nullopt, "the plate");
            timeline::expectPlace(m->_rattanmask.get(), {354.9f + X(), 343.3f}, 111, "the rattan drop zone");
            EXPECT_EQ(m->_rattanmask->getContentSize(), (eng::Size{400, 300}));
            auto r1 = m->_rattans[0].lock(), r2 = m->_rattans[1].lock();
            timeline::expectPlace(r1.get(), {163, 178}, std::nullopt, "rattan 1 on the plate");
            timeline::expectPlace(r2.get(), {163, 91}, std::nullopt, "rattan 2 on the plate");
            EXPECT_FLOAT_EQ(r2->getRotation(), 180);
        });
        rec.at("band leaves", [=] { return band() && band()->stage() == manualheadwear::Stage::Leaves; }, [=] {
            manualheadwear::Main* m = band();
            EXPECT_FLOAT_EQ(m->_emptyNode->getScaleX(), 1.3f);
            timeline::expectPlace(m->_emptyNode.get(), {0, Y() - 200}, 0, "the zoomed room");
            timeline::expectPlace(m->_scrollview.get(), {(X() >= 60 ? 800 : 850) + 2 * X(), 230 + Y()}, 100, "the leaf bar");
            timeline::expectPlace(m->_twinerattan.get(), {165.2f, 293.8f}, std::nullopt, "the woven band");
            const eng::Vec2 spots[] = {{16.4f, 82.3f}, {103.8f, 72.1f}, {140.0f, 159.5f}, {237.7f, 136.2f},
                                       {316.9f, 81.7f}};
            for (size_t i = 0; i < 5; ++i)
                timeline::expectPlace(m->_twinerattan->_rattanLines[i].get(), spots[i], std::nullopt,
                                      "band spot " + std::to_string(i + 1));
            auto r1 = m->_rattans[0].lock(), r2 = m->_rattans[1].lock();
            EXPECT_EQ(r1->getParent(), m->_model.get());
            timeline::expectPlace(r1.get(), {167.4f, 270.1f}, std::nullopt, "rattan 1 on the model");
            timeline::expectPlace(r2.get(), {166.2f, 251.5f}, std::nullopt, "rattan 2 on the model");
            EXPECT_FLOAT_EQ(r2->getRotation(), 176);
        });
        rec.at("band photo", [=] { return band() && band()->stage() == manualheadwear::Stage::Photo &&
                                          band()->_emptyNode->getScaleX() < 1.29f &&
                                          band()->_emptyNode->numberOfRunningActions() == 0 &&
                                          band()->_model->numberOfRunningActions() == 0; }, [=] {
            manualheadwear::Main* m = band();
            EXPECT_FLOAT_EQ(m->_emptyNode->getScaleX(), 1);
            timeline::expectPlace(m->_emptyNode.get(), {0, 0}, 0, "the room zoomed back");
            timeline::expectPlace(m->_model.get(), {dv::V::w_2(), 215}, std::nullopt, "the model in the middle");
        });
        rec.at("finale", [=] { return skirt() && skirt()->_stage == 3; }, [=] {
            timeline::expectPlace(skirt()->_pobo.get(), {dv::V::w_2(), 220}, 1, "the heroine in the finale");
        });
    }
    template <class T>
    static int therma_z(const std::weak_ptr<T>& w) {
        auto p = w.lock();
        return p ? p->getLocalZOrder() : -12345;
    }
};

TEST_P(LeafTimeline, TheRoadFollowsTheScript) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    const bool tick = GetParam();
    // The second ending plays on a 16:9 window, where the places take X_OFFSET.
    if (!tick) {
        host::fitWindow(host::settings(), 1366, 768);
        host::apply(host::settings());
        ASSERT_GT(X(), 80);
    }
    timeline::Recorder rec;
    stages(rec);
    Road road;
    ASSERT_TRUE(road.play({.skirtTick = tick, .bandTick = tick})) << road.failure;
    for (const char* m : {"basket in", "closing", "leaf bar", "rattans", "band leaves", "band photo", "finale"})
        EXPECT_TRUE(rec.reached(m)) << m;
    if (tick) {
        EXPECT_TRUE(rec.reached("skirt tick"));
    }
    timeline::expect(rec, collectScript(), "collecting");
    timeline::expect(rec, kWalkIn, "the walk-in");
    timeline::expect(rec, skirtScript(tick), "the skirt");
    timeline::expect(rec, bandScript(tick), "the band");
    timeline::expect(rec, kFinale, "the finale");
}

INSTANTIATE_TEST_SUITE_P(Endings, LeafTimeline, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "TicksAt4To3" : "AllSpotsAt16To9"; });

}  // namespace
