#pragma once
// Helpers for the hot spring tests: enter the scene, reach its main layer and characters,
// count the clips the mixer started, and wait for the play to reach a point.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/therma/layer/MainLayer.h"
#include "app/therma/node/Mom.h"
#include "app/therma/node/Pobo.h"
#include "app/therma/node/Sidepobo.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "engine/gfx/Fragments.h"
#include "framework/Params.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/play/ThermaRoad.h"

namespace therma::test {

class ThermaFixture : public kit::Fixture {
protected:
    // Enters "therma" with the table and lets it build.
    void enter(const dv::Params& params = {}) {
        host::game().enterScene("therma", params);
        step();
        step();
    }
    [[nodiscard]] static Main* main() { return thermaplay::Road::main(); }
    [[nodiscard]] static Pobo* pobo() { return main() ? live(main()->_pobo) : nullptr; }
    [[nodiscard]] static Mom* mom() { return main() ? live(main()->_mom) : nullptr; }
    [[nodiscard]] static float X() { return host::settings().X_OFFSET; }
    [[nodiscard]] static float Y() { return host::settings().Y_OFFSET; }
    static void clearSounds() { eng::Mixer::get().clearHistory(); }
    // Enters with the table and waits for the mother's landing (the pan starts).
    bool toLanding(const dv::Params& params = {}) {
        enter(params);
        return advanceUntil([] { return main()->stage() == Stage::Pan; }, 20);
    }
    // Enters and waits for the end of the pan's wait (at stage 1 the bar slides in).
    bool toQuick(const dv::Params& params = {}) {
        enter(params);
        return advanceUntil([] { return main()->_moverOver; }, 30);
    }
    // Enters at stage 1 and waits until the bar has slid in and takes items.
    bool toBar() {
        if (!toQuick()) return false;
        return advanceUntil([] { return thermaplay::Road::bar() && !main()->bath().uiLock(); }, 2);
    }
    // Start stage 3: the popup opens after the suggestion; the sieve has slid in.
    bool toSieve() {
        if (!toQuick({.stage = 3})) return false;
        if (!advanceUntil([] { return main()->eggs().eggFrameCount() == 1; }, 20)) return false;
        advance(1.1f);
        return main()->eggs().sieve() && main()->eggs().sieve()->numberOfRunningActions() == 0;
    }

    // The clip length table without the named clips (voices then fall back), until the test ends.
    void withoutLengths(const std::vector<std::string>& clips) {
        nlohmann::json all = nlohmann::json::object();
        for (const auto& f : eng::jsonFragments(std::string(AW_SOURCE_DIR) + "/res", "sounds")) {
            std::ifstream in(f);
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            if (j.is_object() && j.contains("sounds"))
                for (auto& [k, v] : j["sounds"].items()) all[k] = v;
        }
        for (const auto& c : clips) all.erase(c);
        const auto file = storeDir() / "lengths.json";
        std::ofstream(file) << nlohmann::json{{"sounds", all}}.dump();
        eng::Mixer::get().loadLengths(file.string());
    }

    // Gives a clip a length for this test only.
    void setLength(const std::string& clip, double seconds) {
        eng::Mixer::get().setLength(clip, seconds);
    }

};

}  // namespace therma::test
