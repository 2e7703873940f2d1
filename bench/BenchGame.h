#pragma once
// The game set up for a benchmark as the tests set it up: pictures from the res manifests, a
// store folder of its own (removed at the end), the settings' defaults, the module's init, the
// log dropped. Two forms:
//   benchkit::Game game(errors);  // as the test fixture: a fresh director, the seeded random
//                                 // numbers, no entries, the error handler counting into `errors`
//   benchkit::Game game;          // the plain set-up; the log sink is given back at the end
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/game_init.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/gfx/TextureCache.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "host/TrackBack.h"

namespace benchkit {

class Game {
public:
    explicit Game(int& errors) : counting_(true) {
        eng::Director::reset();
        eng::rng().seed(20240611);
        setUp();
        host::game().clearEntries();
        host::trackBackSinks() = host::TrackBackSinks{};
        host::installTrackBack();
        host::trackBackSinks().crashReporter = [&errors](const std::string&, const std::string&) { ++errors; };
        app::gameInit();
    }
    Game() {
        setUp();
        app::gameInit();
    }
    ~Game() {
        eng::Director::reset();
        if (counting_) host::trackBackSinks() = host::TrackBackSinks{};
        std::error_code ec;
        if (!store_.empty()) std::filesystem::remove_all(store_, ec);
        if (!counting_) eng::setLogSink({});
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    [[nodiscard]] const std::filesystem::path& store() const { return store_; }

private:
    // The log dropped, the pictures, the store folder and the settings pointing at it.
    void setUp() {
        eng::setLogSink([](const std::string&) {});
        auto& tc = eng::TextureCache::get();
        tc.clear();
        tc.setSearchPaths({std::string(AW_SOURCE_DIR) + "/src", std::string(AW_SOURCE_DIR) + "/res"});
        tc.loadManifests(std::string(AW_SOURCE_DIR) + "/res");
        std::string tmpl = (std::filesystem::temp_directory_path() / "awbench-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) store_ = made;
        host::settings() = host::defaults();
        host::settings().PATH_STORE_APP = store_.string();
        host::apply(host::settings());
    }

    bool counting_ = false;
    std::filesystem::path store_;
};

}  // namespace benchkit
