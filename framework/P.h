#pragma once
// Particle systems for the game's scenes.
//
//   auto p = P::newParticle("particle/snowdian.plist", 140, 100);
//   p->to(drift, 5);
//   P::burst("particle/snowdian.plist", drift, {140, 100}, 5, 1);   // the same, gone after 1 s
//   P::removeNow(_heat);                                              // stopped and gone now
//   P::stopAndRemove(p.get(), 1);                                     // no new ones; gone 1 s later
#include <memory>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "framework/Chain.h"

namespace dv {

// An engine particle system with the chainable node helpers.
using Particle = Wrap<eng::ParticleSystem>;

namespace P {

// A particle system from the plist, placed at (x, y) and not yet added to a parent. A
// missing plist gives an emitter that emits nothing (and one log line).
[[nodiscard]] std::shared_ptr<Particle> newParticle(const std::string& plist, float x, float y);

// A one-off effect: a particle system added to `parent` at `at` and z, removed `seconds`
// later (kept when `seconds` is 0). Null, and nothing made, when the parent is gone.
std::shared_ptr<Particle> burst(const std::string& plist, eng::Node* parent, eng::Vec2 at, int z, float seconds);

// Stops the system and removes it at once, its live particles with it, and clears the
// handle; a handle whose system is gone is only cleared.
void removeNow(std::weak_ptr<Particle>& handle);

// The particle stops emitting `after` seconds from now (at once when 0) and leaves its parent
// `linger` seconds later, when the particles already out have faded. Nothing when it is gone.
void stopAndRemove(eng::ParticleSystem* particle, float linger, float after = 0);

}  // namespace P
}  // namespace dv
