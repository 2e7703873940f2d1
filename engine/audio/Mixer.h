#pragma once
// A mixer without a device: every playing clip has a position on the audio clock, a length
// from res/sounds.json, a volume, an optional fade, one time callback and an end callback.
// The clock advances in the director's audio phase. Effects and voices belong to the scene
// that started them; when it is destroyed they stop and their callbacks are dropped. Music
// is one track that outlives scenes; a new track replaces it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"

namespace eng {

// 0 names no sound; every call taking a handle ignores a handle that is not playing.
using SoundHandle = uint64_t;

class Mixer {
public:
    // The mixer of the current director. When a director goes away its sounds go with it; a
    // fresh director (Director::reset) gets a fresh mixer state: no sounds, empty history.
    // The table of clip lengths is kept.
    static Mixer& get();

    // Length of a clip the table does not know.
    static constexpr double kDefaultLength = 1.0;

    // Replaces the table of lengths with {"sounds": {"name": seconds, ...}} from a file.
    // Entries that are not positive numbers are skipped with one log line.
    // The default table is res/sounds.json and then res/sounds.d/*.json, one file per activity.
    bool loadLengths(const std::string& file);
    // Adds a file's entries to the table (a later entry of the same name wins).
    bool addLengths(const std::string& file);
    void setLength(const std::string& clip, double seconds);
    // Back to the default table: drops what loadLengths, addLengths and setLength changed
    // (the table outlives directors, so a test that changes it resets it when it ends).
    void resetLengths();
    // The table's length, or nothing when the clip is unknown.
    [[nodiscard]] std::optional<double> knownLength(const std::string& clip);

    // Starts a clip at position 0 and full volume, owned by the incoming (else running)
    // scene. A clip the table does not know plays for kDefaultLength (one log line per name).
    SoundHandle play(const std::string& clip, bool loop = false);
    // Starts the one music track, stopping the one before. Music belongs to no scene.
    SoundHandle playMusic(const std::string& clip, bool loop = true);
    [[nodiscard]] SoundHandle music() const { return music_; }

    // Stops at once; the end callback does not run.
    void stop(SoundHandle h);
    void stopAll();

    [[nodiscard]] bool isPlaying(SoundHandle h) const;
    [[nodiscard]] std::string clipName(SoundHandle h) const;
    [[nodiscard]] double position(SoundHandle h) const;
    [[nodiscard]] double length(SoundHandle h) const;
    [[nodiscard]] bool isLooping(SoundHandle h) const;
    // Moves the play position (clamped to the clip).
    void setPosition(SoundHandle h, double seconds);

    [[nodiscard]] float volume(SoundHandle h) const;
    // 0..1; cancels a running fade.
    void setVolume(SoundHandle h, float v);
    // Moves the volume linearly to `target` over `seconds`; with stopAtEnd the sound stops
    // when the fade is done.
    void fadeTo(SoundHandle h, float target, double seconds, bool stopAtEnd = false);
    [[nodiscard]] bool isFading(SoundHandle h) const;

    // fn runs when the play position passes `seconds` (one callback per sound; a new one
    // replaces it). Setting the position back from inside fn loops a stretch.
    void setTimeCallback(SoundHandle h, double seconds, std::function<void()> fn);
    void clearTimeCallback(SoundHandle h);
    [[nodiscard]] bool hasTimeCallback(SoundHandle h) const;
    // fn runs when the clip plays out to its end (never for a looping clip, nor after stop).
    void setEndCallback(SoundHandle h, std::function<void()> fn);

    // Clip names started since this mixer state began, in order (music included).
    [[nodiscard]] const std::vector<std::string>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    // Handles of the sounds now playing, oldest first.
    [[nodiscard]] std::vector<SoundHandle> playing() const;

private:
    struct Sound {
        std::string clip;
        double length = kDefaultLength;
        double pos = 0;
        double syncedTo = 0;  // clock time that `pos` belongs to
        bool loop = false;
        float volume = 1;
        bool owned = false;
        Node::Weak owner;
        struct {
            bool active = false;
            float from = 1, to = 1;
            double seconds = 0, startedAt = 0;
            bool stopAtEnd = false;
        } fade;
        std::optional<double> callbackAt;
        std::function<void()> onTime;
        std::function<void()> onEnd;
    };

    struct Attachment;
    Mixer() = default;
    ~Mixer();
    void attach();
    void resetState();
    [[nodiscard]] double now() const;
    void ensureTable();
    bool readLengths(const std::string& file, bool replace);
    static constexpr double kMaxClipSeconds = 600;
    static double cappedLength(const std::string& file, const std::string& name, double seconds);
    double lengthFor(const std::string& clip);
    SoundHandle start(const std::string& clip, bool loop, bool owned);
    Sound* find(SoundHandle h);
    [[nodiscard]] const Sound* find(SoundHandle h) const;
    void advance();
    void advanceOne(SoundHandle h, double t, double amount);

    std::map<SoundHandle, Sound> sounds_;
    SoundHandle next_ = 1;
    SoundHandle music_ = 0;
    double clock_ = 0;
    std::vector<std::string> history_;
    std::set<std::string> warned_;
    std::unordered_map<std::string, double> lengths_;
    bool tableLoaded_ = false;
    std::weak_ptr<Attachment> attachedTo_;  // alive while the director's audio hook is ours
};

}  // namespace eng
