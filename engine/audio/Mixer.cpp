/*
 * Plays sounds as bookkeeping only: each one is a position that moves with the director's clock.
 * start files a Sound under a new handle, and once per audio phase advance moves it by the time
 * since its last sync, while advanceOne handles fades, time callbacks, loops and ends. Callbacks
 * may call back into the mixer, so sounds are looked up again by handle after a callback and taken
 * out of the map before they are destroyed. The table of clip lengths is read on first use and
 * outlives a reset of the playing state.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/gfx/Fragments.h"

namespace eng {

namespace {
// A callback that keeps putting the position back before its own time could otherwise spin
// for ever inside one step; past this many events the rest of the step is dropped.
constexpr int kMaxEventsPerStep = 10000;

float clampVolume(float v) {
    if (!(v >= 0)) return 0;  // NaN too
    return std::min(v, 1.0f);
}
}  // namespace

Mixer& Mixer::get() {
    static Mixer mixer;
    // Runs on every call, because the director may have changed since the last one; while the hook
    // is alive it returns at once.
    mixer.attach();
    return mixer;
}

// Held by the director's audio hook: it dies with the director's hook list, and with it the
// sounds of that director, so none outlives the scenes it belongs to.
struct Mixer::Attachment {
    std::function<void()> onDetach;
    ~Attachment() {
        if (onDetach) onDetach();
    }
};

Mixer::~Mixer() {
    // At exit the director may outlive the mixer: its hook must not call back into it.
    if (auto a = attachedTo_.lock()) a->onDetach = nullptr;
}

void Mixer::attach() {
    if (!attachedTo_.expired()) return;
    Director* d = currentDirector();
    if (!d) return;  // no director yet, or one being torn down
    // Drops whatever was started while no director was attached, so the new one begins with an
    // empty mixer.
    resetState();
    auto token = std::make_shared<Attachment>();
    token->onDetach = [this] { resetState(); };
    // Only a weak reference is kept here. The hook's capture holds the strong one, so the token
    // dies with the hook, and its destructor then resets the mixer.
    attachedTo_ = token;
    d->addPhaseHook(Phase::Audio, [this, token](float) { advance(); });
}

// Clears the playing state but leaves next_ and the length table alone. Since handles go on
// counting, one kept from before the reset can't name a new sound.
void Mixer::resetState() {
    auto old = std::move(sounds_);
    sounds_.clear();
    music_ = 0;
    history_.clear();
    warned_.clear();
    clock_ = 0;
    old.clear();  // callbacks may hold nodes; free them after the state is consistent
}

double Mixer::now() const {
    Director* d = currentDirector();
    // Without a director the clock stands at the time of the last advance, or at 0 after a reset.
    return d ? d->time() : clock_;
}

void Mixer::ensureTable() {
    if (tableLoaded_) return;
    // Set before reading, so a missing table is reported once and not again at every lookup.
    tableLoaded_ = true;
    const std::string main = std::string(AW_SOURCE_DIR) + "/res/sounds.json";
    auto files = jsonFragments(std::string(AW_SOURCE_DIR) + "/res", "sounds");
    // No main table as a file (missing, or a folder in its place): one line, and the
    // additions on their own.
    if (files.empty() || files.front() != main) readLengths(main, true);
    // Only the main table replaces what is there; the additions go on top in list order, so the
    // later file wins for a name given twice.
    for (size_t i = 0; i < files.size(); ++i) readLengths(files[i], i == 0 && files[i] == main);
}

bool Mixer::loadLengths(const std::string& file) {
    // Marks the table as loaded so that a later lookup does not put the default table in place of
    // this one.
    tableLoaded_ = true;
    return readLengths(file, true);
}

void Mixer::resetLengths() {
    lengths_.clear();
    tableLoaded_ = false;
}

bool Mixer::addLengths(const std::string& file) {
    // The default table has to be in first: loading it later would clear the entries added here.
    ensureTable();
    return readLengths(file, false);
}

// No clip of the game runs for ten minutes: a longer length is a broken table, and would hold
// whatever waits for the clip's end on screen for ever.
double Mixer::cappedLength(const std::string& file, const std::string& name, double seconds) {
    if (seconds <= kMaxClipSeconds) return seconds;
    logLine("sound: " + file + ": length of \"" + name + "\" is over " + std::to_string(int(kMaxClipSeconds)) +
            " s; taken as " + std::to_string(int(kMaxClipSeconds)) + " s");
    return kMaxClipSeconds;
}

bool Mixer::readLengths(const std::string& file, bool replace) {
    JsonRead read = readJsonFile(file);
    if (read.problem == JsonProblem::Missing || read.problem == JsonProblem::Unreadable ||
        read.problem == JsonProblem::Folder) {
        logLine("sound: cannot read the length table " + file + ": it " + read.error);
        return false;
    }
    if (!read.ok()) {
        logLine("sound: malformed length table " + file + " (" + read.error + ")");
        return false;
    }
    nlohmann::json& j = read.value;
    if (!j.is_object() || !j.contains("sounds") || !j["sounds"].is_object()) {
        logLine("sound: malformed length table " + file + " (expected {\"sounds\": {name: seconds}})");
        return false;
    }
    // Cleared only after the file has passed the checks above, so a broken file leaves the old
    // table in place.
    if (replace) lengths_.clear();
    for (auto& [name, v] : j["sounds"].items()) {
        if (v.is_number() && v.get<double>() > 0 && std::isfinite(v.get<double>())) {
            lengths_[name] = cappedLength(file, name, v.get<double>());
        } else {
            logLine("sound: " + file + ": length of \"" + name + "\" is not a positive number; skipped");
        }
    }
    return true;
}

void Mixer::setLength(const std::string& clip, double seconds) {
    ensureTable();
    // The negated comparison also catches NaN, which a plain "seconds <= 0" would let through.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        logLine("sound: length of \"" + clip + "\" must be a positive number; ignored");
        return;
    }
    // Affects later starts only; a sound already playing keeps the length that start copied into
    // it.
    lengths_[clip] = seconds;
}

std::optional<double> Mixer::knownLength(const std::string& clip) {
    ensureTable();
    auto it = lengths_.find(clip);
    if (it == lengths_.end()) return std::nullopt;
    return it->second;
}

double Mixer::lengthFor(const std::string& clip) {
    if (auto l = knownLength(clip)) return *l;
    // insert reports true only for a name not yet in the set, which gives one line per clip until
    // resetState empties it.
    if (warned_.insert(clip).second) {
        char secs[32];
        std::snprintf(secs, sizeof secs, "%.1f", kDefaultLength);
        logLine("sound: unknown clip \"" + clip + "\", played as " + secs + " s");
    }
    return kDefaultLength;
}

SoundHandle Mixer::start(const std::string& clip, bool loop, bool owned) {
    Sound s;
    s.clip = clip;
    s.length = lengthFor(clip);
    s.loop = loop;
    // Ties position 0 to the present time, so the first advance counts only from here: started at
    // 5.0 and advanced at 5.1, the sound moves by 0.1 s.
    s.syncedTo = now();
    if (owned) {
        Director* d = currentDirector();
        // Without a scene the sound stays unowned, and advance then skips the owner check and lets
        // it play on.
        if (Scene* scene = d ? d->getIncomingScene() : nullptr) {
            s.owned = true;
            s.owner = scene->weak();
        }
    }
    // Handles start at 1 and only grow, which keeps 0 free for "no sound" and makes the map's
    // order the order of starting.
    SoundHandle h = next_++;
    sounds_.emplace(h, std::move(s));
    history_.push_back(clip);
    return h;
}

SoundHandle Mixer::play(const std::string& clip, bool loop) { return start(clip, loop, true); }

SoundHandle Mixer::playMusic(const std::string& clip, bool loop) {
    if (music_) stop(music_);
    music_ = start(clip, loop, false);
    return music_;
}

// The pointer holds until this sound is erased; starting or stopping other sounds does not move
// it, as a std::map keeps its elements in place.
Mixer::Sound* Mixer::find(SoundHandle h) {
    auto it = sounds_.find(h);
    return it == sounds_.end() ? nullptr : &it->second;
}

const Mixer::Sound* Mixer::find(SoundHandle h) const {
    auto it = sounds_.find(h);
    return it == sounds_.end() ? nullptr : &it->second;
}

void Mixer::stop(SoundHandle h) {
    auto it = sounds_.find(h);
    if (it == sounds_.end()) return;
    if (music_ == h) music_ = 0;
    // Take the sound out before its callbacks are destroyed: their captures may run code
    // (node destructors) that calls back into the mixer.
    Sound gone = std::move(it->second);
    sounds_.erase(it);
}

void Mixer::stopAll() {
    // As in stop, the sounds leave the map first; their callbacks are destroyed on return, when
    // the mixer is already empty.
    auto old = std::move(sounds_);
    sounds_.clear();
    music_ = 0;
}

bool Mixer::isPlaying(SoundHandle h) const { return find(h) != nullptr; }

std::string Mixer::clipName(SoundHandle h) const {
    const Sound* s = find(h);
    return s ? s->clip : std::string();
}

double Mixer::position(SoundHandle h) const {
    const Sound* s = find(h);
    return s ? s->pos : 0;
}

double Mixer::length(SoundHandle h) const {
    const Sound* s = find(h);
    return s ? s->length : 0;
}

bool Mixer::isLooping(SoundHandle h) const {
    const Sound* s = find(h);
    return s && s->loop;
}

void Mixer::setPosition(SoundHandle h, double seconds) {
    Sound* s = find(h);
    if (!s) return;
    // Needed before the clamp, which would pass NaN through.
    if (!std::isfinite(seconds)) seconds = 0;
    s->pos = std::clamp(seconds, 0.0, s->length);
    // Time up to now belongs to the old position; without this the next advance would add it to
    // the new one.
    s->syncedTo = now();
}

float Mixer::volume(SoundHandle h) const {
    const Sound* s = find(h);
    return s ? s->volume : 0;
}

void Mixer::setVolume(SoundHandle h, float v) {
    Sound* s = find(h);
    if (!s) return;
    // A fade left active would overwrite the new volume at the next advance. Its stopAtEnd is
    // cancelled along with it.
    s->fade.active = false;
    s->volume = clampVolume(v);
}

void Mixer::fadeTo(SoundHandle h, float target, double seconds, bool stopAtEnd) {
    Sound* s = find(h);
    if (!s) return;
    target = clampVolume(target);
    // Zero, negative and NaN durations take effect at once, so advanceOne never divides by such a
    // duration.
    if (!(seconds > 0)) {
        s->fade.active = false;
        s->volume = target;
        if (stopAtEnd) stop(h);
        return;
    }
    s->fade.active = true;
    // Starts from the present volume, so a fade that replaces a running one goes on without a
    // jump.
    s->fade.from = s->volume;
    s->fade.to = target;
    s->fade.seconds = seconds;
    s->fade.startedAt = now();
    s->fade.stopAtEnd = stopAtEnd;
}

bool Mixer::isFading(SoundHandle h) const {
    const Sound* s = find(h);
    return s && s->fade.active;
}

void Mixer::setTimeCallback(SoundHandle h, double seconds, std::function<void()> fn) {
    Sound* s = find(h);
    if (!s) return;
    if (!fn || !std::isfinite(seconds)) {
        s->callbackAt.reset();
        s->onTime = nullptr;
        return;
    }
    s->callbackAt = seconds;
    s->onTime = std::move(fn);
}

void Mixer::clearTimeCallback(SoundHandle h) {
    Sound* s = find(h);
    if (!s) return;
    s->callbackAt.reset();
    // Held in a local so that the slot is already empty when the captures are destroyed, as they
    // may call back into the mixer.
    auto gone = std::move(s->onTime);
    s->onTime = nullptr;
}

bool Mixer::hasTimeCallback(SoundHandle h) const {
    const Sound* s = find(h);
    return s && s->callbackAt && s->onTime;
}

void Mixer::setEndCallback(SoundHandle h, std::function<void()> fn) {
    if (Sound* s = find(h)) s->onEnd = std::move(fn);
}

std::vector<SoundHandle> Mixer::playing() const {
    std::vector<SoundHandle> out;
    out.reserve(sounds_.size());
    for (const auto& [h, s] : sounds_) out.push_back(h);
    return out;
}

void Mixer::advance() {
    double t = now();
    // Works on a copy of the handles, because callbacks may start and stop sounds. One started
    // during this step waits for the next, and one stopped is skipped by the lookups below.
    std::vector<SoundHandle> ids = playing();
    // Sounds of a scene that went away stop first, callbacks and all, so no loop of theirs
    // runs again.
    for (SoundHandle h : ids) {
        Sound* s = find(h);
        if (s && s->owned && !alive(s->owner)) {
            s->callbackAt.reset();
            stop(h);
        }
    }
    for (SoundHandle h : ids) {
        Sound* s = find(h);
        if (!s) continue;
        double amount = t - s->syncedTo;
        // Set before the callbacks run, so the same stretch of time is not counted again at the
        // next step.
        s->syncedTo = t;
        if (amount > 0) advanceOne(h, t, amount);
    }
    clock_ = t;
}

// Expects a sound that is playing and an amount above 0. The fade goes first: if it ends with a
// stop, the position no longer moves and neither callback runs.
void Mixer::advanceOne(SoundHandle h, double t, double amount) {
    Sound* s = find(h);
    if (s->fade.active) {
        // The share of the fade that has passed. From 1 to 0 over 2 s, after 0.5 s, k is 0.25 and
        // the volume 0.75.
        double k = std::clamp((t - s->fade.startedAt) / s->fade.seconds, 0.0, 1.0);
        s->volume = clampVolume(static_cast<float>(s->fade.from + (s->fade.to - s->fade.from) * k));
        if (k >= 1) {
            s->fade.active = false;
            s->volume = s->fade.to;
            if (s->fade.stopAtEnd) {
                stop(h);
                return;
            }
        }
    }

    // The step is used up event by event, so a long step still meets its callbacks and loop ends
    // in order.
    double remaining = amount;
    for (int events = 0; events < kMaxEventsPerStep; ++events) {
        s = find(h);
        if (!s) return;
        double pos = s->pos;
        if (s->callbackAt && s->onTime) {
            double at = *s->callbackAt;
            // The position must be strictly before the mark, or the callback would fire again at
            // once, as it leaves the position on the mark. At 1.0 with 0.5 s left and a mark at
            // 1.3, the sound stops at 1.3 with 0.2 s left; if the callback sets it back to 1.0, it
            // ends the step at 1.2.
            if (pos < at && at <= pos + remaining && at <= s->length) {
                s->pos = at;
                remaining -= at - pos;
                auto fn = s->onTime;  // a copy: the callback may replace or clear its own slot
                guarded("sound callback", [&] { fn(); });
                continue;
            }
        }
        if (pos + remaining < s->length) {
            s->pos = pos + remaining;
            return;
        }
        // What is left after the end carries over into the next round: at 1.9 of a 2 s loop with
        // 0.3 s to go, 0.2 s remain and the sound ends the step at 0.2.
        remaining = std::max(0.0, remaining - (s->length - pos));
        if (s->loop) {
            s->pos = 0;
            if (remaining <= 0) return;
            continue;
        }
        // Moved out because stop destroys the sound. Stopping first means the callback finds this
        // sound gone and can start the next one, music included.
        auto onEnd = std::move(s->onEnd);
        stop(h);
        if (onEnd) guarded("sound callback", [&] { onEnd(); });
        return;
    }
    // Reached when callbacks and loop restarts together use up the event limit. The sound is
    // looked up again because the last callback may have stopped it.
    logLine("sound: \"" + (find(h) ? find(h)->clip : std::string()) +
            "\" looped too often within one step; the rest of the step is skipped");
}

}  // namespace eng
