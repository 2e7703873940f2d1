#pragma once
// Particle systems for the game's scenes.
//
//   auto burst = P::newParticle("particle/snowdian.plist", 140, 100);
//   burst->to(drift, 5);
//   burst->performWithDelay([w = eng::Node::Weak(burst)] { if (auto n = w.lock()) n->removeFromParent(); }, 1);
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

}  // namespace P
}  // namespace dv
