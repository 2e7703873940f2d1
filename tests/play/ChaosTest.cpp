// Liveness after chaos: for each activity, seeded random touches through the window's touch
// input (from the first scene, and after a random number of road steps), then the activity's
// own road must reach the hand-back within 300 simulated seconds (tests/play/Chaos.h).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/kit/Kit.h"
#include "tests/play/Chaos.h"
#include "tests/play/LeafRoad.h"
#include "tests/play/PumpkinRoad.h"
#include "tests/play/RiceRoad.h"
#include "tests/play/SnowmanDriver.h"
#include "tests/play/SoupRoad.h"
#include "tests/play/ThermaRoad.h"

namespace {

// One row per activity; a road joins as tests/play/Chaos.h says.
const std::vector<chaos::Activity>& activities() {
    static const std::vector<chaos::Activity> rows{
        chaos::activity<ricekit::RiceRoad>("rice", 7, 8),
        chaos::activity<pumpkinroad::Road>("pumpkin", 8, 27),
        chaos::activity<leafroad::Road>("leaf", 9, 20),
        chaos::activity<soupkit::SoupRoad>("warmsoup", 10, 40),
        chaos::activity<snowplay::Driver>("snowman", 11, 30),
        chaos::activity<thermaplay::Road>("therma", 12, 19),
    };
    return rows;
}

constexpr int kSeeds = 8;

struct Case {
    size_t row;
    int seed;
    bool later;
};
void PrintTo(const Case& c, std::ostream* os) { *os << "row " << c.row << ", seed " << c.seed << (c.later ? ", later" : ", first"); }

std::vector<Case> cases() {
    std::vector<Case> out;
    for (size_t r = 0; r < activities().size(); ++r)
        for (int seed = 1; seed <= kSeeds; ++seed)
            for (bool later : {false, true}) out.push_back({r, seed, later});
    return out;
}

class Liveness : public kit::Fixture, public ::testing::WithParamInterface<Case> {};

TEST_P(Liveness, TheRoadReachesTheHandBackAfterChaos) {
    const Case& c = GetParam();
    const chaos::Activity& a = activities()[c.row];
    chaos::Report r = a.run(static_cast<uint64_t>(a.id) * 1000 + static_cast<uint64_t>(c.seed), c.later);
    EXPECT_TRUE(r.handedBack) << a.name << ": " << r.failure << " (chaos " << r.chaosSeconds << " s after "
                              << r.roadStepsBefore << " road steps: " << r.gestures << " gestures, " << r.lostUps
                              << " lost ups, " << r.cancels << " cancels, " << r.focusLosses << " focus losses)";
    RecordProperty("simulated_seconds", std::to_string(r.simulatedSeconds));
    if (r.handedBack) {
        EXPECT_LE(r.takeOverSeconds, 300.0);
    }
    EXPECT_GT(r.gestures, 5);
}

INSTANTIATE_TEST_SUITE_P(Activities, Liveness, ::testing::ValuesIn(cases()), [](const auto& info) {
    const Case& c = info.param;
    return activities()[c.row].name + "_seed" + std::to_string(c.seed) + (c.later ? "_later" : "_first");
});

}  // namespace
