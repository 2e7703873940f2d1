#pragma once
// The key-value store. Each area is one JSON object in its own file under the store folder:
// "module.json" for the module's own area and "common.json" for the area shared by the whole
// app (setCommon(true)). Keys are JSON keys, never parts of a path. A write goes to a
// temporary file that is synced and renamed over the old one, so a crash mid-write loses
// nothing. A file that cannot be read as a JSON object is moved aside (".bad", then
// ".bad.1", ...) with one log line and the area starts empty; nothing is overwritten.
#include <string>

#include <nlohmann/json.hpp>

namespace dv::ST {

// The store folder (the host passes PATH_STORE_APP; tests pass a temporary folder). It is
// created when first written. Changing it drops what was read from the old one.
void setFolder(const std::string& folder);
[[nodiscard]] const std::string& folder();

// Switches between the common area (on) and the module's area (off, the start).
void setCommon(bool on);
[[nodiscard]] bool isCommon();

// The value under key in the current area, or null when there is none.
[[nodiscard]] nlohmann::json getTable(const std::string& key);
// Stores value under key in the current area and writes the area's file at once. A null
// value removes the key. False (with one log line) when the file could not be written; the
// value is then still held for this run.
bool setTable(const std::string& key, const nlohmann::json& value);

// Copies the current area's file to the first free name beside it (".bad", ".bad.1", ...)
// before a caller replaces what it holds; true with the copy's name, false (with one log
// line) when it could not. True with an empty name when there is no file to keep.
bool keepAside(std::string& copiedTo);

// The file that holds an area.
[[nodiscard]] std::string areaFile(bool common);

}  // namespace dv::ST
