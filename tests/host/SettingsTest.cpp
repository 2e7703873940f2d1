/*
 * Checks how host settings are built up in layers: defaults, then the "KEY = value" lines of a
 * file, then --set overrides, and last the fit to a window and the hand-over to the engine. The
 * parsers change the Settings object they are given and return messages; a rejected entry adds one
 * message and leaves the earlier value standing. Later layers win, except that the window fit
 * respects a scale the settings gave explicitly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "framework/ST.h"
#include "host/Settings.h"

using host::Settings;

TEST(Settings, Defaults) {
    Settings s = host::defaults();
    // The fit of the default 1024 x 768 window: a 4:3 screen, 40 points taller than the base.
    EXPECT_EQ(s.X_OFFSET, 0);
    // 1024 pixels over the 960-point base width is a scale of 1.0667, so 768 pixels hold 720
    // points; half of the 80 points above the 640 base goes to the offset.
    EXPECT_EQ(s.Y_OFFSET, 40);
    EXPECT_EQ(s.V.w, 960);
    EXPECT_EQ(s.V.h, 720);
    EXPECT_EQ(s.V.w_2, 480);
    EXPECT_EQ(s.V.h_2, 360);
    // Both factors follow the growth of the visible area: 720 / 640 = 1.125 for Y_FACTOR, and 1.25
    // x 1.125 = 1.40625 for BG_SCALE.
    EXPECT_FLOAT_EQ(s.BG_SCALE, 1.40625f);
    EXPECT_FLOAT_EQ(s.Y_FACTOR, 1.125f);
    EXPECT_FALSE(s.IS_AD_ON);
    EXPECT_EQ(s.DEVICE_MODEL, "desktop");
    EXPECT_FALSE(s.GAME_PLAY_TIME.has_value());
    EXPECT_EQ(s.WORLD_STATE, 0);
    EXPECT_EQ(s.SEASON_TYPE, (std::vector<std::string>{"spring", "summer", "autumn", "winter"}));
    EXPECT_FALSE(s.CUR_VERSION.has_value());
    EXPECT_FALSE(s.CURRENT_MODULE_NAME.has_value());
    EXPECT_FALSE(s.QX_CURRENT_UPDATE_MODULE.has_value());
    EXPECT_FALSE(s.PATH_STORE_APP.empty());
}

TEST(Settings, FileOverridesDefaults) {
    Settings s = host::defaults();
    auto messages = host::parseSettings(s, R"(# host settings
IS_AD_ON = true
DEVICE_MODEL = x4          # the tall tablet
GAME_PLAY_TIME = 120.5
WORLD_STATE = 6
SEASON_TYPE = spring, summer, "autumn", winter
CUR_VERSION = "3.2.1 # not a comment"
QX_CURRENT_UPDATE_MODULE = autumnwinter
PATH_STORE_APP = /tmp/aw store

BG_SCALE = 1.25
)", "host.cfg");
    // The streamed front() is evaluated only when the check fails, which means a message exists,
    // so it is not reached on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(s.IS_AD_ON);
    EXPECT_EQ(s.DEVICE_MODEL, "x4");
    EXPECT_EQ(s.GAME_PLAY_TIME, 120.5);
    EXPECT_EQ(s.WORLD_STATE, 6);
    // Items are split at commas, and the spaces and quotes around an item are not part of it.
    EXPECT_EQ(s.SEASON_TYPE, (std::vector<std::string>{"spring", "summer", "autumn", "winter"}));
    // Inside quotes a # belongs to the value, while the unquoted one after x4 starts a comment.
    EXPECT_EQ(s.CUR_VERSION, "3.2.1 # not a comment");
    EXPECT_EQ(s.QX_CURRENT_UPDATE_MODULE, "autumnwinter");
    EXPECT_FALSE(s.CURRENT_MODULE_NAME.has_value());
    // A space inside an unquoted value is kept.
    EXPECT_EQ(s.PATH_STORE_APP, "/tmp/aw store");
    EXPECT_EQ(s.BG_SCALE, 1.25f);

    // An empty value makes an optional global absent again.
    host::parseSettings(s, "GAME_PLAY_TIME =\nCUR_VERSION=", "more.cfg");
    EXPECT_FALSE(s.GAME_PLAY_TIME.has_value());
    EXPECT_FALSE(s.CUR_VERSION.has_value());
}

TEST(Settings, MalformedLinesNameFileAndLineAndKeepTheValue) {
    Settings s = host::defaults();
    auto messages = host::parseSettings(s, R"(WORLD_STATE = 2
WORLD_STATE = two
IS_AD_ON = yes
just words
BG_SCALE = -1
NO_SUCH_KEY = 1
X_OFFSET = 40
= 5
SEASON_TYPE = spring,,winter
GAME_PLAY_TIME = 1e999
)", "host.cfg");
    struct Expect {
        int line;
        const char* key;
    } expected[] = {{2, "WORLD_STATE"}, {3, "IS_AD_ON"},    {4, "KEY = value"}, {5, "BG_SCALE"},
                    {6, "NO_SUCH_KEY"}, {7, "X_OFFSET"},    {8, "key"},         {9, "SEASON_TYPE"},
                    {10, "GAME_PLAY_TIME"}};
    // The loop indexes both arrays with one counter, so a differing count has to stop the test
    // here.
    ASSERT_EQ(messages.size(), std::size(expected));
    for (size_t i = 0; i < messages.size(); ++i) {
        std::string prefix = "host.cfg:" + std::to_string(expected[i].line) + ": ";
        // A backward search from position 0 can match only at the start, which makes this a prefix
        // test.
        EXPECT_EQ(messages[i].rfind(prefix, 0), 0u) << messages[i];
        EXPECT_NE(messages[i].find(expected[i].key), std::string::npos) << messages[i];
    }
    EXPECT_EQ(s.WORLD_STATE, 2);  // the good line before the bad one stands
    EXPECT_FALSE(s.IS_AD_ON);
    EXPECT_FLOAT_EQ(s.BG_SCALE, host::defaults().BG_SCALE);
    EXPECT_EQ(s.X_OFFSET, 0);
    // The list with the empty item is refused as a whole: the four default seasons remain, not the
    // two that could be read.
    EXPECT_EQ(s.SEASON_TYPE.size(), 4u);
    EXPECT_FALSE(s.GAME_PLAY_TIME.has_value());
}

TEST(Settings, LoadsAFileAndReportsAMissingOne) {
    auto dir = std::filesystem::temp_directory_path() / "aw_settings_test";
    std::filesystem::create_directories(dir);
    auto file = (dir / "host.cfg").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << "WORLD_STATE = 3\nWORLD_STATE 4\n";
    Settings s = host::defaults();
    auto messages = host::loadSettingsFile(s, file);
    EXPECT_EQ(s.WORLD_STATE, 3);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(file + ":2: ", 0), 0u) << messages[0];

    Settings t = host::defaults();
    messages = host::loadSettingsFile(t, (dir / "none.cfg").string());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("none.cfg"), std::string::npos);
    EXPECT_EQ(t.WORLD_STATE, 0);
    std::filesystem::remove_all(dir);
}

TEST(Settings, CommandLineOverridesComeLast) {
    Settings s = host::defaults();
    host::parseSettings(s, "WORLD_STATE = 3\nDEVICE_MODEL = ipad\n", "host.cfg");
    // Both "--set KEY=value" and "--set=KEY=value" are accepted. Messages keep the order of the
    // arguments: the bad number, the stray word, the unknown key, and the last --set with nothing
    // after it. WORLD_STATE ends at 4, since 4 replaces the file's 3 and the later "x" is refused.
    auto messages = host::parseOverrides(
        s, {"--set", "WORLD_STATE=4", "--set=IS_AD_ON=true", "--set", "CURRENT_MODULE_NAME=aw", "--set", "WORLD_STATE=x",
            "stray", "--set", "NOPE=1", "--set"});
    EXPECT_EQ(s.WORLD_STATE, 4);
    EXPECT_TRUE(s.IS_AD_ON);
    EXPECT_EQ(s.CURRENT_MODULE_NAME, "aw");
    EXPECT_EQ(s.DEVICE_MODEL, "ipad");
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_NE(messages[0].find("WORLD_STATE=x"), std::string::npos);
    EXPECT_NE(messages[1].find("stray"), std::string::npos);
    EXPECT_NE(messages[2].find("NOPE"), std::string::npos);
    EXPECT_NE(messages[3].find("--set"), std::string::npos);
}

TEST(Settings, WindowFitTable) {
    // The visible area takes the window's shape and never falls below 960 x 640. For 1280 x 800
    // the smaller ratio, 800 / 640 = 1.25, sets the scale: the height stays 640, the width becomes
    // 1280 / 1.25 = 1024, and xOff is (1024 - 960) / 2 = 32.
    struct Case {
        float winW, winH;
        float vw, vh, xOff, yOff, bgScale, yFactor;
    } cases[] = {
        {960, 640, 960, 640, 0, 0, 1.25f, 1},                          // 3:2, the base
        {1920, 1280, 960, 640, 0, 0, 1.25f, 1},                        // same shape, more pixels
        {1024, 768, 960, 720, 0, 40, 1.40625f, 1.125f},                // 4:3
        {1280, 800, 1024, 640, 32, 0, 1.33333f, 1},                    // 16:10
        {1920, 1080, 1137.778f, 640, 88.889f, 0, 1.48148f, 1},         // 16:9
        {2340, 1080, 1386.667f, 640, 213.333f, 0, 1.80556f, 1},        // 19.5:9
        {1000, 1000, 960, 960, 0, 160, 1.875f, 1.5f},                  // square
        {768, 1024, 960, 1280, 0, 320, 2.5f, 2},                       // portrait
        {0, 600, 960, 640, 0, 0, 1.25f, 1},                            // unusable: the base
    };
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.winW) + " x " + std::to_string(c.winH));
        Settings s = host::defaults();
        host::fitWindow(s, c.winW, c.winH);
        EXPECT_NEAR(s.V.w, c.vw, 0.01);
        EXPECT_NEAR(s.V.h, c.vh, 0.01);
        EXPECT_NEAR(s.V.w_2, c.vw / 2, 0.01);
        EXPECT_NEAR(s.V.h_2, c.vh / 2, 0.01);
        EXPECT_NEAR(s.X_OFFSET, c.xOff, 0.01);
        EXPECT_NEAR(s.Y_OFFSET, c.yOff, 0.01);
        EXPECT_NEAR(s.BG_SCALE, c.bgScale, 0.001);
        EXPECT_NEAR(s.Y_FACTOR, c.yFactor, 0.001);
    }
    // Values given by the settings stay.
    Settings s = host::defaults();
    // Without these two overrides a 1920 x 1080 window would give 1.48148 and 1, as in the table.
    host::parseOverrides(s, {"--set", "BG_SCALE=1.25", "--set", "Y_FACTOR=1.2"});
    host::fitWindow(s, 1920, 1080);
    EXPECT_EQ(s.BG_SCALE, 1.25f);
    EXPECT_EQ(s.Y_FACTOR, 1.2f);
}

TEST(Settings, ApplyHandsVisibleSizeAndStoreFolderDown) {
    eng::Director::reset();
    Settings s = host::defaults();
    s.PATH_STORE_APP = "/tmp/aw_apply_test";
    host::fitWindow(s, 1920, 1080);
    host::apply(s);
    EXPECT_NEAR(eng::Director::get().getVisibleSize().width, 1137.778f, 0.01);
    EXPECT_EQ(eng::Director::get().getVisibleSize().height, 640);
    EXPECT_EQ(dv::ST::folder(), "/tmp/aw_apply_test");
    // The store folder is static and would outlast this test, so it is changed again before the
    // next one.
    dv::ST::setFolder("");
    eng::Director::reset();
}
