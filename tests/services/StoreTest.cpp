/*
 * Exercises a key-value store that keeps JSON values in two files, common.json and module.json,
 * with setCommon choosing the one that later calls use. Each test works in a temporary folder of
 * its own. Setting the folder again drops what was held in memory, so a following getTable shows
 * what really reached the disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/ST.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. Removing the folder first
        // clears leftovers of an earlier process that had the same id.
        dir = fs::temp_directory_path() /
              ("aw_store_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Neither of the two inner folders exists yet, so the store has to create the whole path
        // when it first writes.
        dv::ST::setFolder((dir / "nested" / "store").string());
        dv::ST::setCommon(false);
        oldSink = eng::setLogSink([this](const std::string& l) { logs.push_back(l); });
    }
    void TearDown() override {
        // The sink, the area and the folder are settings shared by the whole process, so they are
        // undone here for the tests that follow.
        eng::setLogSink(oldSink);
        dv::ST::setCommon(false);
        dv::ST::setFolder("");
        fs::remove_all(dir);
    }
    fs::path store() const { return dir / "nested" / "store"; }
    // A file that cannot be opened reads as an empty string, so check that it exists wherever the
    // difference matters.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is in the file before
        // the test goes on.
        std::ofstream(p) << text;
    }
    // Forget what was read, as a new run of the app would.
    void restart() { dv::ST::setFolder(store().string()); }

    fs::path dir;
    std::vector<std::string> logs;
    eng::LogSink oldSink;
};

}  // namespace

TEST_F(StoreTest, RoundTripAcrossRunsAndAreasAreSeparate) {
    json record = {{"version", 2.0}, {"FinishState", {false, true, false}}, {"name", "snow"}};
    EXPECT_TRUE(dv::ST::getTable("LocalData").is_null());
    dv::ST::setCommon(true);
    // Both areas get the same key with different values, so a mix-up between them would show after
    // the restart.
    EXPECT_TRUE(dv::ST::setTable("LocalData", record));
    dv::ST::setCommon(false);
    EXPECT_TRUE(dv::ST::setTable("LocalData", json{{"other", 1}}));

    restart();
    dv::ST::setCommon(true);
    EXPECT_EQ(dv::ST::getTable("LocalData"), record);
    dv::ST::setCommon(false);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(dv::ST::getTable("LocalData"), (json{{"other", 1}}));
    EXPECT_TRUE(dv::ST::getTable("missing").is_null());
    EXPECT_TRUE(fs::exists(store() / "common.json"));
    EXPECT_TRUE(fs::exists(store() / "module.json"));
}

TEST_F(StoreTest, WriteIsAtomicAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(dv::ST::setTable("a", 1));
    ASSERT_TRUE(dv::ST::setTable("b", json{{"x", {1, 2}}}));
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(store())) names.push_back(e.path().filename().string());
    // The whole folder listing is compared, so any stray file fails the test, whatever its name.
    EXPECT_EQ(names, (std::vector<std::string>{"module.json"}));
    EXPECT_EQ(json::parse(read(store() / "module.json")), (json{{"a", 1}, {"b", {{"x", {1, 2}}}}}));

    // A temporary file left by a crash before the rename does not hide the last good write.
    write(store() / "module.json.tmp", "{\"a\": 9, \"tru");
    restart();
    EXPECT_EQ(dv::ST::getTable("a"), 1);
}

TEST_F(StoreTest, NullRemovesAKey) {
    dv::ST::setTable("k", "v");
    dv::ST::setTable("k", nullptr);
    restart();
    EXPECT_TRUE(dv::ST::getTable("k").is_null());
    // The key itself must be gone from the file. A stored null would read back the same through
    // getTable, and only the file shows the difference.
    EXPECT_EQ(json::parse(read(store() / "module.json")), json::object());
}

TEST_F(StoreTest, MalformedFileIsKeptAsideAndReported) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {{"broken json", "{\"LocalData\": {\"version\": 2"},
                 {"not an object", "[1, 2, 3]"},
                 {"empty", ""}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(store() / "common.json", c.text);
        restart();
        logs.clear();
        dv::ST::setCommon(true);
        EXPECT_TRUE(dv::ST::getTable("LocalData").is_null());
        // Earlier rounds leave their files in place, so the store has to pick a free name each
        // time: common.json.bad, then .bad.1, then .bad.2.
        fs::path aside = store() / (round == 0 ? "common.json.bad" : "common.json.bad." + std::to_string(round));
        // This has to come before the content check, because a missing file would read as empty
        // and match the last case.
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(read(aside), c.text);  // the bad content is kept as it was
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("common.json"), std::string::npos);
        EXPECT_NE(logs[0].find(aside.filename().string()), std::string::npos);

        EXPECT_TRUE(dv::ST::setTable("LocalData", json{{"version", 2.0}}));
        EXPECT_EQ(read(aside), c.text);
        restart();
        dv::ST::setCommon(true);
        EXPECT_EQ(dv::ST::getTable("LocalData"), (json{{"version", 2.0}}));
        ++round;
    }
}

TEST_F(StoreTest, KeysAreNeverPaths) {
    const std::string keys[] = {"../../escape", "/etc/passwd", "a/b", "..", "\xff\xfe bad utf8"};
    // Each value is the length of its key, which gives the 12 and 3 expected below. The last key
    // is not valid UTF-8 and must still be written without failing.
    for (const auto& k : keys) EXPECT_TRUE(dv::ST::setTable(k, k.size()));
    std::vector<std::string> names;
    // The listing starts two levels above the store, which is where "../../escape" would land if
    // it were used as a path.
    for (auto& e : fs::recursive_directory_iterator(dir)) names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"nested", "nested/store", "nested/store/module.json"}));
    restart();
    EXPECT_EQ(dv::ST::getTable("../../escape"), 12);
    EXPECT_EQ(dv::ST::getTable("a/b"), 3);
}

TEST_F(StoreTest, UnwritableFolderIsReportedAndValueKeptForTheRun) {
    // A folder can't be created beneath a plain file whatever rights the process has, so the write
    // fails even for a privileged user.
    write(dir / "file", "x");
    dv::ST::setFolder((dir / "file" / "sub").string());  // a folder under a plain file
    EXPECT_FALSE(dv::ST::setTable("k", 5));
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(dv::ST::getTable("k"), 5);
}
