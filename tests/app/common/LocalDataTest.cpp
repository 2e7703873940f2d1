/*
 * Checks the record that LD keeps in memory and writes to the common store: how it is created,
 * loaded, reset, read and changed. A test starts with an empty temporary folder, known host
 * settings and no record in memory, as a first run would. Tests put a record in the store with
 * setTable while the common flag is on, load it through getLocalData or a getter, then compare the
 * memory side, LD::record() and the getters, with the file side, stored(). Where it matters
 * whether a setter wrote at all, saves() tells.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/constant/LocalData.h"
#include "engine/Log.h"
#include "framework/ST.h"
#include "host/Settings.h"

namespace fs = std::filesystem;
namespace LD = common::LocalData;
using nlohmann::json;

namespace {

class LocalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests change the world state and season list at will; TearDown puts this copy back, so
        // the change does not reach other tests.
        saved = host::settings();
        host::settings().WORLD_STATE = 0;
        host::settings().SEASON_TYPE = {"spring", "summer", "autumn", "winter"};
        dir = fs::temp_directory_path() /
              ("aw_localdata_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        dv::ST::setFolder(dir.string());
        dv::ST::setCommon(false);
        LD::unload();
    }
    void TearDown() override {
        LD::unload();
        dv::ST::setFolder("");
        fs::remove_all(dir);
        host::settings() = saved;
    }
    fs::path file() const { return dir / "common.json"; }
    // What a new run of the app would read from the store.
    json stored() {
        dv::ST::setFolder(dir.string());
        // The record lives in the common table, so the flag is on for the read and goes off after
        // it; a flag left on would fail the isCommon() checks.
        dv::ST::setCommon(true);
        json r = dv::ST::getTable("LocalData");
        dv::ST::setCommon(false);
        return r;
    }
    // Whether `fn` wrote the record: the file is removed first and must come back.
    template <class F>
    bool saves(F fn) {
        // Comparing contents would miss a save that changes nothing, so the file's return is the
        // sign. Load the record before calling this: a setter that has to load first may write a
        // fresh record and pass for a save.
        fs::remove(file());
        fn();
        return fs::exists(file());
    }

    host::Settings saved;
    fs::path dir;
};

}  // namespace

TEST_F(LocalDataTest, FirstRunWritesAFreshRecordOnce) {
    LD::getLocalData();
    EXPECT_FALSE(dv::ST::isCommon());
    json r = stored();
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["version"], 2.0);
    EXPECT_EQ(r["IsFirstEnter"], true);
    EXPECT_EQ(r["FirstEnterHandbook"], true);
    EXPECT_EQ(r["FinishState"], json(std::vector<bool>(13, false)));
    EXPECT_EQ(r["ModuleIsEnter"], json(std::vector<bool>(13, false)));
    EXPECT_EQ(r["NowSeason"], "summer");
    EXPECT_EQ(r["SwimmingRank"], 1);
    EXPECT_EQ(r["puzzleData"], json(std::vector<bool>(4, false)));
    EXPECT_EQ(r["creatDate"], json(std::vector<bool>(24, true)));
    EXPECT_EQ(r["lastGet"], json::array());
    ASSERT_EQ(r["pageData"].size(), 4u);
    EXPECT_EQ(r["pageData"][2], (json{{"index", 3}, {"stickers", std::vector<bool>(6, false)}}));
    EXPECT_EQ(r["BookData"]["lastGet"], (json{0, 0}));
    // Stickers on the four book pages, 35 in all; on page 1 the fourth is set from the start.
    const size_t counts[] = {9, 8, 10, 8};
    for (size_t i = 0; i < 4; ++i) {
        const json& page = r["BookData"]["pageData"][i];
        EXPECT_EQ(page["leftData"], (json{{"index", i + 1}}));
        EXPECT_EQ(page["rightData"]["index"], i + 1);
        EXPECT_EQ(page["rightData"]["incard"], json::array());
        std::vector<bool> pasters(counts[i], false);
        if (i == 0) pasters[3] = true;
        EXPECT_EQ(page["rightData"]["pasters"], json(pasters)) << "page " << i + 1;
    }

    // A second call reads nothing more from the store.
    dv::ST::setCommon(true);
    // The store now says rank 3 while memory says 1. Getting 1 back shows that a loaded record is
    // not read again.
    dv::ST::setTable("LocalData", json{{"version", 2.0}, {"SwimmingRank", 3}});
    dv::ST::setCommon(false);
    LD::getLocalData();
    EXPECT_EQ(LD::getSwimmingRank(), 1);
    EXPECT_FALSE(dv::ST::isCommon());
}

// The version is compared as a number: 2 equals 2.0, while the text "2.0", a missing version and a
// record that is no object lead to a fresh record.
TEST_F(LocalDataTest, StoredRecordOfCurrentVersionIsKeptOtherVersionsReplaced) {
    struct Case {
        json stored;
        bool kept;
    } cases[] = {
        {{{"version", 2.0}, {"SwimmingRank", 3}, {"FinishState", std::vector<bool>(13, true)}}, true},
        {{{"version", 2}, {"SwimmingRank", 3}}, true},
        {{{"version", 1.0}, {"SwimmingRank", 3}, {"FinishState", std::vector<bool>(13, true)}}, false},
        {{{"SwimmingRank", 3}}, false},
        {{{"version", "2.0"}, {"SwimmingRank", 3}}, false},
        {json::array({1, 2}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        LD::unload();
        dv::ST::setCommon(true);
        dv::ST::setTable("LocalData", c.stored);
        dv::ST::setCommon(false);
        LD::getLocalData();
        EXPECT_EQ(LD::getSwimmingRank(), c.kept ? 3 : 1);
        if (!c.kept) {
            EXPECT_FALSE(LD::getFinishState(1));
            EXPECT_EQ(stored()["version"], 2.0);  // the fresh record replaced it in the store
        }
    }
}

TEST_F(LocalDataTest, SeasonFromWorldState) {
    // States 1 to 4 pick from SEASON_TYPE counting from 1, so 3 gives its third entry, "autumn".
    // States 0, 5 and 6 give summer, spring and autumn, and 9 and -1 leave the season unset.
    struct Case {
        int state;
        const char* fresh;  // NowSeason of a fresh record ("" unset)
        const char* now;    // getNowSeason
    } cases[] = {
        {0, "summer", "summer"}, {1, "spring", "spring"}, {2, "summer", "summer"}, {3, "autumn", "autumn"},
        {4, "winter", "winter"}, {5, "spring", "spring"}, {6, "autumn", "autumn"}, {9, "", ""},
        {-1, "", ""},
    };
    for (auto c : cases) {
        SCOPED_TRACE("WORLD_STATE " + std::to_string(c.state));
        host::settings().WORLD_STATE = c.state;
        LD::unload();
        fs::remove_all(dir);
        dv::ST::setFolder(dir.string());  // an empty store
        LD::getLocalData();
        const json& season = LD::record()["NowSeason"];
        // An unset season need not be a string, and reading another type as one would throw, so
        // that case counts as empty text.
        EXPECT_EQ(season.is_string() ? season.get<std::string>() : std::string(), c.fresh);
        EXPECT_EQ(LD::getNowSeason(), c.now);
    }

    // States 1 to 4 read SEASON_TYPE whatever is stored; others read the stored season.
    host::settings().WORLD_STATE = 0;
    LD::setNowSeason("winter");
    host::settings().WORLD_STATE = 2;
    EXPECT_EQ(LD::getNowSeason(), "summer");
    host::settings().WORLD_STATE = 7;
    EXPECT_EQ(LD::getNowSeason(), "winter");
    // A state past the end of SEASON_TYPE changes nothing.
    host::settings().SEASON_TYPE = {"autumn", "winter"};
    // State 3 would need a third entry and the list now has two, so the stored "winter" is the
    // answer.
    host::settings().WORLD_STATE = 3;
    EXPECT_EQ(LD::getNowSeason(), "winter");
    EXPECT_EQ(stored()["NowSeason"], "winter");
}

TEST_F(LocalDataTest, FirstEnterIsFalseOutsideWorldStateZero) {
    // The getter answers by the state and leaves the record alone, so the stored true shows again
    // once the state is 0.
    host::settings().WORLD_STATE = 5;
    EXPECT_FALSE(LD::getIsFirstEnter());
    EXPECT_EQ(LD::record()["IsFirstEnter"], true);
    host::settings().WORLD_STATE = 0;
    EXPECT_TRUE(LD::getIsFirstEnter());
}

TEST_F(LocalDataTest, GetterBeforeGetLocalDataLoadsTheRecordFirst) {
    dv::ST::setCommon(true);
    dv::ST::setTable("LocalData", json{{"version", 2.0}, {"FinishState", {false, true}}});
    dv::ST::setCommon(false);
    // A null record is the sign that nothing is loaded yet; the getter below must load before it
    // can answer. Id 2 is the second entry, true.
    ASSERT_TRUE(LD::record().is_null());
    EXPECT_TRUE(LD::getFinishState(2));
    EXPECT_FALSE(LD::record().is_null());
    EXPECT_FALSE(dv::ST::isCommon());
}

TEST_F(LocalDataTest, IdAndRankRanges) {
    LD::getLocalData();
    // Ids run from 1 to 13. Outside them getFinishState answers true but getModuleIsEnter answers
    // false.
    EXPECT_TRUE(LD::getFinishState(0));
    EXPECT_TRUE(LD::getFinishState(14));
    EXPECT_FALSE(LD::getFinishState(13));
    EXPECT_FALSE(LD::getModuleIsEnter(14));
    EXPECT_FALSE(LD::getModuleIsEnter(0));
    // Setters given an id outside 1 to 13, or a rank outside 1 to 3, return without writing the
    // file.
    EXPECT_FALSE(saves([] { LD::setFinishState(14); }));
    EXPECT_FALSE(saves([] { LD::setFinishState(0, true); }));
    EXPECT_FALSE(saves([] { LD::setModuleIsEnter(14); }));
    EXPECT_FALSE(saves([] { LD::setSwimmingRank(4); }));
    EXPECT_FALSE(saves([] { LD::setSwimmingRank(0); }));
    EXPECT_EQ(LD::getSwimmingRank(), 1);
    EXPECT_TRUE(saves([] { LD::setSwimmingRank(3); }));
    EXPECT_EQ(LD::getSwimmingRank(), 3);
    EXPECT_EQ(stored()["SwimmingRank"], 3);
}

TEST_F(LocalDataTest, DefaultsApplyOnlyWhenTheArgumentIsMissing) {
    LD::getLocalData();
    // Left out, the argument means false for the two first-enter flags and the stickers, and true
    // for setFinishState and setModuleIsEnter.
    LD::setIsFirstEnter();
    EXPECT_EQ(stored()["IsFirstEnter"], false);
    LD::setIsFirstEnter(true);
    EXPECT_EQ(stored()["IsFirstEnter"], true);
    LD::setFirstEnterHandbook();
    EXPECT_FALSE(LD::getFirstEnterHandbook());

    LD::setFinishState(7);
    EXPECT_EQ(stored()["FinishState"][6], true);
    LD::setFinishState(7, false);  // false counts as given
    EXPECT_EQ(stored()["FinishState"][6], false);
    LD::setModuleIsEnter(13);
    EXPECT_TRUE(LD::getModuleIsEnter(13));
    LD::setModuleIsEnter(13, false);
    EXPECT_FALSE(LD::getModuleIsEnter(13));

    LD::setPasterData(2, 3, true);
    // Page 2, sticker 3: both count from 1, so the array indexes are 1 and 2.
    EXPECT_EQ(stored()["BookData"]["pageData"][1]["rightData"]["pasters"][2], true);
    LD::setPasterData(2, 3);  // false if missing
    EXPECT_EQ(stored()["BookData"]["pageData"][1]["rightData"]["pasters"][2], false);
}

TEST_F(LocalDataTest, StickersAndCards) {
    LD::getLocalData();
    json before = LD::record();
    EXPECT_FALSE(saves([] { LD::setPasterData(1, 10, true); }));  // page 1 has 9 stickers
    EXPECT_FALSE(saves([] { LD::setPasterData(5, 1, true); }));   // no page 5
    EXPECT_FALSE(saves([] { LD::setPasterData(0, 1, true); }));
    EXPECT_FALSE(saves([] { LD::setPasterData(std::nullopt, 1, true); }));
    EXPECT_FALSE(saves([] { LD::setPasterData(1, std::nullopt, true); }));
    // The first argument is the action: 1 adds the card to the page, 2 takes it off, 3 does
    // neither. The second is the page, 1 to 4, and the third the card, which may not be null.
    EXPECT_FALSE(saves([] { LD::setIncardData(1, 5, 3); }));
    EXPECT_FALSE(saves([] { LD::setIncardData(1, std::nullopt, 3); }));
    EXPECT_FALSE(saves([] { LD::setIncardData(1, 2, nullptr); }));
    EXPECT_EQ(LD::record(), before);

    EXPECT_TRUE(saves([] { LD::setIncardData(3, 1, "x"); }));  // no change, still a save
    EXPECT_EQ(LD::record(), before);

    // Call the card with id 1 A and the card with id 2 B: three adds give A, B, A. Removing A
    // drops the first match and leaves B, A, and the card with id 9 matches none. The removal
    // names its keys in another order, which does not matter to the comparison.
    LD::setIncardData(1, 2, json{{"id", 1}, {"pos", {10, 20}}});
    LD::setIncardData(1, 2, json{{"id", 2}});
    LD::setIncardData(1, 2, json{{"id", 1}, {"pos", {10, 20}}});
    LD::setIncardData(2, 2, json{{"pos", {10, 20}}, {"id", 1}});  // deep-equal, first one goes
    LD::setIncardData(2, 2, json{{"id", 9}});                     // none equal: nothing goes
    EXPECT_EQ(stored()["BookData"]["pageData"][1]["rightData"]["incard"],
              (json{{{"id", 2}}, {{"id", 1}, {"pos", {10, 20}}}}));

    LD::getAllPaster();
    json book = stored()["BookData"]["pageData"];
    int got = 0;
    for (auto& page : book)
        for (auto& flag : page["rightData"]["pasters"]) got += flag.get<bool>();
    EXPECT_EQ(got, 35);

    // The pairs are appended to the record's own lastGet; the field of that name in BookData stays
    // as it was.
    LD::setLastGet("winter", 3);
    LD::setLastGet("autumn", 1);
    EXPECT_EQ(stored()["lastGet"], json::array({json::array({"winter", 3}), json::array({"autumn", 1})}));
    EXPECT_EQ(stored()["BookData"]["lastGet"], (json{0, 0}));
}

// A field of the wrong type is reset alone, with a line naming it; a record that is no
// current record at all is replaced. Either way the old file is kept aside first.
TEST_F(LocalDataTest, ABadFieldIsResetAloneAndTheOldFileIsKeptAside) {
    json finished(std::vector<bool>(13, false));
    // One flag differs from the fresh value, so a kept FinishState can be told from a reset one.
    finished[6] = true;
    struct Row {
        json record;
        std::vector<std::string> named;  // the fields the lines name
        json finishState;                // what FinishState is afterwards
    };
    // The second row expects BookData before FinishState, though the record lists them the other
    // way. Records that are no object name no field: they are replaced whole.
    const Row rows[] = {
        {json{{"version", 2.0}, {"SwimmingRank", "2"}, {"FinishState", finished}}, {"SwimmingRank"}, finished},
        {json{{"version", 2.0}, {"FinishState", "broken"}, {"BookData", 5}, {"IsFirstEnter", false}},
         {"BookData", "FinishState"},
         json(std::vector<bool>(13, false))},
        {json::array({1, 2}), {}, json(std::vector<bool>(13, false))},
        {json("text"), {}, json(std::vector<bool>(13, false))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.record.dump());
        LD::unload();
        // Copies from the previous row go, so a copy found below was made by this load. On the
        // first row the folder may not exist yet.
        if (fs::exists(dir))
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path() != file()) fs::remove(e.path());
        dv::ST::setCommon(true);
        dv::ST::setTable("LocalData", r.record);
        dv::ST::setCommon(false);
        const json before = stored();
        std::vector<std::string> lines;
        // The sink holds a reference to lines, which ends with this pass of the loop, so the old
        // sink goes back right after the load.
        auto old = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
        LD::getLocalData();
        eng::setLogSink(old);

        std::vector<std::string> named;
        // The name starts 7 characters after the match, the length of the word field, a space and
        // a quote, and runs to the next quote.
        for (const auto& l : lines)
            if (auto q = l.find("field \""); q != std::string::npos)
                named.push_back(l.substr(q + 7, l.find('"', q + 7) - q - 7));
        EXPECT_EQ(named, r.named);
        EXPECT_EQ(lines.size(), r.named.size() + 1) << "one line per field, one for the copy";
        const json now = stored();
        EXPECT_EQ(now["FinishState"], r.finishState);
        EXPECT_EQ(now["version"], 2.0);
        // Reset fields take their fresh values; a field the record lacked stays out of it.
        if (!r.record.is_object() || r.record.contains("SwimmingRank")) {
            EXPECT_EQ(now["SwimmingRank"], 1);
        }
        if (!r.record.is_object() || r.record.contains("BookData")) {
            EXPECT_EQ(now["BookData"]["pageData"].size(), 4u);
        }
        if (r.record.is_object() && r.record.contains("IsFirstEnter")) {
            EXPECT_EQ(now["IsFirstEnter"], false) << "a sound field is kept";
        }
        // The file as it was, beside the store's file.
        const fs::path copy = file().string() + ".bad";
        ASSERT_TRUE(fs::exists(copy));
        std::ifstream in(copy);
        EXPECT_EQ(json::parse(in)["LocalData"], before);
    }
}

TEST_F(LocalDataTest, DamageDeepInsideACurrentRecordDoesNotBreakSetters) {
    // The top-level fields have their types, so the record is kept; its sticker pages are not
    // what they should be.
    dv::ST::setCommon(true);
    dv::ST::setTable("LocalData", json{{"version", 2.0}, {"FinishState", json::array()}, {"BookData", {{"pageData", 5}}}});
    dv::ST::setCommon(false);
    // The stored array is empty: id 3 reads as false, and setting it has to work past the array's
    // end.
    EXPECT_FALSE(LD::getFinishState(3));
    LD::setFinishState(3);
    EXPECT_TRUE(LD::getFinishState(3));
    // pageData is the number 5, so there is no page to change and nothing is written.
    EXPECT_FALSE(saves([] { LD::setPasterData(1, 1, true); }));
    EXPECT_FALSE(saves([] { LD::setIncardData(1, 1, 2); }));
    LD::getAllPaster();
    // The record has no SwimmingRank; the getter then answers 1.
    EXPECT_EQ(LD::getSwimmingRank(), 1);
}
