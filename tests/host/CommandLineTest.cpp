/*
 * Feeds argument lists to parseCommandLine and checks the exit code, the message and the options
 * that come back. exitCode tests false when the arguments are accepted; help gives 0, and refused
 * arguments give 2 with a message that points at --help. The fixture owns a folder for each test,
 * because replay and settings files reach the parser as paths and have to exist on disk first.
 * Refusals are tables of arguments beside a fragment of the message, matched as a substring, so a
 * change of wording in the parser shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/CommandLine.h"

namespace {

namespace fs = std::filesystem;
using host::parseCommandLine;

class CommandLine : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, so two tests of this fixture do not share
    // files. create_directories accepts a folder that is already there, so one left over from a
    // broken run does not fail the setup.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("awcli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The stream is a temporary that is flushed and closed at the end of its statement, so the
    // text is on disk before the path goes to the parser. Writing the same name again replaces the
    // file.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
};

TEST_F(CommandLine, DefaultsWithoutArguments) {
    auto r = parseCommandLine(std::vector<std::string>{});
    ASSERT_FALSE(r.exitCode) << r.message;
    const host::Options& o = r.options;
    EXPECT_EQ(o.scene, "select");
    EXPECT_TRUE(o.params.empty());
    EXPECT_EQ(o.every, 30);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    EXPECT_FALSE(o.window);
    EXPECT_FALSE(o.seed);
    EXPECT_TRUE(o.framesDir.empty());
    EXPECT_TRUE(o.replay.empty());
}

TEST_F(CommandLine, EveryOptionIsRead) {
    // Three events: a press, a release at the same point and the back key, which has no pointer or
    // position. That is why the replay is expected to have 3 entries with backKey set on the one
    // at index 2.
    std::string replay = write("taps.txt", "0.5 down 1 512 254\n0.6 up 1 512 254\n1 back\n");
    std::string settings = write("aw.conf", "DEVICE_MODEL = \"pad\"\nWORLD_STATE = 3\n");
    // --set is given in both spellings, as two arguments and joined by "=". In
    // "--set=WORLD_STATE=5" only the first "=" belongs to the option; the second one parts key
    // from value.
    auto r = parseCommandLine({"--scene", "riceshelling", "--params", R"({"id": 11, "quickType": 3, "isSpread": true})",
                               "--seconds", "1.5", "--frames", "out", "--every", "10", "--replay", replay, "--seed", "42",
                               "--window", "--quit-after", "2.5", "--width", "1280", "--height", "720", "--settings",
                               settings, "--set", "IS_AD_ON=true", "--set=WORLD_STATE=5"});
    ASSERT_FALSE(r.exitCode) << r.message;
    const host::Options& o = r.options;
    EXPECT_EQ(o.scene, "riceshelling");
    // The tables are compared whole, so a key that was not given but came out set would fail too.
    EXPECT_EQ(o.params, (dv::Params{.id = 11, .quickType = 3, .isSpread = true}));
    EXPECT_DOUBLE_EQ(o.seconds, 1.5);
    EXPECT_EQ(o.framesDir, "out");
    EXPECT_EQ(o.every, 10);
    ASSERT_EQ(o.replay.size(), 3u);
    EXPECT_TRUE(o.replay[2].backKey);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.window);
    EXPECT_EQ(o.quitAfter, 2.5);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    // Defaults, then the file, then --set in order.
    EXPECT_EQ(o.settings.DEVICE_MODEL, "pad");
    EXPECT_TRUE(o.settings.IS_AD_ON);
    // The file says 3 and the later --set says 5, so 5 wins. DEVICE_MODEL keeps "pad" because no
    // --set touches it.
    EXPECT_EQ(o.settings.WORLD_STATE, 5);
}

// Zero, -1 and false are values in their own right here: a key given with one of them has to
// differ from a key left out.
TEST_F(CommandLine, ParamsTakeEveryKeyOfTheTable) {
    dv::Params p;
    std::string error;
    ASSERT_TRUE(host::parseParams(
        R"({"id":7,"stage":2,"quickType":-1,"quickIndex":0,"isSpread":false,"isSoupFinish":true,"isEatSoup":true})", p,
        error))
        << error;
    EXPECT_EQ(p, (dv::Params{.id = 7, .stage = 2, .quickType = -1, .quickIndex = 0, .isSpread = false,
                             .isSoupFinish = true, .isEatSoup = true}));
    // p still holds the seven values of the first call, so this also checks that parsing replaces
    // the table and does not merge into it.
    ASSERT_TRUE(host::parseParams("{}", p, error));
    EXPECT_TRUE(p.empty());
}

TEST_F(CommandLine, HelpPrintsUsageAndExitsZero) {
    auto r = parseCommandLine({"--help"});
    ASSERT_EQ(r.exitCode, 0);
    for (const char* opt : {"--scene", "--params", "--seconds", "--frames", "--every", "--replay", "--seed", "--window",
                            "--quit-after", "--settings", "--set", "--width", "--height"})
        EXPECT_NE(r.message.find(opt), std::string::npos) << opt;
}

TEST_F(CommandLine, BadArgumentsExitTwoWithAClearMessage) {
    std::string badReplay = write("bad.txt", "0.5 down 1 512 254\n# a comment\n0.7 press 1 2 3\n");
    std::string backwards = write("back.txt", "1 down 1 2 3\n0.5 up 1 2 3\n");
    struct Row {
        std::vector<std::string> args;
        std::string says;
    };
    // Some rows part cases that look alike: 1.5 is not a whole number, while 1e12 is whole but too
    // large for the key. In the row with A=1 and B=2, --set takes a single pair, so the message
    // has to name the leftover B=2.
    const Row rows[] = {
        {{"--params", "{\"id\": 11"}, "--params: not valid JSON"},
        {{"--params", "[1, 2]"}, "--params: expected a JSON object"},
        {{"--params", "{\"speed\": 2}"}, "--params: unknown key \"speed\""},
        {{"--params", "{\"id\": \"11\"}"}, "\"id\" must be a whole number, got \"11\""},
        {{"--params", "{\"stage\": 1.5}"}, "\"stage\" must be a whole number, got 1.5"},
        {{"--params", "{\"id\": 1e12}"}, "\"id\" is out of range"},
        {{"--params", "{\"isSpread\": 1}"}, "\"isSpread\" must be true or false, got 1"},
        {{"--params", "{\"isEatSoup\": null}"}, "\"isEatSoup\" must be true or false, got null"},
        {{"--replay", badReplay}, "--replay: " + badReplay + ":3: unknown event \"press\""},
        {{"--replay", backwards}, "--replay: " + backwards + ":2: time goes backwards"},
        {{"--replay", (dir_ / "missing.txt").string()}, (dir_ / "missing.txt").string() + ": cannot read the file"},
        {{"--scene", "nosuchscene"}, "--scene: unknown scene \"nosuchscene\" (known: "},
        {{"--bogus"}, "--bogus"},
        {{"extra"}, "extra"},
        {{"--every", "0"}, "--every"},
        {{"--width", "0"}, "--width"},
        {{"--height", "-5"}, "--height"},
        {{"--seconds", "nan"}, "--seconds: expected seconds from 0 to 1000000, got nan"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds"}, "--seconds"},
        {{"--seed", "-3"}, "--seed: expected a whole number from 0 to 18446744073709551615, got -3"},
        {{"--quit-after", "soon"}, "--quit-after"},
        {{"--set", "NOPE=1"}, "--set NOPE=1: unknown setting \"NOPE\""},
        {{"--set", "WORLD_STATE=many"}, "--set WORLD_STATE=many: WORLD_STATE: \"many\" is not a whole number"},
        {{"--set", "V=3"}, "--set V=3: V follows the window size"},
        {{"--set", "IS_AD_ON"}, "--set IS_AD_ON: expected KEY=VALUE"},
        {{"--set", "A=1", "B=2"}, "B=2"},
        {{"--settings", (dir_ / "none.conf").string()}, "--settings: cannot read"},
    };
    // The joined arguments go into the trace, so a failure names its row.
    for (const auto& row : rows) {
        std::string line;
        for (const auto& a : row.args) line += a + " ";
        SCOPED_TRACE(line);
        auto r = parseCommandLine(row.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.message.find(row.says), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("--help"), std::string::npos) << "points at the usage";
    }
}

}  // namespace

namespace {

// Each scene of the module with the start values it takes: every value it knows starts it;
// another value, or a key it does not read, is refused with exit 2 and the values it takes.
TEST_F(CommandLine, AStartValueASceneDoesNotKnowIsRefusedNamingTheValuesItTakes) {
    // A scene may have several rows. The further ones leave accepted empty and add one more
    // refusal each, such as 0 below the range of "snowman" or a key that it does not read.
    struct Row {
        std::string scene;
        std::vector<std::string> accepted;  // --params tables that start the scene
        std::string refused;                // one that it does not know
        std::string takes;                  // what the refusal names
    };
    // The values sit at the edges of each range: for "pumpkinmake" 1 and 5 start the scene and 6
    // is refused. Scenes marked "no start values" accept only the empty table.
    const Row rows[] = {
        {"snowman", {R"({"quickType": 1})", R"({"quickType": 5})", "{}"}, R"({"quickType": 6})", "quickType 1 to 5"},
        {"snowman", {}, R"({"quickType": 0})", "quickType 1 to 5"},
        {"snowman", {}, R"({"stage": 2})", "quickType 1 to 5"},
        {"warmsoup", {R"({"isSoupFinish": true})", R"({"isSoupFinish": true, "isEatSoup": true})", R"({"isEatSoup": false})"},
         R"({"quickIndex": 1})", "isSoupFinish true or false; isEatSoup true or false"},
        {"warmsoupmake", {R"({"quickIndex": 1})", R"({"quickIndex": 7})"}, R"({"quickIndex": 8})", "quickIndex 1 to 7"},
        {"warmsoupmake", {}, R"({"quickIndex": -1})", "quickIndex 1 to 7"},
        {"pumpkinhandle", {"{}"}, R"({"stage": 1})", "no start values"},
        {"pumpkincook", {"{}"}, R"({"stage": 2})", "no start values"},
        {"pumpkinmake", {R"({"stage": 1})", R"({"stage": 5})"}, R"({"stage": 6})", "stage 1 to 5"},
        {"pumpkinoven", {"{}"}, R"({"isSpread": true})", "no start values"},
        {"manualcollect", {"{}"}, R"({"id": 9})", "no start values"},
        {"manualskirt", {R"({"stage": 1})", R"({"stage": 2})", R"({"stage": 3})"}, R"({"stage": 4})", "stage 1, 2 or 3"},
        {"manualheadwear", {"{}"}, R"({"stage": 3})", "no start values"},
        {"farmlandharvest", {R"({"isSpread": true})", R"({"isSpread": false})"}, R"({"stage": 1})", "isSpread true or false"},
        {"therma", {R"({"stage": 1})", R"({"stage": 3})"}, R"({"stage": 4})", "stage 1, 2 or 3"},
        {"therma", {}, R"({"stage": 0})", "stage 1, 2 or 3"},
    };
    for (const Row& row : rows) {
        for (const auto& table : row.accepted) {
            auto r = parseCommandLine({"--scene", row.scene, "--params", table});
            EXPECT_FALSE(r.exitCode) << row.scene << " " << table << ": " << r.message;
        }
        auto r = parseCommandLine({"--scene", row.scene, "--params", row.refused});
        EXPECT_EQ(r.exitCode, 2) << row.scene << " " << row.refused;
        EXPECT_NE(r.message.find("--params: \"" + row.scene + "\""), std::string::npos) << r.message;
        // The leading "; it takes " and the closing line break pin the whole list: a scene that
        // named one more key after these would not match.
        EXPECT_NE(r.message.find("; it takes " + row.takes + "\n"), std::string::npos) << r.message;
    }
    // The host's own scenes declare nothing and take any table.
    EXPECT_FALSE(parseCommandLine({"--scene", "select", "--params", R"({"id": 99})"}).exitCode);
}

}  // namespace
