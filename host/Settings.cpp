/*
 * Turns text into typed settings and fits the design screen to a window. The file parser and the
 * command-line parser both cut their input into key and value and pass them to setValue, which
 * finds the key in the table of keys() and runs its setter. Keys set this way are remembered in
 * `given`, which fitWindow reads so as not to overwrite them. None of this reaches the director or
 * the store until apply is called.
 */
#include "host/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/ST.h"

namespace host {

namespace {

constexpr float kDesignW = kDesignWidth, kDesignH = kDesignHeight;

// The carriage return counts as blank because files are read in binary mode, where a line ending
// in CR LF keeps its CR. Text made of blanks alone gives an empty string.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// from_chars doesn't accept a leading '+', so it is skipped first. The number must reach the end
// of the text: "1.5x" stops at the x and is refused. The finite check is needed because from_chars
// also reads "inf" and "nan".
bool parseNumber(const std::string& text, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto [p, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && p == last && std::isfinite(out);
}

// "3.5" fails because parsing stops at the point, and a number too large for int fails with a
// range error; `out` keeps its value in both cases.
bool parseWhole(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto [p, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && p == last;
}

bool parseBool(const std::string& text, bool& out) {
    if (text == "true") {
        out = true;
        return true;
    }
    if (text == "false") {
        out = false;
        return true;
    }
    return false;
}

// A value in double quotes loses them; anything else stands as written.
std::string unquote(const std::string& v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

using Setter = std::function<bool(Settings&, const std::string& value, std::string& error)>;

// Builds a setter for the float member that `field` points to. The size is checked while the value
// is still a double, since converting one beyond the float range is undefined; 1e39 is refused
// here.
Setter number(float Settings::*field, bool positive) {
    return [field, positive](Settings& s, const std::string& v, std::string& error) {
        double d = 0;
        if (!parseNumber(v, d) || (positive && d <= 0) || std::fabs(d) > std::numeric_limits<float>::max()) {
            error = "\"" + v + "\" is not a " + std::string(positive ? "positive " : "") + "number";
            return false;
        }
        s.*field = static_cast<float>(d);
        return true;
    };
}

Setter optionalText(std::optional<std::string> Settings::*field) {
    return [field](Settings& s, const std::string& v, std::string&) {
        std::string text = unquote(v);
        // The test is on the raw value, not the unquoted one: `KEY =` makes the global absent,
        // while `KEY = ""` makes it present and empty.
        if (v.empty()) {
            s.*field = std::nullopt;
        } else {
            s.*field = text;
        }
        return true;
    };
}

struct Key {
    const char* name;
    Setter set;  // empty: follows the window, cannot be set
};

// The table is built at the first call and kept. A key with an empty setter is still listed so
// that setValue can tell "cannot be set" from "unknown".
const std::vector<Key>& keys() {
    static const std::vector<Key> table = {
        {"X_OFFSET", {}},
        {"Y_OFFSET", {}},
        {"V", {}},
        {"BG_SCALE", number(&Settings::BG_SCALE, true)},
        {"Y_FACTOR", number(&Settings::Y_FACTOR, true)},
        {"IS_AD_ON",
         [](Settings& s, const std::string& v, std::string& error) {
             if (parseBool(v, s.IS_AD_ON)) return true;
             error = "\"" + v + "\" is not true or false";
             return false;
         }},
        {"DEVICE_MODEL",
         [](Settings& s, const std::string& v, std::string&) {
             s.DEVICE_MODEL = unquote(v);
             return true;
         }},
        {"PLATFORM",
         [](Settings& s, const std::string& v, std::string& error) {
             const std::string name = unquote(v);
             if (name == "android" || name == "iphone" || name == "ipad" || name == "other") {
                 s.PLATFORM = name;
                 return true;
             }
             error = "\"" + v + "\" is not android, iphone, ipad or other";
             return false;
         }},
        {"GAME_PLAY_TIME",
         [](Settings& s, const std::string& v, std::string& error) {
             if (v.empty()) {
                 s.GAME_PLAY_TIME = std::nullopt;
                 return true;
             }
             double d = 0;
             if (!parseNumber(v, d)) {
                 error = "\"" + v + "\" is not a number";
                 return false;
             }
             s.GAME_PLAY_TIME = d;
             return true;
         }},
        {"WORLD_STATE",
         [](Settings& s, const std::string& v, std::string& error) {
             if (parseWhole(v, s.WORLD_STATE)) return true;
             error = "\"" + v + "\" is not a whole number";
             return false;
         }},
        {"SEASON_TYPE",
         [](Settings& s, const std::string& v, std::string& error) {
             // The names are gathered apart and moved in at the end. An empty value gives an empty
             // list, and `autumn, "winter"` gives two names without quotes or blanks.
             std::vector<std::string> names;
             if (!v.empty()) {
                 std::stringstream in(v);
                 std::string item;
                 while (std::getline(in, item, ',')) {
                     std::string name = unquote(trim(item));
                     if (name.empty()) {
                         error = "empty season name in \"" + v + "\"";
                         return false;
                     }
                     names.push_back(name);
                 }
                 // getline yields no last empty item after a closing comma, so "spring," would
                 // pass the loop as one name; this check catches it.
                 if (v.back() == ',') {
                     error = "empty season name in \"" + v + "\"";
                     return false;
                 }
             }
             s.SEASON_TYPE = std::move(names);
             return true;
         }},
        {"CUR_VERSION", optionalText(&Settings::CUR_VERSION)},
        {"CURRENT_MODULE_NAME", optionalText(&Settings::CURRENT_MODULE_NAME)},
        {"QX_CURRENT_UPDATE_MODULE", optionalText(&Settings::QX_CURRENT_UPDATE_MODULE)},
        {"PATH_STORE_APP",
         [](Settings& s, const std::string& v, std::string& error) {
             std::string path = unquote(v);
             if (path.empty()) {
                 error = "the store folder cannot be empty";
                 return false;
             }
             s.PATH_STORE_APP = path;
             return true;
         }},
    };
    return table;
}

// Cuts a comment that starts outside double quotes.
std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

void report(std::vector<std::string>& messages, std::string message) {
    // Logged first, because the next line moves the text away.
    eng::logLine("settings: " + message);
    messages.push_back(std::move(message));
}

// A variable that is set but empty counts as missing, so the next choice is tried.
std::string defaultStorePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/autumnwinter";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/autumnwinter";
    return "store";
}

}  // namespace

Settings defaults() {
    Settings s;
    // Nothing is in `given` yet, so the fit also works out BG_SCALE and Y_FACTOR.
    fitWindow(s, kDefaultWindowWidth, kDefaultWindowHeight);
    s.PATH_STORE_APP = defaultStorePath();
    return s;
}

Settings& settings() {
    static Settings s = defaults();
    return s;
}

bool setValue(Settings& s, const std::string& key, const std::string& value, std::string& error) {
    auto it = std::find_if(keys().begin(), keys().end(), [&](const Key& k) { return key == k.name; });
    if (it == keys().end()) {
        error = "unknown setting \"" + key + "\"";
        return false;
    }
    if (!it->set) {
        error = key + " follows the window size and cannot be set";
        return false;
    }
    // The setter works on a copy that replaces `s` after success, so a refused value can't leave a
    // half-changed setting. The key joins `given` at the same point, which is why the message
    // below can tell an earlier value from the default.
    Settings trial = s;
    if (!it->set(trial, value, error)) {
        error = key + ": " + error + "; keeping " + (s.given.count(key) ? "the earlier value" : "the default");
        return false;
    }
    s = std::move(trial);
    s.given.insert(key);
    return true;
}

// A bad line is reported and skipped, and the lines after it still count. When a key comes twice,
// the later good value wins.
std::vector<std::string> parseSettings(Settings& s, const std::string& text, const std::string& fileName) {
    std::vector<std::string> messages;
    std::stringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(stripComment(raw));
        if (line.empty()) continue;
        std::string where = fileName + ":" + std::to_string(lineNo) + ": ";
        // The first '=' splits the line, so a value may hold further ones.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            report(messages, where + "expected KEY = value, got \"" + line + "\"");
            continue;
        }
        std::string key = trim(line.substr(0, eq));
        if (key.empty()) {
            report(messages, where + "missing key before '='");
            continue;
        }
        std::string error;
        if (!setValue(s, key, trim(line.substr(eq + 1)), error)) report(messages, where + error);
    }
    return messages;
}

std::vector<std::string> loadSettingsFile(Settings& s, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::vector<std::string> messages;
        report(messages, path + ": cannot read the settings file; keeping the settings as they are");
        return messages;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseSettings(s, text.str(), path);
}

// Unlike in a file, '#' starts no comment here and stays in the value. Errors don't stop the loop,
// except a closing "--set" with nothing after it.
std::vector<std::string> parseOverrides(Settings& s, const std::vector<std::string>& args) {
    std::vector<std::string> messages;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string assignment;
        if (args[i] == "--set") {
            if (i + 1 >= args.size()) {
                report(messages, "--set: missing KEY=value");
                break;
            }
            // Moves on to the next argument, so the assignment isn't read again as an option.
            assignment = args[++i];
        } else if (args[i].rfind("--set=", 0) == 0) {
            assignment = args[i].substr(6);
        } else {
            report(messages, "unexpected argument \"" + args[i] + "\" (expected --set KEY=value)");
            continue;
        }
        size_t eq = assignment.find('=');
        // A missing '=' gives an empty key and ends in the same message as "=value"; past that
        // check `eq` is a real position.
        std::string key = eq == std::string::npos ? std::string() : trim(assignment.substr(0, eq));
        if (key.empty()) {
            report(messages, "--set " + assignment + ": expected KEY=value");
            continue;
        }
        std::string error;
        if (!setValue(s, key, trim(assignment.substr(eq + 1)), error)) report(messages, "--set " + assignment + ": " + error);
    }
    return messages;
}

// The fit keeps one side of the design and lengthens the other, so the offsets don't go below 0. A
// 1920 x 1080 window has aspect 1.778, over 1.5: the height stays 640, the width becomes about
// 1137.8 and X_OFFSET about 88.9. The default 1024 x 768 has 1.333: the width stays 960, the
// height becomes 720 and Y_OFFSET 40.
void fitWindow(Settings& s, float width, float height) {
    Screen v{kDesignW, kDesignH};
    if (width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)) {
        double aspect = static_cast<double>(width) / height;
        double design = static_cast<double>(kDesignW) / kDesignH;
        if (aspect >= design) {
            v.h = kDesignH;
            v.w = static_cast<float>(kDesignH * aspect);
        } else {
            v.w = kDesignW;
            v.h = static_cast<float>(kDesignW / aspect);
        }
    } else {
        eng::logLine("settings: window size " + std::to_string(width) + " x " + std::to_string(height) +
                     " is not usable; keeping the design size");
    }
    v.w_2 = v.w / 2;
    v.h_2 = v.h / 2;
    s.V = v;
    s.X_OFFSET = (v.w - kDesignW) / 2;
    s.Y_OFFSET = (v.h - kDesignH) / 2;
    // At 1.25 a 768 x 512 picture is exactly 960 x 640; the larger of the two ratios makes it
    // cover the longer side too. For 960 x 720 that is 1.25 x 1.125 = 1.40625. Since a given value
    // is left alone, fitting again after a resize keeps the user's choice.
    if (!s.given.count("BG_SCALE")) s.BG_SCALE = 1.25f * std::max(v.w / kDesignW, v.h / kDesignH);
    if (!s.given.count("Y_FACTOR")) s.Y_FACTOR = v.h / kDesignH;
}

// Passes on the values as they are now; a later change to the visible size or the store folder
// needs another call.
void apply(const Settings& s) {
    eng::Director::get().setVisibleSize({s.V.w, s.V.h});
    dv::ST::setFolder(s.PATH_STORE_APP);
}

}  // namespace host
