// Asset tables split by activity: manifest.d, sounds.d and an armature's <name>.d additions.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/armature/ArmatureData.h"
#include "engine/audio/Mixer.h"
#include "engine/gfx/Fragments.h"
#include "engine/gfx/TextureCache.h"
#include "tests/gfx/TempDir.h"

namespace {

// Opening a file does not create its folder, so a test must make the ".d" folder before it writes
// there. The temporary stream closes at the end of the statement, so the text is on disk when a
// loader looks.
void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// b.json is written before a.json, so the order of creation cannot pass for the order of names.
// notes.txt is left out for its extension, and a folder that does not exist gives an empty list,
// not an error.
TEST(Fragments, MainFileFirstThenAdditionsInNameOrder) {
    gfxtest::TempDir dir;
    std::filesystem::create_directories(dir.path / "sounds.d");
    write(dir / "sounds.json", "{}");
    write(dir / "sounds.d/b.json", "{}");
    write(dir / "sounds.d/a.json", "{}");
    write(dir / "sounds.d/notes.txt", "");
    auto files = eng::jsonFragments(dir.path.string(), "sounds");
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], dir / "sounds.json");
    EXPECT_EQ(files[1], dir / "sounds.d/a.json");
    EXPECT_EQ(files[2], dir / "sounds.d/b.json");
    EXPECT_TRUE(eng::jsonFragments((dir.path / "none").string(), "sounds").empty());
}

TEST(Fragments, ManifestAdditionsGivePictureSizes) {
    gfxtest::TempDir dir;
    std::filesystem::create_directories(dir.path / "manifest.d");
    write(dir / "manifest.json", R"({"pictures": {"a.png": {"size": [10, 20]}}})");
    write(dir / "manifest.d/act.json", R"({"pictures": {"b.png": {"size": [30, 40]}}})");
    eng::TextureCache cache;
    cache.loadManifests(dir.path.string());
    // The cache returns a null pointer for a name it does not know, so these must stop the test
    // before the entry is used.
    ASSERT_NE(cache.entry("a.png"), nullptr);
    ASSERT_NE(cache.entry("b.png"), nullptr);
    EXPECT_EQ(cache.entry("b.png")->size.width, 30);
}

// Lines that say a manifest file gave a picture other values than an earlier file.
std::vector<std::string> clashes(eng::TextureCache& cache, const std::string& resDir) {
    // The sink writes into this local list by reference, so the old sink has to be back before the
    // function returns. Lines on other matters are dropped meanwhile.
    std::vector<std::string> lines;
    auto old = eng::setLogSink([&](const std::string& l) {
        if (l.find("other values") != std::string::npos) lines.push_back(l);
    });
    cache.loadManifests(resDir);
    eng::setLogSink(old);
    return lines;
}

// Values count as a clash just when they differ: a.json repeats the main file and stays silent,
// b.json differs and gives the one line. That line has to name the picture, the file that changed
// it and the file that gave it first.
TEST(Fragments, APictureTwoFilesGiveOtherValuesIsLoggedAndTheLaterCounts) {
    gfxtest::TempDir dir;
    std::filesystem::create_directories(dir.path / "manifest.d");
    write(dir / "manifest.json", R"({"pictures": {"bar/cover.png": {"size": [200, 440], "color": [255, 255, 255, 40]}}})");
    // The same values again say nothing; other values in a later file do.
    write(dir / "manifest.d/a.json", R"({"pictures": {"bar/cover.png": {"size": [200, 440], "color": [255, 255, 255, 40]}}})");
    write(dir / "manifest.d/b.json", R"({"pictures": {"bar/cover.png": {"size": [150, 400], "color": [255, 240, 215]}}})");
    eng::TextureCache cache;
    const auto lines = clashes(cache, dir.path.string());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bar/cover.png"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("b.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("manifest.json"), std::string::npos) << lines[0];
    ASSERT_NE(cache.entry("bar/cover.png"), nullptr);
    EXPECT_EQ(cache.entry("bar/cover.png")->size.width, 150);
    // The later entry replaces the earlier one whole: b.json gives three colour numbers, so alpha
    // becomes 255 and the 40 from manifest.json does not carry over.
    EXPECT_EQ(cache.entry("bar/cover.png")->color.a, 255);
}

// One activity's table must not change the pictures of another: a bar cover turned opaque by a
// later file hid every item of the skirt's and the headband's bars.
TEST(Fragments, TheShippedManifestsGiveEveryPictureOneSetOfValues) {
    // A cache of its own starts without entries, so any clash reported comes from the shipped
    // files alone.
    eng::TextureCache cache;
    const auto lines = clashes(cache, std::string(AW_SOURCE_DIR) + "/res");
    for (const auto& l : lines) ADD_FAILURE() << l;
}

TEST(Fragments, SoundAdditionsAddToTheTable) {
    gfxtest::TempDir dir;
    write(dir / "main.json", R"({"sounds": {"v1": 2.0, "v2": 3.0}})");
    write(dir / "more.json", R"({"sounds": {"v2": 4.5, "v3": 1.5}})");
    auto& m = eng::Mixer::get();
    ASSERT_TRUE(m.loadLengths(dir / "main.json"));
    ASSERT_TRUE(m.addLengths(dir / "more.json"));
    EXPECT_EQ(m.knownLength("v1"), 2.0);
    EXPECT_EQ(m.knownLength("v2"), 4.5);
    EXPECT_EQ(m.knownLength("v3"), 1.5);
    // Back to the shipped table for the tests that follow.
    m.resetLengths();
}

// The hat names a parent that exists just in the main file, so parents must be resolved over the
// merged bones. broken.json sorts after act.json; it is passed over without losing the main figure
// or what act.json added.
TEST(Fragments, ArmatureAdditionsAddBonesAndClips) {
    gfxtest::TempDir dir;
    std::filesystem::create_directories(dir.path / "fig.d");
    write(dir / "fig.json", R"({"name": "fig", "bones": [{"name": "body", "parent": ""}],
        "clips": {"idle": {"frames": 24, "loop": true, "bones": {}}}})");
    write(dir / "fig.d/act.json", R"({"bones": [{"name": "hat", "parent": "body"}],
        "clips": {"jump": {"frames": 12, "bones": {"hat": [{"frame": 0, "y": 5}]}}}})");
    write(dir / "fig.d/broken.json", "{not json");
    auto a = eng::loadArmatureFile(dir / "fig.json");
    ASSERT_TRUE(a.has_value());
    EXPECT_GE(a->boneIndex("hat"), 0);
    EXPECT_EQ(a->bones[a->boneIndex("hat")].parent, a->boneIndex("body"));
    EXPECT_TRUE(a->clips.count("idle"));
    ASSERT_TRUE(a->clips.count("jump"));
    EXPECT_EQ(a->clips.at("jump").frames, 12);
}

}  // namespace
