#pragma once
// The host globals that start-up, the error handler and the module's init read. A global
// that may be absent is an optional.
#include <optional>
#include <string>

namespace host {

struct Globals {
    std::optional<std::string> QX_CURRENT_UPDATE_MODULE;
    std::optional<std::string> CURRENT_MODULE_NAME;
    std::optional<std::string> CUR_VERSION;
    std::string PATH_STORE_APP = "store";
    std::optional<double> GAME_PLAY_TIME;
    float X_OFFSET = 0;
    float Y_OFFSET = 0;
    // Written by the module (the farm base layer sets it, the cutting kit clears it); read by none of its code.
    bool GLOBAL_TOUCH_LOCK = false;
};

Globals& globals();

}  // namespace host
