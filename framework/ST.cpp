/*
 * Keeps two JSON objects in memory, module and common, and mirrors each to its own file. One
 * static store holds the folder, the area switch and both areas. Reads and writes go through
 * current(), which loads the area's file on first use; setTable changes the object in memory and
 * then rewrites the whole file. The folder should be set first, because setFolder discards what
 * the areas hold.
 */
#include "framework/ST.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/Json.h"
#include "engine/Log.h"

namespace dv::ST {

namespace fs = std::filesystem;

namespace {

struct Area {
    // Set at the first access whatever its outcome, so a file is tried once per setFolder.
    bool loaded = false;
    bool writable = true;  // false when a bad file could not be moved aside
    nlohmann::json data = nlohmann::json::object();
};

struct Store {
    std::string folder;
    bool common = false;
    Area areas[2];  // [0] module, [1] common
    bool warnedNoFolder = false;
};

Store& store() {
    static Store s;
    return s;
}

// ec can be clear here: in keepAside, when all 1000 names are taken, the last exists() call
// succeeded.
std::string errorText(const std::error_code& ec) { return ec ? ec.message() : std::string("unknown error"); }

// Moves a bad file to the first free name "<file>.bad", "<file>.bad.1", ...
bool moveAside(const fs::path& file, std::string& movedTo) {
    std::error_code ec;
    // If module.json.bad is taken, the next try is module.json.bad.1; the last is
    // module.json.bad.999.
    for (int i = 0; i < 1000; ++i) {
        fs::path target = file.string() + (i == 0 ? ".bad" : ".bad." + std::to_string(i));
        if (fs::exists(target, ec)) continue;
        fs::rename(file, target, ec);
        if (ec) return false;
        movedTo = target.string();
        return true;
    }
    return false;
}

Area& current() {
    Store& s = store();
    Area& area = s.areas[s.common ? 1 : 0];
    if (area.loaded) return area;
    area.loaded = true;
    area.writable = true;
    area.data = nlohmann::json::object();
    if (s.folder.empty()) return area;

    fs::path file = areaFile(s.common);
    std::error_code ec;
    if (!fs::exists(file, ec)) return area;
    eng::JsonRead read = eng::readJsonFile(file.string());
    if (read.ok() && read.value.is_object()) {
        area.data = std::move(read.value);
        return area;
    }
    if (read.problem == eng::JsonProblem::Folder) {
        // Not ours to move: the folder stays, and nothing is written over it.
        area.writable = false;
        eng::logLine("ST: store file " + file.string() +
                     " is a folder, not a file; it is left alone and this area starts empty and is not "
                     "written in this run");
        return area;
    }
    const std::string why = read.ok() ? "not a JSON object" : read.error;
    std::string movedTo;
    if (moveAside(file, movedTo)) {
        eng::logLine("ST: store file " + file.string() + " is unreadable or malformed (" + why +
                     "); moved aside to " + movedTo + ", starting empty");
    } else {
        // With the bad file still in place, a later save would rename over it, so writing is
        // barred.
        area.writable = false;
        eng::logLine("ST: store file " + file.string() + " is unreadable or malformed (" + why +
                     ") and could not be moved aside; it is left alone and this area is not written in this run");
    }
    return area;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            // A signal came before any byte was written; try again.
            if (errno == EINTR) continue;
            return false;
        }
        // write() may take only part of the text; the next round starts after what was taken.
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes the text to "<file>.tmp", syncs it and renames it over the file.
bool writeAtomically(const fs::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + errorText(ec);
        return false;
    }
    // The temporary file sits in the same folder, so the rename stays on one file system and swaps
    // the file in one step.
    fs::path tmp = file.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + tmp.string() + ": " + std::strerror(errno);
        return false;
    }
    // Sync before the rename; otherwise a crash could leave the final name on contents that never
    // reached the disk.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
    // Close even after a failed write, to free the descriptor, but keep the first error's text.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot close " + tmp.string() + ": " + std::strerror(errno);
    }
    if (ok) {
        fs::rename(tmp, file, ec);
        if (ec) {
            ok = false;
            error = "cannot rename " + tmp.string() + " to " + file.string() + ": " + errorText(ec);
        }
    }
    if (!ok) {
        // The old file is untouched on this path; only the temporary one goes.
        fs::remove(tmp, ec);
        return false;
    }
    // Sync the folder too, so the rename itself survives a power cut.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

void setFolder(const std::string& f) {
    Store& s = store();
    s.folder = f;
    // Fresh areas are loaded again on next use, even when the folder is the same. The common
    // switch keeps its setting.
    s.areas[0] = Area{};
    s.areas[1] = Area{};
    s.warnedNoFolder = false;
}

const std::string& folder() { return store().folder; }

void setCommon(bool on) { store().common = on; }
bool isCommon() { return store().common; }

bool keepAside(std::string& copiedTo) {
    copiedTo.clear();
    if (store().folder.empty()) return true;
    const fs::path file = areaFile(store().common);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return true;
    for (int i = 0; i < 1000; ++i) {
        fs::path target = file.string() + (i == 0 ? ".bad" : ".bad." + std::to_string(i));
        if (fs::exists(target, ec)) continue;
        // copy_file refuses an existing target, and breaking here keeps ec for the log line.
        if (!fs::copy_file(file, target, ec)) break;
        copiedTo = target.string();
        return true;
    }
    eng::logLine("ST: cannot keep a copy of " + file.string() + ": " + errorText(ec));
    return false;
}

std::string areaFile(bool common) {
    const std::string& f = store().folder;
    if (f.empty()) return {};
    return (fs::path(f) / (common ? "common.json" : "module.json")).string();
}

nlohmann::json getTable(const std::string& key) {
    Area& area = current();
    auto it = area.data.find(key);
    // A copy goes out, so changing it does not change the store; that takes setTable.
    return it == area.data.end() ? nlohmann::json() : *it;
}

bool setTable(const std::string& key, const nlohmann::json& value) {
    Area& area = current();
    if (value.is_null()) {
        area.data.erase(key);
    } else {
        // Changed in memory before the checks below, so the value holds for this run even when the
        // save fails or is barred.
        area.data[key] = value;
    }
    Store& s = store();
    if (s.folder.empty()) {
        if (!s.warnedNoFolder) eng::logLine("ST: no store folder set; values are kept for this run only");
        s.warnedNoFolder = true;
        return false;
    }
    if (!area.writable) return false;
    // Invalid UTF-8 in a key or string is replaced rather than thrown on.
    std::string text = area.data.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    if (!writeAtomically(areaFile(s.common), text, error)) {
        eng::logLine("ST: " + error);
        return false;
    }
    return true;
}

}  // namespace dv::ST
