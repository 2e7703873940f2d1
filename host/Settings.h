#pragma once
// The host globals that the module reads, with their defaults:
//
//   global                    default                           source
//   X_OFFSET                  0                                 window fit: (V.w - 960) / 2
//   Y_OFFSET                  40                                window fit: (V.h - 640) / 2
//   V (w, h, w_2, h_2)        960, 720, 480, 360                window fit
//   BG_SCALE                  1.40625                           window fit: 1.25 x max(V.w/960, V.h/640), unless set
//   Y_FACTOR                  1.125                             window fit: V.h / 640, unless set
//   IS_AD_ON                  false                             settings
//   DEVICE_MODEL              "desktop"                         settings
//   PLATFORM                  "other"                           settings: android, iphone, ipad
//                                                               or other
//   GAME_PLAY_TIME            absent                            settings (a number)
//   WORLD_STATE               0                                 settings (a whole number)
//   SEASON_TYPE               spring, summer, autumn, winter    settings (names, comma separated)
//   CUR_VERSION               absent                            settings
//   CURRENT_MODULE_NAME       absent                            settings
//   QX_CURRENT_UPDATE_MODULE  absent                            settings
//   PATH_STORE_APP            $XDG_DATA_HOME/autumnwinter       settings
//                             (else ~/.local/share/autumnwinter, else ./store)
//
// The design screen is 960 x 640 points (both offsets 0). V is the window in design points: as
// high as the base on a window wider than 3:2, as wide on a taller one. The defaults are the fit
// of the default 1024 x 768 window (a 4:3 tablet). Full-screen pictures are 768 x 512 and
// cover the window at BG_SCALE.
//
// Settings come from these defaults, then a settings file, then command-line overrides.
// The file has one `KEY = value` a line; '#' starts a comment (outside double quotes), blank
// lines are skipped, a value may be put in double quotes, and an empty value makes an
// optional global absent. A bad line is reported as "file:line: what" and that key keeps its
// value. X_OFFSET, Y_OFFSET and V follow the window and cannot be set.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace host {

inline constexpr float kDesignWidth = 960, kDesignHeight = 640;
inline constexpr int kDefaultWindowWidth = 1024, kDefaultWindowHeight = 768;

struct Screen {
    float w = 960, h = 720, w_2 = 480, h_2 = 360;
};

struct Settings {
    float X_OFFSET = 0;
    float Y_OFFSET = 40;
    Screen V;
    float BG_SCALE = 1.40625f;
    float Y_FACTOR = 1.125f;
    bool IS_AD_ON = false;
    std::string DEVICE_MODEL = "desktop";
    std::string PLATFORM = "other";
    std::optional<double> GAME_PLAY_TIME;
    int WORLD_STATE = 0;
    std::vector<std::string> SEASON_TYPE{"spring", "summer", "autumn", "winter"};
    std::optional<std::string> CUR_VERSION;
    std::optional<std::string> CURRENT_MODULE_NAME;
    std::optional<std::string> QX_CURRENT_UPDATE_MODULE;
    std::string PATH_STORE_APP;
    // Set by the module while a scene leaves (the farm base layer), cleared by the cutting kit
    // when its physics world is torn down. A run-time flag: no file or command-line key.
    // Nothing gates touches on it: neither the host nor the module reads it, so a scene
    // entered while it is still set (the rice harvest never clears it) takes touches as usual.
    bool GLOBAL_TOUCH_LOCK = false;

    // Keys given by the file or the command line (the window fit leaves those alone).
    std::set<std::string> given;
};

// The defaults above (PATH_STORE_APP from the environment).
[[nodiscard]] Settings defaults();

// The process-wide globals, starting as defaults().
Settings& settings();

// Sets one global from its text form; false with a reason when the key is unknown or
// cannot be set, or the value does not fit.
bool setValue(Settings& s, const std::string& key, const std::string& value, std::string& error);

// Settings file text; `fileName` names it in the messages. Returns the messages ("file:line:
// what"), each also written to the log.
std::vector<std::string> parseSettings(Settings& s, const std::string& text, const std::string& fileName);
// Reads and parses a file; a file that cannot be read is one message and changes nothing.
std::vector<std::string> loadSettingsFile(Settings& s, const std::string& path);

// Command-line overrides: "--set" "KEY=value" pairs or "--set=KEY=value". Returns the
// messages, each also logged.
std::vector<std::string> parseOverrides(Settings& s, const std::vector<std::string>& args);

// Fits the 960 x 640 design to a window of the given size in pixels: V, X_OFFSET, Y_OFFSET,
// and BG_SCALE and Y_FACTOR unless they were given. A size that is not positive gives the
// 960 x 640 base (offsets 0).
void fitWindow(Settings& s, float width, float height);

// Hands the settings to the layers below: the visible size to the director and
// PATH_STORE_APP to the key-value store.
void apply(const Settings& s);

}  // namespace host
