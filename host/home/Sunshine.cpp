/*
 * Shows a light sprite whose opacity swings between a dimmer and a full value, at a pace set by
 * its id.
 */
#include "host/home/Sunshine.h"

#include "framework/A.h"

namespace host {

Sunshine::Sunshine(const SunshineParams& params)
    : Sprite("home/sunshine/light.png"), _main(params.main), _id(params.id), _pos(params.pos) {
    setClassName("Sunshine");
}

std::shared_ptr<Sunshine> Sunshine::create(const SunshineParams& params) { return std::make_shared<Sunshine>(params); }

void Sunshine::onRender() {
    // Each patch glows at its own pace.
    const float t = 1.5f + 0.3f * static_cast<float>(_id);
    // Id 2 gives t = 2.1 for each fade.
    dv::A::cycle({dv::A::fadeTo(t, 120), dv::A::fadeTo(t, 255)}).at(this);
}

}  // namespace host
