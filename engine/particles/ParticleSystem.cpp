/*
 * Simulates particles in one vector and draws them as sprites, or as filled squares when there is
 * no texture. Each advance emits first, then ages and moves the live particles, the new ones
 * included, and last decides whether to leave the parent. Positions and velocities are stored in
 * the space that emitterToSpace picks: emit and gravity map into it, and draw undoes it with the
 * inverse.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/PhaseMembers.h"
#include "engine/Random.h"
#include "engine/gfx/TextureCache.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

float spread() { return static_cast<float>(rng().real(-1, 1)); }

// Applies the matrix without its translation, as velocities and gravity are directions: moving the
// emitter must not change them, while its rotation and scale do.
Vec2 linear(const Affine& t, Vec2 v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F varied(Color4F c, Color4F v) {
    return {clamp01(c.r + v.r * spread()), clamp01(c.g + v.g * spread()), clamp01(c.b + v.b * spread()),
            clamp01(c.a + v.a * spread())};
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

ParticleSystem::ParticleSystem() { setClassName("ParticleSystem"); }

ParticleSystem::ParticleSystem(const std::string& plist) : ParticleSystem() {
    file_ = plist;
    if (auto c = loadParticleConfig(plist)) config_ = *c;
    rate_ = config_.emissionRate();
    if (!config_.texture.empty()) texture_ = TextureCache::get().load(config_.texture);
    particles_.reserve(static_cast<size_t>(config_.maxParticles));
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plist) {
    return std::make_shared<ParticleSystem>(plist);
}

void ParticleSystem::setTexture(const std::string& file) { texture_ = TextureCache::get().load(file); }

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Grouped stores particles in the node's own space, so they move with it. Relative stores them in
// the parent's space and Free in world space, so there a later move of the node leaves live
// particles where they are.
Affine ParticleSystem::emitterToSpace() const {
    switch (config_.positionType) {
        case ParticlePositionType::Grouped: return {};
        case ParticlePositionType::Relative: return nodeToParentTransform();
        case ParticlePositionType::Free: break;
    }
    return nodeToWorldTransform();
}

void ParticleSystem::emit(const Affine& toSpace) {
    const ParticleConfig& c = config_;
    Particle p;
    p.pos = toSpace.apply({c.sourceVariance.x * spread(), c.sourceVariance.y * spread()});
    float life = std::max(0.0f, c.life + c.lifeVariance * spread());
    p.timeLeft = life;
    float angle = degToRad(c.angle + c.angleVariance * spread());
    float speed = c.speed + c.speedVariance * spread();
    p.velocity = linear(toSpace, {std::cos(angle) * speed, std::sin(angle) * speed});
    p.color = varied(c.startColor, c.startColorVariance);
    Color4F end = varied(c.endColor, c.endColorVariance);
    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
    // A negative end size means the particle keeps its start size, which makes sizeStep 0.
    float endSize = c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVariance * spread());
    // Steps are changes per second, so a life of 0 would divide by zero. Such a particle gets no
    // steps and is dropped by the loop of the same advance.
    if (life > 0) {
        p.colorStep = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                       (end.a - p.color.a) / life};
        p.sizeStep = (endSize - p.size) / life;
    } else {
        p.colorStep = {0, 0, 0, 0};
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0) return;
    Affine toSpace = emitterToSpace();
    if (active_) {
        float rate = rate_;
        auto max = static_cast<size_t>(config_.maxParticles);
        if (rate > 0) {
            double interval = 1.0 / rate;
            // While the vector is full no time is added, so a long full spell does not end in a
            // burst. Otherwise the remainder carries over: at 40 a second and dt 0.06, two
            // particles leave and 0.01 s stays.
            if (particles_.size() < max) emitCounter_ += dt;
            while (particles_.size() < max && emitCounter_ >= interval) {
                emit(toSpace);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Checked after emitting, so the step that passes the duration still emits. A negative
        // duration never stops here.
        if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
    }
    Vec2 fall = linear(toSpace, config_.gravity) * dt;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            // The last particle fills the gap, and i stays put so that it too is aged in this
            // step. Order in the vector is therefore not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        p.pos += p.velocity * dt;
        p.color = {p.color.r + p.colorStep.r * dt, p.color.g + p.colorStep.g * dt, p.color.b + p.colorStep.b * dt,
                   p.color.a + p.colorStep.a * dt};
        p.size = std::max(0.0f, p.size + p.sizeStep * dt);
        ++i;
    }
    if (autoRemove_ && !active_ && particles_.empty()) removeFromParent();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (auto self = std::static_pointer_cast<ParticleSystem>(weak_from_this().lock()))
        PhaseMembers<ParticleSystem>::track(self, Phase::Particles, phaseToken_);
}

void ParticleSystem::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (particles_.empty()) return;
    Affine toSpace = emitterToSpace();
    // The particles' space in the frame being drawn, and how much bigger a point of it is.
    Affine space = world * toSpace.inverse();
    // Square root of the area scale: a node scaled by 2 both ways has determinant 4, so sizes grow
    // by 2. Sizes are stored unscaled, unlike positions.
    float grow = std::sqrt(std::fabs(toSpace.a * toSpace.d - toSpace.b * toSpace.c));
    for (const Particle& p : particles_) {
        float s = p.size * grow;
        if (s <= 0) continue;
        Affine q = space * Affine::translate(p.pos.x - s / 2, p.pos.y - s / 2);
        Color4B c{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                  static_cast<uint8_t>(toByte(p.color.a) * opacity / 255)};
        if (texture_) r.drawSprite({texture_.get(), q, {s, s}, c});
        else r.fillRect(q, {s, s}, c);
    }
}

}  // namespace eng
