// The rice harvest's timeline on its road, from "select" to "riceshelling", as script tables
// read as the activity's script: sounds, entries, banner calls and clips, each timed from the
// event that starts it, and the places and z orders of the harvester, the plants, the rake, the
// sun, the bar and the heroine at each stage. Road variants: three taps on the sun or one press
// held, and the start at the spreading (isSpread). Voice lengths are set to the fallbacks the
// activity uses; clip lengths are the armature files' own.
#include <gtest/gtest.h>

#include <string>

#include "app/farmlandharvest/node/Pandaencourage.h"
#include "engine/armature/Armature.h"
#include "framework/Screen.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Timeline.h"
#include "tests/play/RiceRoad.h"

namespace {

using eng::Vec2;
using ricekit::RiceRoad;

double clipLength(const char* file, const char* figure, const char* clip) {
    return eng::Armature::create(file, figure)->clipSeconds(clip);
}

class RiceTimeline : public kit::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        for (auto [clip, seconds] : {std::pair{"v237139", 3.0}, {"v237140", 5.0}, {"v237144", 4.0}, {"v237183", 4.0}})
            eng::Mixer::get().setLength(clip, seconds);
    }
    float O() const { return RiceRoad::main()->_originNew; }

    // From the rake's arrival: the rake waits for the child; at completion the spread effect, the
    // rake leaves 1 s later (0.5 s), the zoom out brings the sun (1 s, then 0.5 s down).
    static kit::Script afterRaking() {
        return {{"sound sfx23720016"},
                {"sound sfx23722012", "", 1.0},
                {"sound v237143", "", 0.5},
                {"banner removeAd", "", 0},
                {"clip taiyang/taiyang_huxi", "", 0},
                {"sound sfx23722014", "sound v237143", 1.0}};
    }
    // The drying: three taps, each stopped at a checkpoint (the counter from 0.1 to 2.07, then
    // to 3.95, then to 6, one hundredth a 0.01 s tick), or one press held to the end.
    static kit::Script drying(bool held) {
        auto tap = [](const char* cue) {
            return kit::Script{{"sound sfx23722027"}, {"sound sfx23722015", "", 0}, {cue, "", 0}, {"clip taiyang/taiyang_zhuan", "", 0}};
        };
        kit::Script rows = tap("sound sfx23722028");
        if (held) {
            rows.insert(rows.end(), {{"sound sfx23722029", "sound sfx23722028", 2.07 - 0.1},
                                     {"sound sfx23722030", "sound sfx23722029", 3.95 - 2.07}});
        } else {
            rows.push_back({"clip taiyang/taiyang_huxi", "sound sfx23722028", 2.07 - 0.1});
            for (auto& r : tap("sound sfx23722029")) rows.push_back(r);
            rows.push_back({"clip taiyang/taiyang_huxi", "sound sfx23722029", 3.95 - 2.07});
            for (auto& r : tap("sound sfx23722030")) rows.push_back(r);
        }
        rows.insert(rows.end(), {{"sound sfx23720017", "sound sfx23722030", 6 - 3.95, 2.0 / 60},
                                 {"sound v237144", "", 0},
                                 {"clip taiyang/taiyang_huxi", "", 0}});
        return rows;
    }
    // The cheer and the interstitial: the heroine pops up after the drying voice, talks three
    // loops and closes; the interstitial's voice 0.5 s after it is built, then "riceshelling".
    static kit::Script cheer() {
        const double cc1 = clipLength("bone/sj_fpbhz", "fpbhz", "fpb_cc1"), sh2 = clipLength("bone/sj_fpbhz", "fpbhz", "fpb_sh1_2"),
                     sh3 = clipLength("bone/sj_fpbhz", "fpbhz", "fpb_sh1_3");
        return {{"sound sfx23722017", "sound v237144", 4.0},
                {"clip fpbhz/fpb_cc1", "", 0},
                {"sound v237145", "clip fpbhz/fpb_cc1", cc1},
                {"clip fpbhz/fpb_sh1_2", "", 0},
                {"clip fpbhz/fpb_sh1_3", "clip fpbhz/fpb_sh1_2", 3 * sh2},
                {"sound sfx23722026", "clip fpbhz/fpb_sh1_3", sh3},
                {"sound v237183", "", 0.5},
                {"entry riceshelling", "", 4.0}};
    }
    // Places from the zoom in to the interstitial, checked as each stage begins.
    void watchScreenTwo(kit::Recorder& rec, int& checks) {
        rec.when("rake arrived", [this, &checks] {
            auto* m = RiceRoad::main();
            auto* r = m ? m->spreading().rakeNode() : nullptr;
            bool in = r && !r->_lock;
            if (in && checks == 0) {
                ++checks;
                const float w = dv::V::w(), h = dv::V::h();
                EXPECT_TRUE(kit::placed({{"rake in", r, {O() + w / 2 + 30, h / 2 - 162}, 10},
                                         {"dotted outline", m->spreading().dottedFrame(), {O() + w / 2 - 1.5f, h / 2 - 123.9f}, 9}}));
                EXPECT_FLOAT_EQ(m->getScale(), 1.3f);
                EXPECT_FLOAT_EQ(r->getRotation(), 45);
                EXPECT_TRUE(m->spreading().dottedFrame()->isVisible());
            }
            return in;
        });
        rec.when("sun landed", [this, &checks] {
            auto* m = RiceRoad::main();
            auto* s = m ? m->drying().sunNode() : nullptr;
            bool in = s && s->_canTouch;
            if (in && checks == 1) {
                ++checks;
                const float w = dv::V::w(), h = dv::V::h(), Y = host::settings().Y_OFFSET;
                EXPECT_TRUE(kit::placed({{"sun landed", s, {O() + w / 2, h / 2 + 150 + Y}, 15},
                                         {"drying bar in", m->drying().progressBar(), {120 + O(), 250}, 0}}));
                EXPECT_FLOAT_EQ(m->getScale(), 1.0f);
            }
            return in;
        });
        rec.when("heroine up", [this, &checks] {
            auto* m = RiceRoad::main();
            auto* p = m ? findOf<farmlandharvest::Pandaencourage>() : nullptr;
            bool up = p && p->currentClip() == "fpb_sh1_2";
            if (up && checks == 2) {
                ++checks;
                EXPECT_TRUE(kit::placed({{"cheering heroine", p, {O() + dv::V::w() / 2 - 400, 0}, 1000}}));
            }
            return up;
        });
    }
};

class RiceTimelineRoads : public RiceTimeline, public ::testing::WithParamInterface<bool> {};

TEST_P(RiceTimelineRoads, FollowsItsScriptFromSelectToRiceShelling) {
    const bool held = GetParam();
    const float X = host::settings().X_OFFSET, Y = host::settings().Y_OFFSET, w = dv::V::w(), h = dv::V::h();
    kit::Recorder rec;
    RiceRoad road;

    // As built: the harvester parked off the left edge at (-170, 340 + Y), z 10; plant (i, j) at
    // (300 + 45 (j - 1) + X, 235 - 90 (i - 1) + Y), z 10 i + 1.
    bool builtChecked = false;
    rec.when("built", [&] {
        auto* m = RiceRoad::main();
        if (m && !builtChecked) {
            builtChecked = true;
            std::vector<kit::Place> at = {{"parked harvester", m->harvester(), {-170, 340 + Y}, 10}};
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 10; ++j)
                    at.push_back({"plant " + std::to_string(i) + "," + std::to_string(j), m->_rice[size_t(i - 1)][size_t(j - 1)].get(),
                                  {300 + 45.0f * float(j - 1) + X, 235 - 90.0f * float(i - 1) + Y}, 10 * i + 1});
            EXPECT_TRUE(kit::placed(at));
            EXPECT_FLOAT_EQ(m->harvester()->getScale(), 0.9f);
        }
        return m != nullptr;
    });
    // Each row's drive-in ends with the harvester at (100 + X, 340 - 90 (r - 1) + Y), z 10 r.
    int rowsChecked = 0;
    rec.when("harvester in", [&] {
        auto* m = RiceRoad::main();
        auto* hv = m ? m->harvester() : nullptr;
        bool in = hv && !hv->_lock;
        if (in && rowsChecked < m->_index) {
            rowsChecked = m->_index;
            const int r = m->_index;
            EXPECT_TRUE(kit::placed({{"harvester in, row " + std::to_string(r), hv, {100 + X, 340 - 90.0f * float(r - 1) + Y}, 10 * r}}));
        }
        return in;
    });
    bool dumpChecked = false;
    rec.when("at the dumping point", [&] {
        auto* m = RiceRoad::main();
        bool at = m && m->spreading().dottedFrame() != nullptr;
        if (at && !dumpChecked) {
            dumpChecked = true;
            EXPECT_TRUE(kit::placed({{"harvester dumping", m->harvester(), {O() + w / 2 + 247, h / 2 - 45.3f}, 30},
                                     {"layer on screen 2", m, {-O(), 0}},
                                     {"rake made", m->spreading().rakeNode(), {O() + w, h / 2 - 112}, 10}}));
            EXPECT_FALSE(m->spreading().rakeNode()->isVisible());
        }
        return at;
    });
    int screenTwo = 0;
    watchScreenTwo(rec, screenTwo);

    ASSERT_TRUE(road.play(held)) << road.failure;
    EXPECT_TRUE(builtChecked);
    EXPECT_EQ(rowsChecked, 3);
    EXPECT_TRUE(dumpChecked);
    EXPECT_EQ(screenTwo, 3);
    const auto* next = host::game().lastEntry();
    EXPECT_EQ(next->transition, "fade");
    EXPECT_FLOAT_EQ(next->seconds.value_or(0), 0.5f);
    EXPECT_EQ(rec.count("sound sfx23722001"), 1);  // the idle engine starts once per scene

    kit::Script script = {
        {"entry farmlandharvest"},
        {"sound sfx23729016"},
        {"sound bgm23701"},
        {"banner addAd"},
        {"clip sj_sgj/sgj_qd"},                       // the parked harvester, driving
        {"clip bcpobo/bcpobo_putongsh3_2_1|bcpobo/bcpobo_putongsh3_2_2|bcpobo/bcpobo_putongsh3_2_3"},
        {"sound v237139", "", 0},
        {"sound v237140", "sound v237139", 3.0},
        {"clip bcpobo/bcpobo_hx", "sound v237139", 3.0 + 5.0},  // the talk ends at L1 + L2
        {"sound 23709002", "sound v237139", kit::kAnyTime},    // the bubble's plants turn into sacks
        // gameStart: the first drive-in with its voice; the music changes
        {"sound v237141"},
        {"sound sfx23722002", "", 0},
        {"sound bgm23702", "", 0},
        {"sound sfx23722001", "sound v237141", 0.8},  // arrival: the idle engine
        {"clip sj_sgj/sgj_hx", "", 0},
    };
    // Three rows of ten plants: the touch starts a drive sound; column 1 is cut after more than
    // 40 px at 3.2 px a step, each next column 45 px later; the cut sound is 23722003 + (j - 1) mod 5.
    for (int r = 1; r <= 3; ++r) {
        if (r > 1)
            script.insert(script.end(), {{"sound sfx23722002", "sound sfx23722007", 0.2 + 1.0},  // the next drive-in
                                         {"clip sj_sgj/sgj_hx", "", 0.8}});
        script.push_back({"sound sfx23722002", "clip sj_sgj/sgj_hx", kit::kAnyTime});  // the child's touch
        for (int j = 1; j <= 10; ++j)
            script.push_back({"sound sfx2372200" + std::to_string(3 + (j - 1) % 5), "", j == 1 ? 13.0 / 60 : 45 / 3.2 / 60});
    }
    // The pan and the drive to the dumping point (0.2 + 1.5 s), the dump: the harvester leaves
    // at 1.82 s, the voice at 2.62 s; the zoom (1 s) and 0.5 s later the rake enters.
    script.insert(script.end(), {{"sound sfx23730006", "sound sfx23722007", 0.2 + 1.5},
                                 {"sound sfx23722008", "", 0},
                                 {"clip sj_sgj/sgj_dj", "", 0},
                                 {"sound sfx23722002", "sound sfx23722008", 1.82},
                                 {"clip sj_sgj/sgj_qd", "", 0},
                                 {"sound v237142", "sound sfx23722008", 2.62},
                                 {"sound sfx23722011", "", 1.0 + 0.5},
                                 {"mark rake arrived", "", 0.8}});
    EXPECT_TRUE(kit::follows(rec, script, {"sound", "entry", "banner"}));

    // The raking: a scrape sound at a time, 23722009 for a finger moving up, 23722010 else.
    const double raked = rec.timeOf("mark rake arrived").value_or(0), spread = rec.timeOf("sound sfx23720016").value_or(0);
    for (auto& s : rec.stamps()) {
        if (s.t <= raked || s.t >= spread || !s.event.starts_with("sound ")) continue;
        EXPECT_TRUE(s.event == "sound sfx23722009" || s.event == "sound sfx23722010") << s.event << " at " << s.t;
    }
    EXPECT_GT(rec.count("sound sfx23722010"), 0);

    kit::Script end = afterRaking();
    kit::Script dry = drying(held), bye = cheer();
    end.insert(end.end(), dry.begin(), dry.end());
    end.insert(end.end(), bye.begin(), bye.end());
    EXPECT_TRUE(kit::follows(rec, end, {"sound", "entry", "banner"}, spread));
}

INSTANTIATE_TEST_SUITE_P(Sun, RiceTimelineRoads, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "HeldOnce" : "TappedThreeTimes"; });

// The start at the spreading: no drive-in, no first voice, no idle engine; the pan begins at
// render while the intro talks, and the dump follows as in the full road.
TEST_F(RiceTimeline, TheStartAtTheSpreadingSkipsTheHarvest) {
    kit::Recorder rec;
    int screenTwo = 0;
    watchScreenTwo(rec, screenTwo);
    RiceRoad road;
    host::game().enterScene("farmlandharvest", {.isSpread = true});
    ASSERT_TRUE(road.wait([] { return RiceRoad::main() != nullptr; }, 1, "the scene")) << road.failure;
    ASSERT_TRUE(road.rake() && road.dry(false)) << road.failure;
    ASSERT_TRUE(road.wait([] { return RiceRoad::running() == "riceshelling"; }, 20, "riceshelling")) << road.failure;
    EXPECT_EQ(screenTwo, 3);
    for (const char* never : {"sound v237141", "sound sfx23722001", "sound sfx23722003"}) EXPECT_EQ(rec.count(never), 0) << never;
    kit::Script script = {{"entry farmlandharvest"},
                          {"clip sj_sgj/sgj_qd"},
                          {"sound sfx23730006", "clip sj_sgj/sgj_qd", 0.2 + 1.5},
                          {"sound sfx23722008", "", 0},
                          {"sound sfx23722002", "sound sfx23722008", 1.82},
                          {"sound v237142", "sound sfx23722008", 2.62},
                          {"sound sfx23722011", "", 1.0 + 0.5},
                          {"sound bgm23702", "entry farmlandharvest", kit::kAnyTime}};  // gameStart only changes the music
    EXPECT_TRUE(kit::follows(rec, script, {"entry"}));
    kit::Script end = afterRaking(), dry = drying(false), bye = cheer();
    end.insert(end.end(), dry.begin(), dry.end());
    end.insert(end.end(), bye.begin(), bye.end());
    EXPECT_TRUE(kit::follows(rec, end, {"sound", "entry", "banner"}, rec.timeOf("sound sfx23720016").value_or(0)));
}

}  // namespace
