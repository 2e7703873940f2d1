/*
 * Puts the process-wide engine and host state at a known start before each test, then plays scenes
 * by queueing touches and stepping the director frame by frame. SetUp points the log sink and the
 * crash-reporter sink at this fixture, so lines and errors gather in its own lists until TearDown
 * takes both sinks away. The gesture helpers build on down, move and up, with a step after each
 * frame's events. The tree searches share walk, which starts at the running scene when no root is
 * given.
 */
#include "tests/kit/Kit.h"

#include <cstdio>
#include <cstdlib>

#include "app/game_init.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/Mixer.h"
#include "engine/gfx/TextureCache.h"
#include "framework/Native.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "host/TrackBack.h"

namespace kit {

namespace fs = std::filesystem;

void Fixture::SetUp() {
    eng::Director::reset();
    eng::rng().seed(kSeed);
    // The sink holds this fixture's pointer, so it must be gone before the fixture is; TearDown
    // replaces it.
    eng::setLogSink([this](const std::string& line) { log_.push_back(line); });

    auto& tc = eng::TextureCache::get();
    tc.clear();
    tc.setSearchPaths({std::string(AW_SOURCE_DIR) + "/src", std::string(AW_SOURCE_DIR) + "/res"});
    std::error_code ec;
    tc.loadManifests(std::string(AW_SOURCE_DIR) + "/res");
    tc.loadManifest(std::string(AW_SOURCE_DIR) + "/tests/kit/manifest.json");

    // mkdtemp writes the chosen name over the X's in place, hence the writable string. It returns
    // null on failure, and the assertion then ends SetUp before the settings point at a store.
    std::string tmpl = (fs::temp_directory_path() / "awtest-XXXXXX").string();
    if (char* made = mkdtemp(tmpl.data())) store_ = made;
    ASSERT_FALSE(store_.empty()) << "cannot make a temporary store folder";

    host::settings() = host::defaults();
    host::settings().PATH_STORE_APP = store_.string();
    host::apply(host::settings());
    host::game().clearEntries();
    // Native stand-ins keep process-wide records: each test starts from none.
    dv::NV::clear();
    dv::hotUpdate::clearCount();
    host::trackBackSinks() = host::TrackBackSinks{};
    host::installTrackBack();
    // The spy stands in the crash reporter's place, so every error also passes G_TRACKBACK.
    host::trackBackSinks().crashReporter = [this](const std::string& text, const std::string& trace) {
        // Recorded in either case, so a test that expects errors can still read them through
        // errors().
        errors_.push_back({text, trace});
        if (!errorsExpected_) ADD_FAILURE() << "error handler called: " << text << "\n" << trace;
    };
    // Runs last, so that it meets the new settings and store folder, and an error it raises
    // already reaches the spy.
    app::gameInit();
}

// The table of clip lengths is the process's: the lengths a test sets end with the test (not
// at TearDown, which some tests call in their middle to start afresh with their own lengths).
Fixture::~Fixture() { eng::Mixer::get().resetLengths(); }

void Fixture::TearDown() {
    // Scenes go while the spy still listens: an error in a destructor hook fails the test too.
    eng::Director::reset();
    host::trackBackSinks() = host::TrackBackSinks{};
    eng::setErrorHandler({});
    eng::setLogSink({});
    if (HasFailure())
        for (auto& l : log_) std::fprintf(stderr, "log: %s\n", l.c_str());
    host::game().clearEntries();
    // With an error code remove_all does not throw, so a folder that can't be deleted does not
    // fail the test.
    std::error_code ec;
    if (!store_.empty()) fs::remove_all(store_, ec);
}

void Fixture::advance(float seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) step();
}

void Fixture::down(int id, eng::Vec2 p) { eng::Director::get().touch().queue({id, eng::TouchPhase::Began, p}); }
void Fixture::move(int id, eng::Vec2 p) { eng::Director::get().touch().queue({id, eng::TouchPhase::Moved, p}); }
void Fixture::up(int id, eng::Vec2 p) { eng::Director::get().touch().queue({id, eng::TouchPhase::Ended, p}); }

void Fixture::tap(float x, float y, int id) {
    down(id, {x, y});
    step();
    up(id, {x, y});
    step();
}

// Takes steps + 2 frames, 12 by default. The last move already lands on `to`; with no steps the
// finger goes straight from down to up.
void Fixture::drag(eng::Vec2 from, eng::Vec2 to, int steps, int id) {
    down(id, from);
    step();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        move(id, from + (to - from) * t);
        step();
    }
    up(id, to);
    step();
}

void Fixture::rub(eng::Vec2 around, float radius, int strokes, int id) {
    constexpr int kPerStroke = 6;
    down(id, around);
    step();
    float side = 1;
    for (int s = 0; s < strokes; ++s, side = -side) {
        for (int i = 1; i <= kPerStroke; ++i) {
            // From one side across the point to the other, a little higher each stroke.
            float t = static_cast<float>(i) / kPerStroke;
            // With radius 60 around x = 100, the first stroke runs from 60 to 160 and the second
            // from 140 back to 40. Odd strokes lie 0.2 of the radius off the point's height, even
            // ones on it.
            float x = around.x + side * radius * (2 * t - 1);
            move(id, {x, around.y + radius * 0.2f * static_cast<float>(s % 2)});
            step();
        }
    }
    up(id, around);
    step();
}

// A finger whose path is shorter rests at its last point until the longest path ends, then all
// lift in one frame. An empty path sends nothing but still uses up its id, so ids follow the index
// in `paths`.
void Fixture::dragTogether(const std::vector<std::vector<eng::Vec2>>& paths, int firstId) {
    size_t longest = 0;
    for (auto& p : paths) longest = std::max(longest, p.size());
    for (size_t f = 0; f < paths.size(); ++f)
        if (!paths[f].empty()) down(firstId + static_cast<int>(f), paths[f].front());
    step();
    for (size_t i = 1; i < longest; ++i) {
        for (size_t f = 0; f < paths.size(); ++f)
            if (i < paths[f].size()) move(firstId + static_cast<int>(f), paths[f][i]);
        step();
    }
    for (size_t f = 0; f < paths.size(); ++f)
        if (!paths[f].empty()) up(firstId + static_cast<int>(f), paths[f].back());
    step();
}

// Visits a parent before its children, the root included; with no root and no running scene it
// calls nothing.
void Fixture::walk(eng::Node* root, const std::function<void(eng::Node*)>& fn) const {
    if (!root) root = eng::Director::get().getRunningScene();
    if (!root) return;
    std::function<void(eng::Node*)> rec = [&](eng::Node* n) {
        fn(n);
        for (auto& c : n->getChildren()) rec(c.get());
    };
    rec(root);
}

eng::Node* Fixture::findByName(const std::string& name, eng::Node* root) const {
    eng::Node* found = nullptr;
    walk(root, [&](eng::Node* n) {
        // The walk does not stop at a match, so the check on `found` is what keeps the first one.
        if (!found && n->getName() == name) found = n;
    });
    return found;
}

eng::Node* Fixture::findByClass(const std::string& className, eng::Node* root) const {
    auto all = findAll(className, root);
    return all.empty() ? nullptr : all.front();
}

// Compares the class name as a string, whereas findAllOf casts and so accepts derived types too.
std::vector<eng::Node*> Fixture::findAll(const std::string& className, eng::Node* root) const {
    std::vector<eng::Node*> out;
    walk(root, [&](eng::Node* n) {
        if (n->getClassName() == className) out.push_back(n);
    });
    return out;
}

// A null node gives a default point, not a failure, so assert the node was found before touching
// there.
eng::Vec2 Fixture::center(const eng::Node* n) {
    if (!n) return {};
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

// Counts lines, not occurrences: a line holding the text twice counts once.
int Fixture::countLog(const std::string& part) const {
    int n = 0;
    for (auto& l : log_)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

int Fixture::played(const std::string& clip) {
    int n = 0;
    for (const auto& c : eng::Mixer::get().history())
        if (c == clip) ++n;
    return n;
}

}  // namespace kit
