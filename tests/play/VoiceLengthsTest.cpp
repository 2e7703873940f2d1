// Every activity's road reaches its hand-back whatever its voices last: each voice clip ("v"
// and six digits) of the length table set to 0.1 s, 1.5 s and 6 s in turn. A stage whose
// end waits on one voice ending inside another's window, or a wait that a long voice outlasts,
// strands the child here.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/audio/Mixer.h"
#include "engine/gfx/Fragments.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"
#include "tests/play/LeafRoad.h"
#include "tests/play/PumpkinBakeRoad.h"
#include "tests/play/PumpkinRoad.h"
#include "tests/play/RiceRoad.h"
#include "tests/play/SnowmanDriver.h"
#include "tests/play/SoupRoad.h"
#include "tests/play/ThermaRoad.h"

namespace {

struct Activity {
    const char* name;
    const char* handBack;  // the scene the activity hands over to at its end
    // Plays the activity's road from "select"; "" when it got to its end, else where it stuck.
    std::function<std::string()> play;
};

const Activity kActivities[] = {
    {"Snowman", "select", [] { snowplay::Driver r; r.play(); return r.failure; }},
    {"WarmSoup", "select", [] { soupkit::SoupRoad r; r.play(true); return r.failure; }},
    {"Pumpkin", "select",
     [] {
         pumpkinroad::Road first;
         if (!(first.enterFromSelect() && first.handle() && first.cook())) return "first half: " + first.failure;
         bakeroad::BakeRoad bake;
         bake.make(true) && bake.feed();
         return bake.failure.empty() ? "" : "second half: " + bake.failure;
     }},
    {"Leaf", "select", [] { leafroad::Road r; r.play({}); return r.failure; }},
    {"RiceHarvest", "riceshelling", [] { ricekit::RiceRoad r; r.play(false); return r.failure; }},
    {"HotSpring", "select", [] { thermaplay::Road r; r.play(1); return r.failure; }},
    // Started at the hunger talk, where the mother's lines follow each other by their lengths.
    {"HotSpringFromTheHunger", "select",
     [] {
         thermaplay::Road r;
         r.enter({.stage = 3}) && r.arrive() && r.eggs() && r.soy() && r.toTheEnd();
         return r.failure;
     }},
};

bool isVoice(const std::string& clip) {
    static const std::regex voice("v[0-9]{6}");
    return std::regex_match(clip, voice);
}

class VoiceLengths : public kit::Fixture, public ::testing::WithParamInterface<std::tuple<size_t, double>> {
protected:
    // Sets every voice of the length table files to `seconds`; returns their names.
    static std::set<std::string> setEveryVoice(double seconds) {
        std::set<std::string> voices;
        for (const auto& f : eng::jsonFragments(std::string(AW_SOURCE_DIR) + "/res", "sounds")) {
            std::ifstream in(f);
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            if (!j.is_object() || !j.contains("sounds")) continue;
            for (auto& [clip, v] : j["sounds"].items())
                if (isVoice(clip)) voices.insert(clip);
        }
        for (const auto& v : voices) eng::Mixer::get().setLength(v, seconds);
        return voices;
    }
};

TEST_P(VoiceLengths, TheRoadReachesItsHandBack) {
    const Activity& a = kActivities[std::get<0>(GetParam())];
    const double seconds = std::get<1>(GetParam());
    const std::set<std::string> voices = setEveryVoice(seconds);
    ASSERT_GT(voices.size(), 50u);
    EXPECT_EQ(a.play(), "");
    const auto* last = host::game().lastEntry();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name, a.handBack);
    // Every voice the road heard was one of those set, so none kept a length of its own.
    int heard = 0;
    for (const auto& clip : eng::Mixer::get().history())
        if (isVoice(clip)) {
            ++heard;
            EXPECT_TRUE(voices.count(clip)) << clip << " is not in the length table";
        }
    EXPECT_GT(heard, 0);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, VoiceLengths,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kActivities)),
                                            ::testing::Values(0.1, 1.5, 6.0)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, double>>& info) {
                             const double s = std::get<1>(info.param);
                             return std::string(kActivities[std::get<0>(info.param)].name) + "_" +
                                    (s < 1 ? "Short" : s < 2 ? "Middle" : "Long");
                         });

}  // namespace
