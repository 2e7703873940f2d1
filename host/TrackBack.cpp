/*
 * Reports errors that reach the engine's handler, labelled with the scene and module they happened
 * in. The log lines are written first, then the optional sinks are called. The sinks live in one
 * shared object that the host can fill in at any time, since it is read afresh for each error.
 */
#include "host/TrackBack.h"

#include <cctype>

#include "engine/Errors.h"
#include "engine/Log.h"
#include "framework/D.h"
#include "host/Settings.h"

namespace host {

TrackBackSinks& trackBackSinks() {
    static TrackBackSinks s;
    return s;
}

std::string sceneLabel() {
    eng::Scene* scene = dv::D::getRunningScene();
    if (!scene) return "[nullScene]";
    std::string label = scene->getName().empty() ? "[noNameScene]" : "[" + scene->getName() + "]";
    const Settings& g = settings();
    // The update module wins when both are set: "home" with scene "select" gives "(home)[select]".
    if (g.QX_CURRENT_UPDATE_MODULE) label = "(" + *g.QX_CURRENT_UPDATE_MODULE + ")" + label;
    else if (g.CURRENT_MODULE_NAME) label = "(" + *g.CURRENT_MODULE_NAME + ")" + label;
    return label;
}

void G_TRACKBACK(const std::string& message, const std::string& trace) {
    std::string label = sceneLabel();
    std::string language = kLanguageName;
    // toupper is undefined for negative values, which a plain char can hold, hence the cast
    // through unsigned char.
    for (auto& c : language) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    eng::logLine("[ERROR]" + language + " ERROR: " + message);
    eng::logLine("[ERROR]" + trace);

    const TrackBackSinks& sinks = trackBackSinks();
    // The label has its own brackets, so scene "select" reads "[[select]]" here.
    if (sinks.nativeErrorHook && sinks.isios) sinks.nativeErrorHook("[" + label + "]" + message + "\n" + trace);
    if (sinks.crashReporter) {
        const Settings& g = settings();
        std::string reported = (g.CUR_VERSION ? "'" + *g.CUR_VERSION + "'" : std::string()) + label;
        sinks.crashReporter(reported + message, trace);
        // The version stays in the reporter's text only.
        eng::logLine("crash reporter: " + label + message);
    }
}

void installTrackBack() { eng::setErrorHandler(&G_TRACKBACK); }

}  // namespace host
