/*
 * Turns asset ids into clip names and hands them to the shared eng::Mixer. A play call given a
 * number pads it to the id's length and then takes the text path: check the digits, add the
 * prefix, play. A malformed id ends as an empty name, which becomes handle 0 without a call to the
 * mixer. The functions that take a handle pass it straight on; nothing is stored here.
 */
#include "framework/Sound.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace dv {

namespace {

using eng::Mixer;

bool isDigits(std::string_view id, size_t n) {
    return id.size() == n && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The asset name for an id, or empty (with one log line) when the id is not n digits.
std::string assetName(std::string_view prefix, std::string_view id, size_t n, const char* call) {
    if (!isDigits(id, n)) {
        eng::logLine(std::string("sound: ") + call + ": \"" + std::string(id) + "\" is not a " + std::to_string(n) +
                     "-digit id; nothing plays");
        return {};
    }
    return std::string(prefix) + std::string(id);
}

// Numbers are written with leading zeros to the id's length ("00001" for music 1).
std::string digits(int64_t id, size_t n) {
    if (id < 0) return "-";  // rejected by isDigits
    std::string s = std::to_string(id);
    // Pads but does not cut: 1 becomes "00001" at length 5, while 123456 keeps its six digits, so
    // isDigits refuses it instead of another track playing.
    if (s.size() < n) s.insert(0, n - s.size(), '0');
    return s;
}

SoundHandle playClip(const std::string& clip) { return clip.empty() ? 0 : Mixer::get().play(clip); }

}  // namespace

namespace soundEffect {

// Comparing as text matches number order only because isDigits has first fixed the length at 8.
// "23726005" lies in the range and becomes "sfx23726005"; "17901001" does not and keeps its bare
// digits. A malformed id gets no prefix here and is then refused by assetName.
SoundHandle play(std::string_view id8) {
    // Effects 23720001 to 23730099 are the "sfx" assets; the few others carry their digits alone.
    bool sfx = isDigits(id8, 8) && id8 >= "23720001" && id8 <= "23730099";
    return playClip(assetName(sfx ? "sfx" : "", id8, 8, "soundEffect::play"));
}
SoundHandle play(int64_t id8) { return play(digits(id8, 8)); }
SoundHandle playEffectsfx(std::string_view id8) { return playClip(assetName("sfx", id8, 8, "playEffectsfx")); }
SoundHandle playEffectsfx(int64_t id8) { return playEffectsfx(digits(id8, 8)); }
SoundHandle playEffect(std::string_view id8) { return playClip(assetName("", id8, 8, "playEffect")); }
SoundHandle playEffect(int64_t id8) { return playEffect(digits(id8, 8)); }

void soundSlow(SoundHandle h, float volume, double seconds, eng::Node* /*node*/) {
    // The last argument asks for the stop at the end of the fade: true for a volume of 0 or below,
    // false for 0.3.
    Mixer::get().fadeTo(h, volume, seconds, volume <= 0);
}

}  // namespace soundEffect

namespace soundVoice {

SoundHandle play(std::string_view id6) { return playClip(assetName("v", id6, 6, "soundVoice::play")); }
SoundHandle play(int64_t id6) { return play(digits(id6, 6)); }
SoundHandle playEffectv(std::string_view id6) { return play(id6); }
SoundHandle playEffectv(int64_t id6) { return play(id6); }

double getVoiceTime(std::string_view clip, double fallback) {
    auto l = Mixer::get().knownLength(std::string(clip));
    return l ? *l : fallback;
}

}  // namespace soundVoice

namespace sound {

SoundHandle playMusic(std::string_view id5, bool loop) {
    std::string clip = assetName("bgm", id5, 5, "sound::playMusic");
    // A refused id returns before the mixer is called, so the track now playing goes on.
    return clip.empty() ? 0 : Mixer::get().playMusic(clip, loop);
}
SoundHandle playMusic(int64_t id5, bool loop) { return playMusic(digits(id5, 5), loop); }
SoundHandle playMusicBackgroundbgm(std::string_view id5, bool loop) { return playMusic(id5, loop); }
SoundHandle playMusicBackgroundbgm(int64_t id5, bool loop) { return playMusic(id5, loop); }

void stopSound(SoundHandle h) { Mixer::get().stop(h); }
void setVolume(SoundHandle h, float volume) { Mixer::get().setVolume(h, volume); }
void setTimeCallback(SoundHandle h, double seconds, std::function<void()> fn) {
    Mixer::get().setTimeCallback(h, seconds, std::move(fn));
}
void setCurrentTime(SoundHandle h, double seconds) { Mixer::get().setPosition(h, seconds); }
void clearTimeCallback(SoundHandle h) { Mixer::get().clearTimeCallback(h); }
void setFinishCallback(SoundHandle h, std::function<void()> fn) { Mixer::get().setEndCallback(h, std::move(fn)); }

}  // namespace sound

}  // namespace dv
