#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/game_init.h"
#include "engine/Random.h"
#include "engine/gfx/Png.h"
#include "framework/SceneRegistry.h"
#include "host/FrontEnd.h"
#include "host/Game.h"
#include "host/ResourcePacks.h"
#include "host/Settings.h"
#include "host/headless/HeadlessRunner.h"
#include "tests/kit/Kit.h"

namespace {

namespace fs = std::filesystem;

// A stand-in first scene for an activity, registered for the length of one test.
class Stand : public dv::Scene {
public:
    explicit Stand(const dv::Params& p) : Scene(p) { setClassName("Stand"); }
};
class Broken : public dv::Scene {
public:
    // Throws while the scene is being built, so there is no new scene to show and the running one
    // stays.
    explicit Broken(const dv::Params& p) : Scene(p) { throw std::runtime_error("broken scene"); }
};

template <class S>
struct TempScene {
    std::string name;
    std::optional<dv::SceneEntry> old;
    explicit TempScene(std::string n) : name(std::move(n)), old(dv::registerScene(name, dv::sceneEntry<S>())) {}
    ~TempScene() { dv::restoreScene(name, std::move(old)); }
};

class Headless : public kit::Fixture {
protected:
    // Runs may leave resource packs installed outside the fixture, so they are dropped here. The
    // override hides the fixture's own TearDown and has to call it.
    void TearDown() override {
        host::clearPacks();
        Fixture::TearDown();
    }
    // Parses the arguments (the store folder is the test's own) and runs the headless front end.
    host::HeadlessResult run(std::vector<std::string> args) {
        // Added last because --set is applied in order: the test's folder wins over an earlier
        // PATH_STORE_APP.
        args.push_back("--set");
        args.push_back("PATH_STORE_APP=" + storeDir().string());
        auto parsed = host::parseCommandLine(args);
        // Not an ASSERT, which cannot be used in a function that returns a value.
        EXPECT_FALSE(parsed.exitCode) << parsed.message;
        return host::runHeadless(parsed.options, {.config = {}, .moduleInit = &app::gameInit});
    }
    std::string frames() const { return (storeDir() / "frames").string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(storeDir() / name) << text;
        return (storeDir() / name).string();
    }
    static eng::Color4B pixel(const eng::Image& img, int x, int y) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The plain ground of "select".
    static bool isGround(eng::Color4B c) {
        // Within 6 of the ground colour in each channel, alpha left out.
        return std::abs(c.r - 246) <= 6 && std::abs(c.g - 226) <= 6 && std::abs(c.b - 190) <= 6;
    }
};

TEST_F(Headless, SelectForOneSecondWritesTwoFrames) {
    auto r = run({"--scene", "select", "--seconds", "1", "--frames", frames()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(r.steps, 60);
    EXPECT_EQ(r.scene, "select");
    // One second is 60 steps and a frame is written every 30 by default. The file's number is the
    // step it was taken at, padded to five digits.
    const std::vector<std::string> want{(fs::path(frames()) / "frame_00030.png").string(),
                                        (fs::path(frames()) / "frame_00060.png").string()};
    EXPECT_EQ(r.frames, want);
    for (const auto& f : want) {
        SCOPED_TRACE(f);
        eng::Image img;
        ASSERT_TRUE(eng::readPng(f, img));
        EXPECT_EQ(img.width, 1024);
        EXPECT_EQ(img.height, 768);
        size_t differing = 0;
        // Starts at the second pixel and compares each with the first. The frame has 1024 * 768 =
        // 786432 pixels, so more than 78643 have to differ, which a blank frame would fail.
        for (size_t i = 4; i < img.rgba.size(); i += 4)
            if (std::equal(&img.rgba[i], &img.rgba[i] + 4, &img.rgba[0]) == false) ++differing;
        EXPECT_GT(differing, img.rgba.size() / 4 / 10) << "more than a tenth of the frame is not the corner's colour";
        // V = 960 x 720 (16/15 pixels a point): the upper row's middle button is centred at
        // (480, 490), the gap between the rows at (480, 360).
        EXPECT_FALSE(isGround(pixel(img, 512, static_cast<int>((720 - 490) * 16.0f / 15))));
        EXPECT_TRUE(isGround(pixel(img, 512, 384)));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(frames()), fs::directory_iterator()), 2);
}

TEST_F(Headless, FramesFollowTheWindowFitOfAWideScreen) {
    // Half a second is 30 steps, so every 30 gives a single frame.
    auto r = run({"--seconds", "0.5", "--every", "30", "--width", "1280", "--height", "720", "--frames", frames()});
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.frames.size(), 1u);
    eng::Image img;
    ASSERT_TRUE(eng::readPng(r.frames[0], img));
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    // V.w = 640 * 16/9, so X_OFFSET = (V.w - 960) / 2 and one pixel is V.w / 1280 design points.
    const float vw = 640.0f * 1280 / 720, xOffset = (vw - 960) / 2;
    auto px = [&](float designX) { return static_cast<int>(designX / vw * 1280); };
    const int upperRow = static_cast<int>((1 - 450.0f / 640) * 720);
    // The left button spans 50..310 of the base width and the gap to the next one 310..350,
    // both moved right by X_OFFSET.
    EXPECT_FALSE(isGround(pixel(img, px(xOffset + 60), upperRow)));
    EXPECT_TRUE(isGround(pixel(img, px(xOffset + 330), upperRow)));
    // Without the offset the left button would cover this point, so ground here shows that the row
    // has moved.
    EXPECT_TRUE(isGround(pixel(img, px(60), upperRow)));
    EXPECT_FALSE(isGround(pixel(img, px(xOffset + 480), upperRow)));
    EXPECT_NEAR(host::settings().X_OFFSET, xOffset, 1e-3);
    EXPECT_NEAR(host::settings().V.w, vw, 1e-3);
}

TEST_F(Headless, AReplayedTapOnAnActivityButtonEntersItsScene) {
    TempScene<Stand> snowman("snowman");
    // Snowman is the middle button of the lower row: (480, 320 + Y_OFFSET - 130) = (480, 230).
    std::string script = write("tap.txt",
                               "# tap the snowman button\n"
                               "0.50 down 1 480 230\n"
                               "0.55 up   1 480 230\n");
    auto r = run({"--seconds", "1", "--replay", script, "--params", R"({"id": 11})"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.scene, "snowman");
    const auto& entries = host::game().entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "select");
    EXPECT_EQ(entries[0].params, (dv::Params{.id = 11}));
    EXPECT_EQ(entries[1].name, "snowman");
    EXPECT_EQ(entries[1].transition, "");
}

TEST_F(Headless, EventsAfterTheLastStepAreNotPlayed) {
    TempScene<Stand> snowman("snowman");
    // The point is the same as in the test above; only the times lie past the one second, so
    // "select" has to stay.
    std::string script = write("late.txt", "1.50 down 1 480 230\n1.55 up 1 480 230\n");
    auto r = run({"--seconds", "1", "--replay", script});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.scene, "select");
}

TEST_F(Headless, TheSceneIsEnteredWithItsParams) {
    auto r = run({"--scene", "riceshelling", "--params", R"({"stage": 2})", "--seconds", "0.1"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.scene, "riceshelling");
    ASSERT_TRUE(host::game().lastEntry());
    EXPECT_EQ(host::game().lastEntry()->params, (dv::Params{.stage = 2}));
}

TEST_F(Headless, TheSeedSeedsTheGenerator) {
    auto r = run({"--seconds", "0", "--seed", "77"});
    EXPECT_EQ(r.exitCode, 0);
    eng::Random fresh;
    fresh.seed(77);
    // The shared generator has to give the same first number as a fresh one with this seed, so
    // nothing may draw from it during the run; zero seconds keeps steps out of it.
    EXPECT_EQ(eng::rng().integer(0, 1 << 30), fresh.integer(0, 1 << 30));
}

TEST_F(Headless, AnErrorThatReachesTheHandlerExitsOne) {
    expectErrors();
    TempScene<Broken> broken("broken");
    auto r = run({"--scene", "broken", "--seconds", "0.2"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(r.scene, "select");
}

TEST_F(Headless, AFramesFolderThatCannotBeMadeExitsTwo) {
    // A plain file stands where the parent folder should be, so the folder cannot be made and the
    // run ends before its first step.
    std::string file = write("taken", "a file, not a folder");
    auto r = run({"--seconds", "0.5", "--frames", file + "/sub"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.steps, 0);
}

TEST_F(Headless, RunMainExitCodes) {
    struct Row {
        std::vector<std::string> args;
        int code;
    };
    const std::string store = "PATH_STORE_APP=" + storeDir().string();
    // Rows that really run bring their own store folder; the others end while the arguments are
    // read.
    const Row rows[] = {
        {{"--help"}, 0},
        {{"--seconds", "0.1", "--set", store}, 0},
        {{"--params", "{\"nope\":1}"}, 2},
        {{"--scene", "manualskirt", "--params", "{\"stage\":4}"}, 2},
        {{"--scene", "manualskirt", "--params", "{\"stage\":2}", "--seconds", "0.1", "--set", store}, 0},
        {{"--every"}, 2},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args{"autumnwinter"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        std::vector<char*> argv;
        // Filled only once args is complete: the pointers lead into its strings, and a vector that
        // grows may move them.
        for (auto& a : args) argv.push_back(a.data());
        EXPECT_EQ(host::runMain(static_cast<int>(argv.size()), argv.data(), {.config = {}, .moduleInit = &app::gameInit}),
                  row.code)
            << args.back();
    }
}

TEST(WindowToDesign, MapsWindowPixelsToDesignPointsWithYUp) {
    const eng::Size v{1152, 648};  // the window's own shape: no bars
    struct Row {
        float x, y, wantX, wantY;
    };
    // The scale is 1152 / 1280 = 0.9 both ways and y is turned over: (320, 540) gives 320 * 0.9 =
    // 288 and (720 - 540) * 0.9 = 162.
    const Row rows[] = {{0, 0, 0, 648}, {1280, 720, 1152, 0}, {640, 360, 576, 324}, {320, 540, 288, 162}};
    for (const auto& r : rows) {
        eng::Vec2 p = host::windowToDesign(r.x, r.y, 1280, 720, v);
        EXPECT_FLOAT_EQ(p.x, r.wantX);
        EXPECT_FLOAT_EQ(p.y, r.wantY);
    }
}

}  // namespace
