/*
 * Creates particle systems and ends them, either at once or through action lists run on the
 * particle itself, so a removal by other means also drops the pending steps.
 */
#include "framework/P.h"

#include "framework/A.h"

namespace dv::P {

std::shared_ptr<Particle> newParticle(const std::string& plist, float x, float y) {
    auto p = Particle::create(plist);
    p->setPosition(x, y);
    return p;
}

std::shared_ptr<Particle> burst(const std::string& plist, eng::Node* parent, eng::Vec2 at, int z, float seconds) {
    if (!eng::alive(parent)) return nullptr;
    auto p = newParticle(plist, at.x, at.y);
    p->to(parent, z);
    // Zero or negative seconds queue no removal, so the effect stays with its parent.
    if (seconds > 0) A::line({A::delay(seconds), A::remove()}).at(p);
    return p;
}

// The locked pointer keeps the system alive until removal has finished.
void removeNow(std::weak_ptr<Particle>& handle) {
    if (auto p = handle.lock()) {
        p->stopSystem();
        p->removeFromParent(true);
    }
    handle.reset();
}

// With after 2 and linger 1, emission stops at 2 s and the node goes at 3 s.
void stopAndRemove(eng::ParticleSystem* particle, float linger, float after) {
    if (!eng::alive(particle)) return;
    if (after <= 0) {
        particle->stopSystem();
        A::line({A::delay(linger), A::remove()}).at(particle);
        return;
    }
    // The steps run on the particle itself, so it is there when they run.
    A::line({A::delay(after), A::fn([particle] { particle->stopSystem(); }), A::delay(linger), A::remove()}).at(particle);
}

}  // namespace dv::P
