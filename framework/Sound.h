#pragma once
// Sounds by asset id. The id goes in as an argument, never into the function's name:
//   soundEffect::play("23726005")          effect by id: "sfx" + id for 23720001..23730099,
//                                           the digits alone for every other id (17901001, ...)
//   soundEffect::playEffectsfx("23726005")  always the asset "sfx" + id
//   soundEffect::playEffect("17901001")     always the asset named by the digits alone
//   soundVoice::play("237194")              the asset "v" + id (playEffectv is the same)
//   sound::playMusic("23712")               the asset "bgm" + id, looping, replacing the track
// Ids may also be given as numbers (soundEffect::play(23700001)). An id of the wrong
// length or with other characters plays nothing, returns 0 and writes one log line.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/audio/Mixer.h"

namespace dv {

using SoundHandle = eng::SoundHandle;

namespace soundEffect {
SoundHandle play(std::string_view id8);
SoundHandle play(int64_t id8);
SoundHandle playEffectsfx(std::string_view id8);
SoundHandle playEffectsfx(int64_t id8);
SoundHandle playEffect(std::string_view id8);
SoundHandle playEffect(int64_t id8);
// Fades the sound to `volume` (0: out) over `seconds`. A fade to 0 stops the sound when it
// is done. The fade runs on the audio clock: `node` is whom the caller runs it "on" and may
// go away meanwhile without leaving the sound stuck half-faded.
void soundSlow(SoundHandle h, float volume, double seconds, eng::Node* node = nullptr);
}  // namespace soundEffect

namespace soundVoice {
SoundHandle play(std::string_view id6);
SoundHandle play(int64_t id6);
SoundHandle playEffectv(std::string_view id6);
SoundHandle playEffectv(int64_t id6);
// Length in seconds of a clip by its asset name ("v237194", "sfx23726024"), or `fallback`
// when the length table does not know it.
[[nodiscard]] double getVoiceTime(std::string_view clip, double fallback);
}  // namespace soundVoice

namespace sound {
SoundHandle playMusic(std::string_view id5, bool loop = true);
SoundHandle playMusic(int64_t id5, bool loop = true);
SoundHandle playMusicBackgroundbgm(std::string_view id5, bool loop = true);
SoundHandle playMusicBackgroundbgm(int64_t id5, bool loop = true);
void stopSound(SoundHandle h);
// 0 to 1.
void setVolume(SoundHandle h, float volume);
// fn runs when the play position passes `seconds`; one per sound, a new one replaces it.
void setTimeCallback(SoundHandle h, double seconds, std::function<void()> fn);
void setCurrentTime(SoundHandle h, double seconds);
// Drops the time callback: a looped stretch plays on to the clip's end.
void clearTimeCallback(SoundHandle h);
// fn runs when the sound has played to its end (not after stopSound).
void setFinishCallback(SoundHandle h, std::function<void()> fn);
}  // namespace sound

}  // namespace dv
