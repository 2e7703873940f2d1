#pragma once
// What a particle plist (the particle-designer format) says about an emitter. Only the
// gravity emitter is simulated; the keys read are listed in ParticleConfig.cpp.
#include <optional>
#include <string>

#include "engine/Math.h"

namespace eng {

// Where emitted particles live: in the world (free), in the emitter's parent (relative:
// they follow the parent, not the emitter), or in the emitter itself (grouped).
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

struct ParticleConfig {
    float duration = -1;  // seconds of emission, -1 endless
    int maxParticles = 0;
    float life = 0, lifeVariance = 0;
    float speed = 0, speedVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    Vec2 gravity;
    Vec2 sourceVariance;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    float startSize = 0, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1: the start size throughout
    std::string texture;  // picture name, resolved against the plist's folder
    ParticlePositionType positionType = ParticlePositionType::Free;

    // Particles a second: enough to keep maxParticles alive over one mean lifespan.
    [[nodiscard]] float emissionRate() const { return life > 0 ? static_cast<float>(maxParticles) / life : 0.0f; }
};

// Reads the plist named `file` (found through the picture search paths). A missing or
// unreadable file is one log line and nullopt.
std::optional<ParticleConfig> loadParticleConfig(const std::string& file);

}  // namespace eng
