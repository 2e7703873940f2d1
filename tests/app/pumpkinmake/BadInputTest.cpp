// Missing armature files, a missing bone of the heroine, unknown clip lengths, and the monkey
// staying two minutes in each of the pumpkin dish's four scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/Mixer.h"
#include "engine/gfx/TextureCache.h"
#include "nlohmann/json.hpp"
#include "tests/app/pumpkinmake/MakeKit.h"
#include "app/common/layer/PhysicsLayer.h"
#include "tests/kit/Monkey.h"

namespace {

namespace fs = std::filesystem;

// Runs the scenes against a private copy of the armature files under the store folder, so a test
// can delete or edit them without touching the source tree. The texture search path is shared by
// the whole process: armaturesWithout points it at the copy, and TearDown has to point it back.
class PumpkinBadInput : public makekit::Fixture {
protected:
    // Pictures and armature files are looked up in a folder of their own holding a copy of the
    // armature files; `drop` names files left out.
    void armaturesWithout(const std::vector<std::string>& drop) {
        folder_ = storeDir() / "res";
        // Starts from nothing on each call, since one test calls this once per row: fs::copy
        // without an overwrite option throws on a file that already exists, and the file dropped
        // for the last row has to be back.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy(fs::path(AW_SOURCE_DIR) / "res" / "bone", folder_ / "bone", fs::copy_options::recursive);
        for (const auto& f : drop) fs::remove(folder_ / "bone" / f);
        // The copy is the sole search path, so a dropped file cannot be found in the source tree
        // instead.
        eng::TextureCache::get().setSearchPaths({folder_.string()});
    }
    void TearDown() override {
        eng::TextureCache::get().setSearchPaths(
            {std::string(AW_SOURCE_DIR) + "/src", std::string(AW_SOURCE_DIR) + "/res"});
        makekit::Fixture::TearDown();
    }
    fs::path folder_;
};

TEST_F(PumpkinBadInput, AMissingEggOrWhiskFigureIsOneLogLineAndNoCrash) {
    struct Row {
        const char* file;
        int stage;
        const char* line;
    };
    for (const Row& r : {Row{"egg.json", 2, "bone/egg.json"}, Row{"jbq.json", 3, "bone/jbq.json"}}) {
        SCOPED_TRACE(r.file);
        armaturesWithout({r.file});
        clearLog();
        enter(r.stage);
        advance(3);
        EXPECT_EQ(countLog(r.line), 1);
        // A drag across the scene with the figure missing must not repeat the line, hence the
        // second count of 1.
        down(0, {500, 300});
        move(0, {300, 300});
        up(0, {300, 300});
        advance(2);
        EXPECT_EQ(countLog(r.line), 1);
    }
}

TEST_F(PumpkinBadInput, AMissingBoneOfTheHeroineIsOneLogLineAndTheFeedingGoesOn) {
    armaturesWithout({});
    const fs::path addition = folder_ / "bone" / "sj_fpb.d" / "pumpkinoven.json";
    nlohmann::json j;
    std::ifstream(addition) >> j;
    auto& bones = j["bones"];
    for (auto it = bones.begin(); it != bones.end(); ++it)
        if ((*it)["name"] == "fpb1_ys3") {
            // Erasing invalidates the iterator, so the loop stops at once. If no bone had this
            // name the file would keep its content and the count of 1 below would fail.
            bones.erase(it);
            break;
        }
    // Both streams are temporaries that close at the end of their statement, so the file is free
    // to be rewritten here and is complete before the scene loads it.
    std::ofstream(addition) << j.dump();
    clearLog();
    host::game().enterScene("pumpkinoven");
    step();
    EXPECT_EQ(countLog("no bone fpb1_ys3"), 1);
    ASSERT_TRUE(road.feed()) << road.failure;
    EXPECT_EQ(countLog("no bone fpb1_ys3"), 1);
}

TEST_F(PumpkinBadInput, UnknownVoiceLengthsTakeTheFallbacks) {
    // The length table knows nothing: the ingredient voice lasts 1 s, the closing line 3 s.
    const fs::path empty = storeDir() / "lengths.json";
    std::ofstream(empty) << R"({"sounds": {}})";
    enter();
    ASSERT_TRUE(eng::Mixer::get().loadLengths(empty.string()));
    ASSERT_TRUE(until([&] { return main->stage() == pumpkinmake::Stage::Ingredients; }, 3));
    advance(0.6f);
    road.drag(center(Road::ingredient("milk")), Road::bowlZone(), 6);
    ASSERT_TRUE(until([&] { return main->ingredients().voice() != 0; }, 0.5f));
    // The wait above ends on the first frame with a voice, so the 1 s fallback is bracketed: still
    // held at 0.95 s, cleared by 1.05 s.
    advance(0.95f);
    EXPECT_NE(main->ingredients().voice(), 0u);
    advance(0.1f);
    EXPECT_EQ(main->ingredients().voice(), 0u);
}

class LongMonkey : public kit::Fixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        // CUTCOUNT is a global that outlives a scene. It is set to 1 before and after, so each run
        // starts alike and later tests don't inherit what the monkey left.
        common::CUTCOUNT = 1;
    }
    void TearDown() override {
        kit::Fixture::TearDown();
        common::CUTCOUNT = 1;
    }
};

TEST_P(LongMonkey, StaysTwoMinutesInTheScene) {
    const kit::MonkeyReport r = kit::runMonkey(GetParam(), {}, 120, 7, true);
    // One second of the 120 is allowed for; a monkey that left the scene early would fall short.
    // The event count shows that it kept touching things.
    EXPECT_GE(r.inScene, 119.0f);
    EXPECT_GT(r.events, 1000);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Pumpkin, LongMonkey,
                         ::testing::Values("pumpkinhandle", "pumpkincook", "pumpkinmake", "pumpkinoven"));

}  // namespace
