// The hot spring's script, checked on the road the playthrough takes (ThermaRoad.h): every
// sound, clip, banner call and entry with its time from what starts it, to one frame, and the
// places and z orders of the bathers, the bar, the popups, the eggs and the bottle at each
// stage. Each track below is one strand of the script; its first row is its anchor. Voices
// have the lengths the flow falls back to, so the times do not hang on res/.
#include <gtest/gtest.h>

#include "app/therma/layer/MainLayer.h"
#include "app/therma/node/Egg.h"
#include "app/therma/node/Mom.h"
#include "app/therma/node/Pobo.h"
#include "app/therma/node/Popframe.h"
#include "app/therma/node/Soysauce.h"
#include "app/therma/node/Towel.h"
#include "app/therma/node/UI.h"
#include "framework/Screen.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/play/ThermaRoad.h"
#include "tests/kit/Timeline.h"
#include "tests/play/TimelineStages.h"

namespace {

using thermaplay::Road;
using kit::Script;

const std::string kWalk = "sound sfx23726009|sfx23726010|sfx23726011|sfx23726012";

// ---- the arrival (every start stage) ---------------------------------------------------------
const Script kFootsteps = {
    {"mark startPlay"},
    {kWalk, "mark startPlay", 0.6},  // the side heroine: 0.4 s to the footprints, then 0.2, 0.5, 0.8
    {kWalk, "mark startPlay", 0.9},
    {kWalk, "mark startPlay", 1.2},
    {kWalk, "mark startPlay", 1.5},  // the mother, from 1 s: 0.3 s to hers, then 0.2, 0.6, 0.9
    {kWalk, "mark startPlay", 1.9},
    {kWalk, "mark startPlay", 2.2},
};
const Script kSideHeroine = {
    {"mark startPlay"},
    {"clip spb/spb_tiao1", "mark startPlay", 1.0},  // her 1 s run ends
    {"sound sfx23727001", "mark startPlay", 1.0},
    {"sound sfx23730023", "mark startPlay", 1.0},
    {"clip spb/spb_tiao3", "mark startPlay", 1.8},  // 0.3 s, then the 0.5 s jump
    {"sound sfx23727002"},                            // when "spb_tiao3" ends: the front heroine surfaces
    {"sound sfx23730024", "sound sfx23727002", 0},
    {"clip fpb/fpb_tiao4", "sound sfx23727002", 0},
};
const Script kMother = {
    {"mark startPlay"},
    {"clip npb/cnpb_dj1", "mark startPlay", 2.0},  // her walk from 1 s, 1 s long
    {"sound sfx23730025", "mark startPlay", 2.0},
    {"clip npb/cnpb_rc1"},                         // when "cnpb_dj1" ends: the jump
    {"banner removeAd", "clip npb/cnpb_rc1", 0},       // the banner test hides it on this platform
    {"sound sfx23727003", "clip npb/cnpb_rc1", 0},
    {"sound sfx23727004", "sound sfx23727003", 0.5},       // the landing
    {"clip npb/cnpb_rc3", "sound sfx23727004", 0},
    {"banner addAd", "sound sfx23727004", 0},
    {"sound sfx23730026", "sound sfx23727004", 0.54},
    {"clip npb/npb_rcfk1"},
    {"clip npb/npb_sh1_1"},                        // her safety line
    {"sound v237187", "clip npb/npb_sh1_1", 0},
};
// Her line ends after its length, unless the hunger talk comes first (start stage 3).
const Script kSafetyLine = {{"sound v237187"}, {"clip npb/npb_sh1_3", "sound v237187", 3.0}};

// ---- start stage 1: the bath item (the petals), the towels, the eggs, the closing -------------
const Script kPetals = {
    {"sound sfx23727004"},
    {"sound sfx23726030", "sound sfx23727004", 3.0},  // the wait of v237187 from the landing: the bar
    {"mark touch"},
    {"sound sfx23728001", "mark touch", 0},
    {"mark release"},
    {"sound sfx23727007", "mark release", 1.7},      // petal 1 goes at 0.7 s and falls 1 s
    {"sound sfx23727024", "mark release", 2.1},      // petal 10 goes at 1.6 s: the colour, its cheer 0.5 s on
    {"sound sfx23720005", "mark release", 4.6},      // 3 s after the tenth petal: the towel popup
    {"sound v237189", "sound sfx23720005", 0.5},
};
const Script kTowels = {
    {"sound v237189"},
    {"sound sfx23727010"}, {"sound sfx23727011"}, {"sound sfx23727012"}, {"sound sfx23727013"},  // up, down, right, left
    {"sound sfx23727014", "sound sfx23727013", 0.9},   // frames 15 to 20, then 0.3 s: towel 1 leaves
    {"sound sfx23727015", "sound sfx23727014", 0.3},   // towel 2 slides in
    {"sound sfx23727010"}, {"sound sfx23727011"}, {"sound sfx23727012"}, {"sound sfx23727013"},
    {"sound sfx23720006", "sound sfx23727013", 0.6},   // the popup closes, the towels fly
    {"sound sfx23727016", "sound sfx23720006", 0},
    {"sound sfx23730031", "sound sfx23720006", 0.5},   // both land: the reactions
    {"clip fpb/fpb_rcfk5", "sound sfx23720006", 0.5},
    {"sound sfx23730032", "sound sfx23720006", 0.5},
    {"clip fpb/fpb_wqdj1", "sound sfx23720006", 1.5},  // towelFinish 1 s after the mother's towel
    {"clip npb/npb_lpbdj2", "sound sfx23720006", 2.0},
    {"sound sfx23730050", "sound sfx23720006", 2.3},
    {"sound v237190", "sound sfx23720006", 3.5},       // the hunger talk 2 s after towelFinish
};
const Script kHunger = {
    {"sound v237190"},
    {"clip fpb/fpb_dze1", "sound v237190", 0},
    {"sound sfx23726039", "sound v237190", 0.3},
    {"clip npb/npb_zhuantou", "sound v237190", 2.0},  // after the length of v237190
    {"sound sfx23730033", "sound v237190", 2.0},
    {"clip npb/npb_sh1_1"},                     // when "npb_zhuantou" ends: her suggestion
    {"sound v237191", "clip npb/npb_sh1_1", 0},
    {"clip fpb/fpb_dze3", "sound v237191", 0},
    {"clip fpb/fpb_dze5", "sound v237191", 3.7},
    {"clip npb/npb_sh1_3", "sound v237191", 4.0},
    {"clip npb/npb_zhx"},                       // its end: her breath, and the egg popup 1 s later
    {"sound v237228", "clip npb/npb_zhx", 1.0},
    {"sound sfx23720005", "sound v237228", 0},
    {"sound sfx23726001", "sound v237228", 0.5},        // the sieve
};
const Script kEggs = {
    {"sound v237228"},
    {"mark touch"}, {"sound sfx23727018", "mark touch", 0},
    {"mark release"}, {"sound sfx23727019", "mark release", 0.3},  // into the bowl
    {"mark touch"}, {"sound sfx23727018", "mark touch", 0},
    {"mark release"}, {"sound sfx23726002", "mark release", 0}, {"sound sfx23727019", "mark release", 0.3},  // the sieve leaves
    {"mark release"}, {"sound sfx23727026", "mark release", 0}, {"mark release"}, {"sound sfx23727026", "mark release", 0},
    {"mark release"}, {"sound sfx23727027", "mark release", 0}, {"mark release"}, {"sound sfx23727027", "mark release", 0},
    {"mark release"}, {"sound sfx23727028", "mark release", 0}, {"mark first egg cracked", "sound sfx23727028", 0},
    {"mark release"}, {"sound sfx23727028", "mark release", 0},
    {"sound sfx23726001", "mark first egg cracked", 0.8},  // the first egg is dark: 8 pictures, it ends last
    {"mark touch"}, {"sound sfx23728001", "mark touch", 0},
    {"banner removeAd"},                        // pour 1 starts
    {"sound sfx23727022", "banner removeAd", 1.0},    // 0.3 s move, 0.5 s turn, drop 1 after 0.2 s
    {"sound sfx23727029", "banner removeAd", 1.1},    // the soy on egg 1
    {"banner addAd"},
    {"mark touch"}, {"sound sfx23728001", "mark touch", 0},
    {"sound sfx23727022"},                        // pour 2
    {"sound sfx23726002", "sound sfx23727022", 1.5},    // drop 3 ends 1 s later; 0.5 s turn: the bottle leaves
    {"sound sfx23720006", "sound sfx23726002", 0.6},    // 0.3 s move, 0.3 s egg hop: the popup closes
    {"clip fpb/fpb_wqzz1", "sound sfx23720006", 0},
    {"clip npb/npb_zz", "sound sfx23720006", 0},
    {"sound sfx23730045", "sound sfx23720006", 0.3},
    {"sound sfx23730045", "sound sfx23720006", 0.3},
};
const Script kHeroineEats = {
    {"clip fpb/fpb_wqzz1"},
    {"clip fpb/fpb_wqzz2"}, {"sound sfx23730034"}, {"clip fpb/fpb_wqzz3"},
    {"clip fpb/fpb_wqzz2"}, {"sound sfx23730034"}, {"clip fpb/fpb_wqzz3"},
    {"clip fpb/fpb_wqzz2"}, {"sound sfx23730034"}, {"clip fpb/fpb_wqzz3"},
    {"clip fpb/fpb_wqzz4"},
    {"clip fpb/fpb_wqzz5"},
    {"sound sfx23727024", "clip fpb/fpb_wqzz5", 0.3},
    {"sound sfx23730046", "clip fpb/fpb_wqzz5", 1.0},
};
const Script kMotherEatsAndCloses = {
    {"clip npb/npb_zz"},
    {"clip npb/npb_yz"}, {"clip npb/npb_jj1"}, {"sound sfx23730035", "clip npb/npb_jj1", 0},
    {"clip npb/npb_yz"}, {"clip npb/npb_jj1"}, {"sound sfx23730035", "clip npb/npb_jj1", 0},
    {"clip npb/npb_jj2"}, {"clip npb/npb_ty"},
    {"clip npb/npb_jl1"}, {"sound sfx23730051", "clip npb/npb_jl1", 0.3},
    {"clip npb/npb_zhx"},
    {"sound v237192", "clip npb/npb_zhx", 1.0},       // eatFinish: both cheer
    {"clip fpb/fpb_wqjl", "sound v237192", 0},
    {"sound sfx23730037", "sound v237192", 0},
    {"clip npb/npb_jl2", "sound v237192", 0},
    {"sound sfx23727031", "sound v237192", 0.5},
    {"sound sfx23727032", "sound v237192", 1.5},
    {"sound v237193", "sound v237192", 2.5},            // her answer after v237192 and 0.5 s
    {"clip npb/npb_sh1_1", "sound v237192", 2.5},
    {"clip npb/npb_sh1_3", "sound v237193", 4.0},
    {"entry select", "sound v237193", 5.0},
};

class ThermaTimeline : public kit::Fixture {
protected:
    stages::Lengths voices_{{"v237187", 3}, {"v237190", 2}, {"v237191", 4}, {"v237192", 2}, {"v237193", 4}};

    static float X() { return host::settings().X_OFFSET; }
    static float Y() { return host::settings().Y_OFFSET; }
    void markStart(kit::Recorder& rec) {
        rec.when("first egg cracked", [] {
            therma::Egg* e = Road::main() && !Road::main()->eggs().bowlEgg().empty() ? therma::live(Road::main()->eggs().bowlEgg()[0]) : nullptr;
            return e && e->_brokentime == 3;
        });
        rec.when("startPlay", [] { return Road::main() && Road::main()->stage() == therma::Stage::Arrival; });
    }
    // The bathers sit in their masks, which the pan has moved 200 points right.
    static void expectBathers() {
        therma::Main* m = Road::main();
        auto* pobo = therma::live(m->_pobo);
        auto* mom = therma::live(m->_mom);
        ASSERT_TRUE(pobo && mom);
        stages::expectPlace(pobo->mask(), {120.1f + X() + 200, 40.5f}, 20, "the heroine's mask", 5.5f);
        EXPECT_FLOAT_EQ(pobo->mask()->getScaleX(), 0.5f);
        stages::expectPlace(mom->mask(), {389.4f + X() + 200, 15}, 12, "the mother's mask", 5.5f);
        EXPECT_FLOAT_EQ(mom->mask()->getScaleX(), 1);
        EXPECT_EQ(pobo->getParent(), pobo->mask());
        EXPECT_EQ(pobo->getLocalZOrder(), -1);
        EXPECT_FLOAT_EQ(pobo->getScaleX(), 2);
        EXPECT_EQ(mom->getParent(), mom->mask());
        EXPECT_EQ(mom->getLocalZOrder(), -1);
        stages::expectPlace(m->_emptyNode.get(), {0, 0}, std::nullopt, "the scenery after the pan");
    }
};

class ThermaTimelineByWindow : public ThermaTimeline, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ThermaTimelineByWindow, ThePetalsRoadFollowsTheScript) {
    host::fitWindow(host::settings(), static_cast<float>(GetParam().first), static_cast<float>(GetParam().second));
    host::apply(host::settings());
    kit::Recorder rec;
    stages::markTouches(rec);
    markStart(rec);
    // What the child acts on, where the script puts it, when the stage is reached.
    stages::at(rec, "bar in", [] { return Road::bar() && !Road::main()->bath().uiLock(); }, [] {
        stages::expectPlace(Road::bar(), {864 + X(), 240 + Y()}, 100, "the bar");
        const float homes[] = {320, 200, 80};
        for (int id = 1; id <= 3; ++id)
            stages::expectPlace(Road::barItem(id), {Road::bar()->cw() / 2, homes[id - 1]}, 100,
                                  "bath item " + std::to_string(id));
        auto* zone = Road::main()->bath().detectmask();
        stages::expectPlace(zone, {480 + X(), 220}, 100, "the drop zone");
        EXPECT_EQ(zone->getContentSize(), (eng::Size{500, 400}));
        expectBathers();
    });
    stages::at(rec, "towel 1", [] { return Road::main() && Road::towel() && !Road::main()->towels().towelFrameLock(); }, [] {
        auto* frame = Road::main()->frame();
        stages::expectPlace(frame, {dv::V::w_2(), 240 + Y()}, 200, "the towel popup");
        EXPECT_FLOAT_EQ(frame->getScaleX(), 1);
        stages::expectPlace(Road::towel(), {frame->cw() / 2, 200}, std::nullopt, "towel 1");
        EXPECT_EQ(Road::main()->mask()->getLocalZOrder(), 199);
    });
    stages::at(rec, "towels on the heads", [] {
        if (!Road::main()) return false;
        auto& t = Road::main()->towels().towelTable();
        return t.size() == 2 && therma::live(t[1]) && !therma::live(t[1])->isVisible();
    }, [] {
        auto& t = Road::main()->towels().towelTable();
        stages::expectPlace(therma::live(t[0]), {325 + X(), 180}, 300, "towel 1 on the heroine's head");
        stages::expectPlace(therma::live(t[1]), {590 + X(), 264}, 300, "towel 2 on the mother's head");
        EXPECT_FLOAT_EQ(therma::live(t[0])->getScaleX(), 0.4f);
        EXPECT_FLOAT_EQ(therma::live(t[1])->getScaleX(), 0.5f);
    });
    stages::at(rec, "sieve in", [] { return Road::main() && Road::sieveEgg(6) && Road::main()->eggs().sieve()->numberOfRunningActions() == 0; },
           [] {
               auto* sieve = Road::main()->eggs().sieve();
               stages::expectPlace(sieve, {880 + X(), 190}, 300, "the sieve");
               const eng::Vec2 places[] = {{109.0f, 188.6f}, {211.9f, 168.0f}, {223.1f, 116.1f},
                                           {90.4f, 140.1f},  {113.3f, 73.1f},  {204.7f, 73.3f}};
               for (int n = 1; n <= 6; ++n) {
                   stages::expectPlace(Road::sieveEgg(n), places[n - 1], n, "egg " + std::to_string(n));
                   EXPECT_FLOAT_EQ(Road::sieveEgg(n)->getScaleX(), 0.9f);
               }
               auto* frame = Road::main()->frame();
               stages::expectPlace(Road::main()->eggs().bowl(), {frame->cw() / 2, 175}, std::nullopt,
                                     "the bowl");
               EXPECT_TRUE(!therma::live(Road::main()->_pobo) && !therma::live(Road::main()->_mom))
                   << "the bathers are away while the popup is open";
           });
    stages::at(rec, "eggs in the bowl", [] {
        if (!Road::main()) return false;
        auto& b = Road::main()->eggs().bowlEgg();
        return b.size() == 2 && therma::live(b[1]) && therma::live(b[1])->_stage == 2;
    }, [] {
        auto& b = Road::main()->eggs().bowlEgg();
        stages::expectPlace(therma::live(b[0]), {135, 170}, 1, "the first egg in the bowl");
        stages::expectPlace(therma::live(b[1]), {252, 140}, 1, "the second egg in the bowl");
        EXPECT_FLOAT_EQ(therma::live(b[1])->getRotation(), 10);
    });
    stages::at(rec, "bottle home", [] {
        therma::Soysauce* b = Road::bottle();
        return b && b->numberOfRunningActions() > 0 && b->_count == 0 && b->p().distance(b->_iniP) < 0.01f;
    }, [] { stages::expectPlace(Road::bottle(), {840 + X(), dv::V::h_2()}, 300, "the bottle at home"); });
    stages::at(rec, "bathers back", [] { return Road::main() && Road::main()->stage() == therma::Stage::Eating; }, [] { expectBathers(); });

    Road road;
    ASSERT_TRUE(road.play(1)) << road.failure;
    for (const char* m : {"bar in", "towel 1", "towels on the heads", "sieve in", "eggs in the bowl", "bottle home",
                          "bathers back"})
        EXPECT_TRUE(stages::reached(rec, m)) << m;
    EXPECT_TRUE(kit::follows(rec, kFootsteps)) << "footsteps";
    EXPECT_TRUE(kit::follows(rec, kSideHeroine)) << "the side heroine";
    EXPECT_TRUE(kit::follows(rec, kMother)) << "the mother's arrival";
    EXPECT_TRUE(kit::follows(rec, kSafetyLine)) << "the safety line";
    EXPECT_TRUE(kit::follows(rec, kPetals)) << "the petals";
    EXPECT_TRUE(kit::follows(rec, kTowels)) << "the towels";
    EXPECT_TRUE(kit::follows(rec, kHunger)) << "the hunger talk";
    EXPECT_TRUE(kit::follows(rec, kEggs)) << "the eggs";
    EXPECT_TRUE(kit::follows(rec, kHeroineEats)) << "the heroine eats";
    EXPECT_TRUE(kit::follows(rec, kMotherEatsAndCloses)) << "the mother eats, the closing";
}

// At 4:3 the offsets are (0, 40); at 16:9 X_OFFSET is about 89.
INSTANTIATE_TEST_SUITE_P(Windows, ThermaTimelineByWindow,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1366, 768}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& i) {
                             return std::to_string(i.param.first) + "x" + std::to_string(i.param.second);
                         });

// The later start stages differ only in what the end of the pan's wait starts.
TEST_F(ThermaTimeline, TheLaterStartStagesBranchAtTheEndOfTheWait) {
    const Script towels = {{"sound sfx23727004"}, {"sound sfx23720005", "sound sfx23727004", 6.0}, {"sound v237189", "sound sfx23720005", 0.5}};
    const Script hunger = {{"sound sfx23727004"}, {"sound v237190", "sound sfx23727004", 3.0}, {"clip fpb/fpb_dze1", "sound v237190", 0}};
    for (int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        kit::Recorder rec;
    stages::markTouches(rec);
        markStart(rec);
        Road road;
        ASSERT_TRUE(road.enter({.stage = stage}) && road.arrive()) << road.failure;
        road.advance(7);
        EXPECT_TRUE(kit::follows(rec, kMother)) << "the mother's arrival";
        if (stage == 2) {
            EXPECT_TRUE(kit::follows(rec, kSafetyLine)) << "the safety line";
        }
        EXPECT_TRUE(kit::follows(rec, stage == 2 ? towels : hunger)) << "the branch";
        EXPECT_EQ(rec.count("sound sfx23726030"), 0) << "no bath item bar";
        if (stage == 2) {
            EXPECT_EQ(rec.count("sound v237190"), 0) << "the towels come first";
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
