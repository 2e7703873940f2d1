#include "framework/P.h"

namespace dv::P {

std::shared_ptr<Particle> newParticle(const std::string& plist, float x, float y) {
    auto p = Particle::create(plist);
    p->setPosition(x, y);
    return p;
}

}  // namespace dv::P
