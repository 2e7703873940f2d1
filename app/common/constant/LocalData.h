#pragma once
// The player's progress record, kept in the common area of the key-value store under the
// key "LocalData" (version 2.0; a stored record of another version is replaced by a fresh
// one). It is loaded at most once per process into the record below; every setter saves
// the whole record at once. Any getter or setter used before getLocalData loads it first.
//
// Arguments marked "if missing" take their default only when left out (std::nullopt);
// false counts as given.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace common::LocalData {

// The process-wide record (the global `LocalData`): null until getLocalData fills it.
[[nodiscard]] const nlohmann::json& record();
// Empties the record, as when the module is first loaded.
void unload();

// Loads the record once: a missing record, or one of another version, becomes a fresh one.
void getLocalData();
// Builds a fresh record, makes it the record and writes it.
void initLocalData();
// Writes the record under "LocalData" in the common area.
void saveLocalData();

// IsFirstEnter, but false whenever WORLD_STATE is not 0.
[[nodiscard]] bool getIsFirstEnter();
void setIsFirstEnter(std::optional<bool> boolean = std::nullopt);  // false if missing
[[nodiscard]] bool getFirstEnterHandbook();
void setFirstEnterHandbook(std::optional<bool> boolean = std::nullopt);  // false if missing

[[nodiscard]] double getSwimmingRank();
// Only a rank above 0 and below 4 is stored.
void setSwimmingRank(double rank);

// Entry WORLD_STATE of SEASON_TYPE when WORLD_STATE is 1 to 4 and that entry exists, else
// the stored NowSeason ("" when the record has none).
[[nodiscard]] std::string getNowSeason();
void setNowSeason(const std::string& season);

// Slot id (1 to 13); true for any other id.
[[nodiscard]] bool getFinishState(int id);
// Only for id 1 to 13; true if missing.
void setFinishState(int id, std::optional<bool> boolean = std::nullopt);
// Slot id (1 to 13); false for any other id.
[[nodiscard]] bool getModuleIsEnter(int id);
// Only for id 1 to 13; true if missing.
void setModuleIsEnter(int id, std::optional<bool> boolean = std::nullopt);

// Marks every sticker of the four book pages as got, one setPasterData each.
void getAllPaster();
// Sets the got flag of sticker `number` of book page `id` (false if missing) and saves; a
// missing argument, a page outside 1 to 4 or a sticker the page lacks changes nothing.
void setPasterData(std::optional<int> id, std::optional<int> number, std::optional<bool> isGet = std::nullopt);
// With moudule 1 appends `paster` to the card of book page `page`, with 2 removes the first
// deep-equal entry; then saves, whatever moudule was. A missing page or paster (null), or a
// page outside 1 to 4, changes and saves nothing.
void setIncardData(int moudule, std::optional<int> page, const nlohmann::json& paster);
// Appends {season, id} to lastGet and saves.
void setLastGet(const nlohmann::json& season, const nlohmann::json& id);

}  // namespace common::LocalData
