// The pumpkin dish, the leaf handicraft and the hot spring can be finished from wherever a
// child's own touches leave them: seeded random touches (taps and drags, up to three fingers,
// half of them on touchable nodes) for 5 to 60 simulated seconds, from the first scene or
// after a random number of the road's steps, then the activity's road takes over and must
// reach the hand-back to "select" within 300 simulated seconds.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"
#include "tests/play/LeafRoad.h"
#include "tests/play/PumpkinRoad.h"
#include "tests/play/ThermaRoad.h"

namespace {

using eng::Vec2;

// Random touches through the director's dispatcher for `seconds` (or until the activity has
// handed back), every finger lifted at the end. Finger ids start at 100, so they never meet
// the road's own finger 0.
void chaos(roadkit::RoadBase& road, float seconds, const std::function<bool()>& handedBack, std::mt19937_64& gen) {
    struct Finger {
        int id;
        std::vector<Vec2> path;
        size_t next = 0;
    };
    auto& d = eng::Director::get();
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(gen); };
    auto chance = [&](float p) { return uniform(0, 1) < p; };
    const eng::Size screen = d.getVisibleSize();
    std::vector<Finger> fingers;
    std::vector<eng::Node*> touchable;
    int nextId = 100;
    // The back button is left alone: a child who leaves the activity is not taken back.
    auto onBack = [&](Vec2 p) {
        const eng::Node* back =
            road.find([](eng::Node* n) { return n->getClassName() == "BackButton" && !n->isDestroyed(); });
        return back && back->getWorldBoundingBox().contains(p);
    };
    auto anywhere = [&] {
        Vec2 p;
        do p = Vec2{uniform(0, screen.width), uniform(0, screen.height)};
        while (onBack(p));
        return p;
    };
    auto somewhere = [&] {
        if (chance(0.5f) && d.getRunningScene()) {
            d.touch().collectTouchable(d.getRunningScene(), touchable);
            if (!touchable.empty()) {
                const eng::Rect r =
                    touchable[std::uniform_int_distribution<size_t>(0, touchable.size() - 1)(gen)]->getWorldBoundingBox();
                const Vec2 p{r.midX() + uniform(-0.4f, 0.4f) * r.size.width, r.midY() + uniform(-0.4f, 0.4f) * r.size.height};
                if (!onBack(p)) return p;
            }
        }
        return anywhere();
    };
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames && !handedBack(); ++f) {
        if (fingers.size() < 3 && chance(fingers.empty() ? 0.25f : 0.04f)) {
            Finger fg{nextId++, {somewhere()}};
            if (!chance(0.35f)) {  // a drag, else a tap
                const Vec2 start = fg.path[0];
                const Vec2 end = chance(0.3f) ? start + Vec2{uniform(-150, 150), uniform(-150, 150)} : somewhere();
                const int moves = static_cast<int>(uniform(3, 60));
                for (int i = 1; i <= moves; ++i)
                    fg.path.push_back(start + (end - start) * (static_cast<float>(i) / static_cast<float>(moves)) +
                                      Vec2{uniform(-4, 4), uniform(-4, 4)});
            }
            fingers.push_back(std::move(fg));
        }
        for (auto& fg : fingers) {
            const size_t n = fg.path.size();
            const eng::TouchPhase phase = fg.next == 0 ? eng::TouchPhase::Began
                                          : fg.next >= n ? eng::TouchPhase::Ended
                                                         : eng::TouchPhase::Moved;
            d.touch().queue({fg.id, phase, fg.path[std::min(fg.next, n - 1)]});
            ++fg.next;
        }
        std::erase_if(fingers, [](const Finger& fg) { return fg.next > fg.path.size(); });
        road.step();
    }
    for (auto& fg : fingers) d.touch().queue({fg.id, eng::TouchPhase::Ended, fg.path.back()});
    road.step();
}

// One activity: how its road starts from "select", takes steps and takes over.
struct Activity {
    const char* name;
    int id;
    int roadSteps;  // steps of an untouched take-over from the first scene to the hand-back
    // From "select" into the first scene, `steps` road steps, chaos, then the take-over.
    std::function<std::string(int steps, float chaosSeconds, std::mt19937_64&)> run;
};

template <class Road, class Enter>
std::string playWithChaos(Enter enter, int steps, float chaosSeconds, std::mt19937_64& gen) {
    Road road;
    if (!enter(road)) return "entry: " + road.failure;
    if (steps > 0 && !road.takeSteps(steps, 300)) return "before the touches: " + road.failure;
    if (road.handedBack()) return "the hand-back came before the touches";
    chaos(road, chaosSeconds, [] { return Road::handedBack(); }, gen);
    if (!road.takeOver(300)) return road.failure;
    return "";
}

const Activity kActivities[] = {
    {"Pumpkin", 8, 27,
     [](int steps, float s, std::mt19937_64& g) {
         return playWithChaos<pumpkinroad::Road>([](auto& r) { return r.enterFromSelect(); }, steps, s, g);
     }},
    {"Leaf", 9, 20,
     [](int steps, float s, std::mt19937_64& g) {
         return playWithChaos<leafroad::Road>([](auto& r) { return r.fromSelect(); }, steps, s, g);
     }},
    {"HotSpring", 12, 19,
     [](int steps, float s, std::mt19937_64& g) {
         return playWithChaos<thermaplay::Road>([](auto& r) { return r.fromSelect(); }, steps, s, g);
     }},
};

constexpr int kSeeds = 8;

// (activity, seed, whether the touches come after a random number of the road's steps)
using Case = std::tuple<size_t, int, bool>;
class TakeOver : public kit::Fixture, public ::testing::WithParamInterface<Case> {};

TEST_P(TakeOver, RandomTouchesThenTheRoadReachesTheHandBack) {
    const auto [index, seed, later] = GetParam();
    const Activity& a = kActivities[index];
    std::mt19937_64 gen(static_cast<uint64_t>(seed) * 7919 + index * 131 + (later ? 1 : 0));
    const float seconds = std::uniform_real_distribution<float>(5, 60)(gen);
    const int steps = later ? std::uniform_int_distribution<int>(1, a.roadSteps - 1)(gen) : 0;
    SCOPED_TRACE(testing::Message() << steps << " steps, then " << seconds << " s of touches");
    EXPECT_EQ(a.run(steps, seconds, gen), "");
    const auto* last = host::game().lastEntry();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name, "select");
    EXPECT_EQ(last->params.id, a.id);
}

INSTANTIATE_TEST_SUITE_P(ThreeActivities, TakeOver,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kActivities)),
                                            ::testing::Range(1, kSeeds + 1), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(kActivities[std::get<0>(info.param)].name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + (std::get<2>(info.param) ? "_Later" : "_First");
                         });

}  // namespace
