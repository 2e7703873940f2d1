#pragma once
// A gravity emitter read from a particle plist (see ParticleConfig.h). It emits
// maxParticles / life particles a second, never more than maxParticles alive, for `duration`
// seconds (-1: until stopped). Each particle flies from the emitter (plus the source
// variance) at the angle and speed, falls with gravity, and fades from the start to the end
// colour and size over its life. It runs in the particles phase of each step while the node
// is in the running tree; randomness comes from eng::rng().
//
//   auto snow = ParticleSystem::create("particle/snowoh.plist");
//   snow->setAutoRemoveOnFinish(true);     // leaves its parent when emission and particles end
//
// A missing plist is one log line and an emitter that emits nothing.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/gfx/Texture.h"
#include "engine/particles/ParticleConfig.h"

namespace eng {

template <class T>
class PhaseMembers;

class ParticleSystem : public Node {
public:
    ParticleSystem();
    explicit ParticleSystem(const std::string& plist);
    static std::shared_ptr<ParticleSystem> create(const std::string& plist);

    [[nodiscard]] const ParticleConfig& config() const { return config_; }
    [[nodiscard]] const std::string& getFile() const { return file_; }

    // No new particles from now on; the live ones run out their lives.
    void stopSystem();
    // Emission starts again from the beginning of its duration; live particles are cleared.
    void resetSystem();
    // Still emitting.
    [[nodiscard]] bool isActive() const { return active_; }
    [[nodiscard]] size_t getParticleCount() const { return particles_.size(); }
    // With auto-remove the system removes itself once it has stopped and no particle is left.
    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void setPositionType(ParticlePositionType t) { config_.positionType = t; }
    [[nodiscard]] ParticlePositionType getPositionType() const { return config_.positionType; }
    // Colours given to particles emitted from now on (the variances stay).
    void setStartColor(Color4F c) { config_.startColor = c; }
    [[nodiscard]] Color4F getStartColor() const { return config_.startColor; }
    void setEndColor(Color4F c) { config_.endColor = c; }
    [[nodiscard]] Color4F getEndColor() const { return config_.endColor; }
    // Lifespan of particles emitted from now on. The emission rate stays as the file set it,
    // so a shorter life shows fewer particles at once rather than a denser stream.
    void setLife(float seconds) { config_.life = std::max(0.0f, seconds); }
    [[nodiscard]] float getLife() const { return config_.life; }
    // Replaces the particles' picture.
    void setTexture(const std::string& file);
    [[nodiscard]] const TexturePtr& getTexture() const { return texture_; }

    void onEnter() override;
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

private:
    friend class PhaseMembers<ParticleSystem>;

    struct Particle {
        Vec2 pos, velocity;  // in the space of the position type
        Color4F color, colorStep;
        float size = 0, sizeStep = 0;
        float timeLeft = 0;
    };

    void advance(float dt);
    float rate_ = 0;  // particles a second, fixed when the file is read
    void emit(const Affine& toSpace);
    // From the emitter's own space to the space its particles live in.
    [[nodiscard]] Affine emitterToSpace() const;

    ParticleConfig config_;
    std::string file_;
    TexturePtr texture_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    std::weak_ptr<void> phaseToken_;
};

}  // namespace eng
