/*
 * Turns the program's arguments into a ParsedCommandLine. CLI11 writes the option values straight
 * into the Options inside the result; the checks that need more follow in order: scene, parameter
 * table, touch script, settings. The first failure goes through fail() and ends the parsing with
 * exit code 2, so later checks may rely on earlier ones. A parameter table passes two tests:
 * parseParams checks keys and types, then dv::startValuesProblem checks whether the chosen scene
 * knows the values.
 */
#include "host/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "framework/SceneRegistry.h"
#include "framework/StartValues.h"

namespace host {

namespace {

using Json = nlohmann::json;

struct IntKey {
    const char* name;
    std::optional<int> dv::Params::*field;
};
struct BoolKey {
    const char* name;
    std::optional<bool> dv::Params::*field;
};
// setKey finds a field by name in these two lists. framework/StartValues.cpp keeps lists of its
// own with the same names; a key added only here would be accepted but not held against the
// scene's row.
constexpr IntKey kIntKeys[] = {
    {"id", &dv::Params::id},
    {"stage", &dv::Params::stage},
    {"quickType", &dv::Params::quickType},
    {"quickIndex", &dv::Params::quickIndex},
};
constexpr BoolKey kBoolKeys[] = {
    {"isSpread", &dv::Params::isSpread},
    {"isSoupFinish", &dv::Params::isSoupFinish},
    {"isEatSoup", &dv::Params::isEatSoup},
};

std::string knownKeys() {
    std::string out;
    for (const auto& k : kIntKeys) out += std::string(out.empty() ? "" : ", ") + k.name;
    for (const auto& k : kBoolKeys) out += std::string(", ") + k.name;
    return out;
}

bool setKey(dv::Params& p, const std::string& key, const Json& value, std::string& error) {
    for (const auto& k : kIntKeys) {
        if (key != k.name) continue;
        // Tested on the value, not on how the number is written: 3 and 3.0 both pass, while 3.5
        // and the text "3" are refused.
        if (!value.is_number() || std::floor(value.get<double>()) != value.get<double>()) {
            error = "\"" + key + "\" must be a whole number, got " + value.dump();
            return false;
        }
        double d = value.get<double>();
        // Converting a double outside int's range is undefined, so this check comes before the
        // cast. A double holds every 32-bit int exactly, so the limits themselves pass: 2147483647
        // is taken, 2147483648 is refused.
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            error = "\"" + key + "\" is out of range: " + value.dump();
            return false;
        }
        p.*k.field = static_cast<int>(d);
        return true;
    }
    for (const auto& k : kBoolKeys) {
        if (key != k.name) continue;
        if (!value.is_boolean()) {
            error = "\"" + key + "\" must be true or false, got " + value.dump();
            return false;
        }
        p.*k.field = value.get<bool>();
        return true;
    }
    error = "unknown key \"" + key + "\" (known: " + knownKeys() + ")";
    return false;
}

std::string sceneList() {
    std::string out;
    for (const auto& name : dv::registeredScenes()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// A number of seconds from 0 to a million (a range check alone would let "nan" through).
CLI::Validator secondsCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double d = 0;
            // Returning no text tells CLI11 that the value passes. nan fails both comparisons and
            // so ends at the message below.
            if (CLI::detail::lexical_cast(text, d) && d >= 0 && d <= 1.0e6) return {};
            return "expected seconds from 0 to 1000000, got " + text;
        },
        "");
}

// A whole number from 0 to 2^64 - 1 (the parser alone would wrap "-3" around).
CLI::Validator seedCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // from_chars reads no minus sign for an unsigned type and reports overflow through ec;
            // the test of end refuses leftovers, as in "12x".
            if (ec == std::errc() && end == text.data() + text.size()) return {};
            return "expected a whole number from 0 to 18446744073709551615, got " + text;
        },
        "");
}

ParsedCommandLine fail(ParsedCommandLine out, const std::string& what) {
    out.exitCode = 2;
    out.message = "autumnwinter: " + what + "\nRun with --help for the options.";
    return out;
}

}  // namespace

bool parseParams(const std::string& json, dv::Params& out, std::string& error) {
    eng::JsonRead read = eng::parseJson(json, true);
    if (read.problem == eng::JsonProblem::Syntax) {
        error = "not valid JSON: " + json;
        return false;
    }
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    const Json& j = read.value;
    if (!j.is_object()) {
        error = "expected a JSON object such as {\"id\": 11}, got " + j.dump();
        return false;
    }
    // Filled apart from out, so a bad key halfway leaves the caller's table as it was. "{}" is
    // valid and gives a table with nothing set.
    dv::Params p;
    for (const auto& [key, value] : j.items())
        if (!setKey(p, key, value, error)) return false;
    out = p;
    return true;
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine out;
    Options& o = out.options;
    o.settings = defaults();
    std::string params;

    // The options below bind to fields of o by reference, so out has to stay in place until
    // parse() is done.
    CLI::App cli{"The autumn-and-winter activities: a window, or a headless run that writes PNG frames.",
                 "autumnwinter"};
    cli.add_option("--scene", o.scene, "scene to enter after start-up")->type_name("NAME")->capture_default_str();
    cli.add_option("--params", params, "the scene's parameter table as JSON, e.g. '{\"quickType\":3}'")->type_name("JSON");
    cli.add_option("--seconds", o.seconds, "simulated seconds to run (headless)")->type_name("S")
        ->capture_default_str()
        ->check(secondsCheck());
    cli.add_option("--frames", o.framesDir, "folder for PNG frames (headless; created when missing)")->type_name("DIR");
    cli.add_option("--every", o.every, "a frame every N steps of 1/60 s")->type_name("N")->capture_default_str()->check(CLI::Range(1, 1000000).description(""));
    cli.add_option("--replay", o.replayFile, "touch script to play (headless)")->type_name("FILE");
    cli.add_option("--seed", o.seed, "seed of the random generator")->type_name("N")->check(seedCheck());
    cli.add_flag("--window", o.window, "open a window (SDL2) instead of running headless");
    cli.add_flag("--fullscreen", o.fullscreen, "open the window full screen (implies --window; F11 toggles)");
    cli.add_option("--quit-after", o.quitAfter, "close the window after S seconds")->type_name("S")->check(secondsCheck());
    cli.add_option("--width", o.width, "window or frame width in pixels")->type_name("PIXELS")->capture_default_str()->check(CLI::Range(1, 16384).description(""));
    cli.add_option("--height", o.height, "window or frame height in pixels")->type_name("PIXELS")->capture_default_str()->check(CLI::Range(1, 16384).description(""));
    cli.add_option("--settings", o.settingsFile, "settings file (KEY = value lines)")->type_name("FILE");
    // Without allow_extra_args(false) a vector option would go on to take the arguments after its
    // value; here each --set takes just one.
    cli.add_option("--set", o.sets, "override one setting (repeatable)")->type_name("KEY=VALUE")->allow_extra_args(false);

    // CLI11 takes the first entry as the program name, which args does not hold. The pointers lead
    // into the strings of args, which outlive the parse.
    std::vector<const char*> argv{"autumnwinter"};
    for (const auto& a : args) argv.push_back(a.c_str());
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it has to be caught first; otherwise --help would
        // end with exit code 2.
        out.exitCode = 0;
        out.message = cli.help();
        while (!out.message.empty() && out.message.back() == '\n') out.message.pop_back();
        return out;
    } catch (const CLI::ParseError& e) {
        return fail(std::move(out), e.what());
    }

    if (o.fullscreen) o.window = true;
    if (!dv::isSceneRegistered(o.scene)) return fail(std::move(out), "--scene: unknown scene \"" + o.scene + "\" (known: " + sceneList() + ")");
    if (!params.empty()) {
        std::string error;
        if (!parseParams(params, o.params, error)) return fail(std::move(out), "--params: " + error);
        // Relies on the scene check above: for a scene without a row, even one that does not
        // exist, startValuesProblem finds nothing to report.
        if (auto problem = dv::startValuesProblem(o.scene, o.params)) return fail(std::move(out), "--params: " + *problem);
    }
    if (!o.replayFile.empty()) {
        ReplayScript script = loadReplay(o.replayFile);
        if (!script.ok()) return fail(std::move(out), "--replay: " + script.error);
        o.replay = std::move(script.events);
    }
    if (!o.settingsFile.empty()) {
        std::error_code ec;
        // Opening a directory as a stream can succeed on some platforms, so directories are ruled
        // out first. The form with ec does not throw; a missing path gives false here and is
        // caught by the read test below.
        if (std::filesystem::is_directory(o.settingsFile, ec))
            return fail(std::move(out), "--settings: \"" + o.settingsFile + "\" is not a file");
        if (!std::ifstream(o.settingsFile)) return fail(std::move(out), "--settings: cannot read \"" + o.settingsFile + "\"");
        // Bad lines are reported (and logged) by the settings reader; the rest of the file counts.
        loadSettingsFile(o.settings, o.settingsFile);
    }
    for (const auto& s : o.sets) {
        size_t eq = s.find('=');
        std::string error;
        // The first '=' splits, so "A=b=c" sets A to "b=c". "=x" has no key and is refused, while
        // "A=" goes on with an empty value for setValue to judge.
        if (eq == std::string::npos || eq == 0) return fail(std::move(out), "--set " + s + ": expected KEY=VALUE");
        if (!setValue(o.settings, s.substr(0, eq), s.substr(eq + 1), error)) return fail(std::move(out), "--set " + s + ": " + error);
    }
    return out;
}

ParsedCommandLine parseCommandLine(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program name, which the other overload adds itself.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

}  // namespace host
