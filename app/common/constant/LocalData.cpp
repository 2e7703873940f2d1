/*
 * Keeps the player's progress as one JSON object in memory and writes it whole to the key-value
 * store at each change. Getters and setters reach it through loaded, which fetches it on first
 * use; a null record means not loaded yet. On loading, a record of another version is replaced and
 * one with fields of the wrong type is repaired, in both cases after the stored file is set aside.
 * The store's common-area switch is shared state: it must be on around each read and write here.
 */
#include "app/common/constant/LocalData.h"

#include "engine/Log.h"
#include "framework/ST.h"
#include "host/Settings.h"

namespace common::LocalData {

using nlohmann::json;

namespace {

constexpr const char* kKey = "LocalData";
// Compared for equality with the stored number, so a stored 2 and 2.0 both match. Any change to
// this value makes existing records start afresh.
constexpr double kVersion = 2.0;
constexpr int kActivities = 13;
constexpr int kBookPages = 4;
// 9 + 8 + 10 + 8 = 35 stickers. A new count here reaches fresh records only: the repair checks
// top-level types, not the length of the lists inside BookData.
constexpr int kStickersPerPage[kBookPages] = {9, 8, 10, 8};

json& global() {
    static json r;
    return r;
}

// Entry n (from 1) of SEASON_TYPE, when there is one.
std::optional<std::string> seasonEntry(int n) {
    const auto& seasons = host::settings().SEASON_TYPE;
    if (n < 1 || n > static_cast<int>(seasons.size())) return std::nullopt;
    return seasons[static_cast<size_t>(n - 1)];
}

// The season of a fresh record: state 0 is summer, 5 and 6 map to entries 1 and 3, any
// other state s to entry s. A state past the list's end leaves the season unset.
json freshSeason() {
    int state = host::settings().WORLD_STATE;
    std::optional<std::string> season;
    if (state == 0) {
        season = "summer";
    } else if (state == 5) {
        season = seasonEntry(1);
    } else if (state == 6) {
        season = seasonEntry(3);
    } else {
        season = seasonEntry(state);
    }
    // Null stands for an unset season; repairFields skips it and getNowSeason reads it as an empty
    // text.
    return season ? json(*season) : json();
}

json freshRecord() {
    json book = json::array();
    for (int i = 1; i <= kBookPages; ++i) {
        json pasters = json::array();
        // Sticker 4 of page 1 is the one sticker already got in a fresh record.
        for (int k = 1; k <= kStickersPerPage[i - 1]; ++k) pasters.push_back(i == 1 && k == 4);
        book.push_back({{"leftData", {{"index", i}}},
                        {"rightData", {{"index", i}, {"pasters", pasters}, {"incard", json::array()}}}});
    }
    json pages = json::array();
    for (int i = 1; i <= 4; ++i) pages.push_back({{"index", i}, {"stickers", json(std::vector<bool>(6, false))}});

    // A braced list whose items are all pairs led by a text becomes an object; {0, 0} has no such
    // pairs and stays a list.
    return {
        {"IsFirstEnter", true},
        {"FirstEnterHandbook", true},
        {"FinishState", json(std::vector<bool>(kActivities, false))},
        {"ModuleIsEnter", json(std::vector<bool>(kActivities, false))},
        {"NowSeason", freshSeason()},
        {"SwimmingRank", 1},
        {"BookData", {{"pageData", book}, {"lastGet", {0, 0}}}},
        {"puzzleData", json(std::vector<bool>(4, false))},
        {"creatDate", json(std::vector<bool>(24, true))},
        {"pageData", pages},
        {"lastGet", json::array()},
        {"version", kVersion},
    };
}

json& loaded() {
    if (global().is_null()) getLocalData();
    return global();
}

// The type is tested first because get<bool> throws on a value that is no boolean.
bool boolField(const json& r, const char* key, bool fallback) {
    auto it = r.find(key);
    return it != r.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The flag list under key, padded (or rebuilt, when it is no list) to hold `size` flags, so
// a damaged stored record cannot make a setter fail.
json& flagList(json& r, const char* key, size_t size, bool fill) {
    // The index operator adds a null entry when the key is missing, which the next line turns into
    // a list. A list longer than size is not cut.
    json& list = r[key];
    if (!list.is_array()) list = json::array();
    while (list.size() < size) list.push_back(fill);
    return list;
}

// The right-hand data of book page `page` (1 to 4), or null when the record lacks it.
json* bookPage(json& r, int page) {
    if (page < 1 || page > kBookPages) return nullptr;
    auto book = r.find("BookData");
    if (book == r.end() || !book->is_object()) return nullptr;
    auto pages = book->find("pageData");
    if (pages == book->end() || !pages->is_array() || pages->size() < static_cast<size_t>(page)) return nullptr;
    json& p = (*pages)[static_cast<size_t>(page - 1)];
    if (!p.is_object()) return nullptr;
    auto right = p.find("rightData");
    // The pointer leads into the live record, so it must not be kept across unload or a new load.
    return right != p.end() && right->is_object() ? &*right : nullptr;
}

}  // namespace

const json& record() { return global(); }
void unload() { global() = json(); }

namespace {

const char* typeName(const json& v) {
    if (v.is_number()) return "a number";
    if (v.is_boolean()) return "true or false";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "a list";
    return "a table";
}

// Puts the fresh value in place of every field of the wrong type, one log line each; the
// sound fields stay as they are. True when anything was reset.
bool repairFields(json& stored) {
    const json fresh = freshRecord();
    bool repaired = false;
    for (const auto& [key, value] : fresh.items()) {
        auto it = stored.find(key);
        // A missing or null field is left alone: the getters have their own fallback. A null fresh
        // value gives no type to compare with.
        if (it == stored.end() || value.is_null() || it->is_null()) continue;
        // JSON keeps whole and fractional numbers as different types, so numbers match as a group:
        // a stored SwimmingRank of 2.5 is sound although the fresh value is the integer 1.
        bool same = value.is_number() ? it->is_number() : it->type() == value.type();
        if (same) continue;
        eng::logLine("LocalData: field \"" + key + "\" of the stored record is not " + typeName(value) +
                     "; it is reset, the other fields are kept");
        *it = value;
        repaired = true;
    }
    return repaired;
}

// Keeps the stored file aside before its record is replaced or repaired.
void keepStoredAside() {
    std::string copy;
    if (dv::ST::keepAside(copy) && !copy.empty()) eng::logLine("LocalData: the stored record was kept aside in " + copy);
}

}  // namespace

void getLocalData() {
    dv::ST::setCommon(true);
    if (global().is_null()) {
        json stored = dv::ST::getTable(kKey);
        bool current = stored.is_object() && stored.contains("version") && stored["version"].is_number() &&
                       stored["version"].get<double>() == kVersion;
        // Four cases: nothing stored gives a fresh record; another version, or something that is
        // no object, is set aside and replaced; wrong field types are set aside, repaired and
        // written back; a sound record is taken over without a write.
        if (stored.is_null()) {
            initLocalData();
        } else if (!current) {
            keepStoredAside();
            initLocalData();
        } else if (json repaired = stored; repairFields(repaired)) {
            keepStoredAside();
            global() = std::move(repaired);
            dv::ST::setTable(kKey, global());
        } else {
            global() = std::move(stored);
        }
    }
    dv::ST::setCommon(false);
}

void initLocalData() {
    // getLocalData calls this with the common area switched on and goes on using it, so the
    // setting found is put back instead of being switched off.
    bool wasCommon = dv::ST::isCommon();
    dv::ST::setCommon(true);
    global() = freshRecord();
    dv::ST::setTable(kKey, global());
    dv::ST::setCommon(wasCommon);
}

void saveLocalData() {
    // This must come before the switch to the common area: a first load ends by switching it off,
    // and the write below would then miss that area.
    json& r = loaded();
    dv::ST::setCommon(true);
    dv::ST::setTable(kKey, r);
    dv::ST::setCommon(false);
}

bool getIsFirstEnter() {
    const json& r = loaded();
    if (host::settings().WORLD_STATE != 0) return false;
    return boolField(r, "IsFirstEnter", true);
}

void setIsFirstEnter(std::optional<bool> boolean) {
    loaded()["IsFirstEnter"] = boolean.value_or(false);
    saveLocalData();
}

bool getFirstEnterHandbook() { return boolField(loaded(), "FirstEnterHandbook", true); }

void setFirstEnterHandbook(std::optional<bool> boolean) {
    loaded()["FirstEnterHandbook"] = boolean.value_or(false);
    saveLocalData();
}

double getSwimmingRank() {
    const json& r = loaded();
    auto it = r.find("SwimmingRank");
    return it != r.end() && it->is_number() ? it->get<double>() : 1;
}

void setSwimmingRank(double rank) {
    // Written as a negated range so that a NaN is refused too.
    if (!(rank > 0 && rank < 4)) return;
    json& r = loaded();
    // A whole rank is stored as an integer, so 3.0 becomes 3 while 2.5 stays a fraction. The range
    // check above keeps the cast within int.
    if (rank == static_cast<int>(rank)) {
        r["SwimmingRank"] = static_cast<int>(rank);
    } else {
        r["SwimmingRank"] = rank;
    }
    saveLocalData();
}

std::string getNowSeason() {
    const json& r = loaded();
    int state = host::settings().WORLD_STATE;
    // In states 1 to 4 the host's list wins over the record; states such as 0, 5 and 6 use the
    // season stored earlier.
    if (state >= 1 && state <= 4) {
        if (auto season = seasonEntry(state)) return *season;
    }
    auto it = r.find("NowSeason");
    return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void setNowSeason(const std::string& season) {
    loaded()["NowSeason"] = season;
    saveLocalData();
}

bool getFinishState(int id) {
    if (id < 1 || id > kActivities) return true;
    // Padding done by a getter changes the record in memory only; it reaches the store with the
    // next save.
    json& list = flagList(loaded(), "FinishState", kActivities, false);
    const json& v = list[static_cast<size_t>(id - 1)];
    return v.is_boolean() && v.get<bool>();
}

void setFinishState(int id, std::optional<bool> boolean) {
    if (id < 1 || id > kActivities) return;
    flagList(loaded(), "FinishState", kActivities, false)[static_cast<size_t>(id - 1)] = boolean.value_or(true);
    saveLocalData();
}

bool getModuleIsEnter(int id) {
    if (id < 1 || id > kActivities) return false;
    json& list = flagList(loaded(), "ModuleIsEnter", kActivities, false);
    const json& v = list[static_cast<size_t>(id - 1)];
    return v.is_boolean() && v.get<bool>();
}

void setModuleIsEnter(int id, std::optional<bool> boolean) {
    if (id < 1 || id > kActivities) return;
    flagList(loaded(), "ModuleIsEnter", kActivities, false)[static_cast<size_t>(id - 1)] = boolean.value_or(true);
    saveLocalData();
}

void getAllPaster() {
    for (int page = 1; page <= kBookPages; ++page) {
        json* right = bookPage(loaded(), page);
        if (!right || !right->contains("pasters") || !(*right)["pasters"].is_array()) continue;
        size_t count = (*right)["pasters"].size();
        // Each call saves the whole record, so a full book of 35 stickers means 35 writes. The
        // flags change but the list's length does not, so count stays right.
        for (size_t k = 1; k <= count; ++k) setPasterData(page, static_cast<int>(k), true);
    }
}

void setPasterData(std::optional<int> id, std::optional<int> number, std::optional<bool> isGet) {
    if (!id || !number) return;
    // The page is looked up before anything is written, so a refused argument leaves the record
    // unsaved.
    json* right = bookPage(loaded(), *id);
    if (!right) return;
    auto pasters = right->find("pasters");
    if (pasters == right->end() || !pasters->is_array()) return;
    if (*number < 1 || static_cast<size_t>(*number) > pasters->size()) return;
    (*pasters)[static_cast<size_t>(*number - 1)] = isGet.value_or(false);
    saveLocalData();
}

void setIncardData(int moudule, std::optional<int> page, const json& paster) {
    if (!page || paster.is_null()) return;
    json* right = bookPage(loaded(), *page);
    if (!right) return;
    json& incard = (*right)["incard"];
    if (!incard.is_array()) incard = json::array();
    if (moudule == 1) {
        incard.push_back(paster);
    } else if (moudule == 2) {
        for (auto it = incard.begin(); it != incard.end(); ++it) {
            if (*it == paster) {
                incard.erase(it);
                // Only the first match goes, and the loop has to end here because erase makes the
                // iterator invalid.
                break;
            }
        }
    }
    saveLocalData();
}

void setLastGet(const json& season, const json& id) {
    json& r = loaded();
    json& list = r["lastGet"];
    if (!list.is_array()) list = json::array();
    // Entries stay in call order, and a repeated pair is added again.
    list.push_back(json::array({season, id}));
    saveLocalData();
}

}  // namespace common::LocalData
