#pragma once
// The iris that the leaf scenes hand over behind: PMethod's mask of "loading/bg.png" on a
// layer, its hole following a hidden node whose scale is the hole's radius in screen heights
// (1.5 shows the whole screen, 0 shuts it).
//
//   common::irisOpen(this, _model->worldpoint(), 5554);          // the entered scene
//   common::irisClose(this, centre, 0.3f, 0.4f, [] { enter(); });  // the leaving one
#include <functional>
#include <memory>

#include "engine/Math.h"
#include "framework/Node.h"

namespace common {

// An iris on layer with its follow node at centre, scale radius, linked every frame; null
// when no mask could be made.
std::shared_ptr<dv::Sprite> iris(dv::Layer* layer, eng::Vec2 centre, float radius);

// The opening: a full-screen cover "loading/bg.png" (BG_SCALE) at coverZ hides the room until
// the iris is there; then the hole grows from 0 to 1.5 in 2.5 s (back-out), fn runs when
// given, and the mask goes.
void irisOpen(dv::Layer* layer, eng::Vec2 centre, int coverZ, std::function<void()> fn = {});

// The closing, from 1.5: to `narrow` in 0.5 s, a 0.1 s pause, open to `widen` in 0.3 s, shut
// in 0.3 s, a 0.1 s pause, then fn. The mask stays: fn leaves the scene.
void irisClose(dv::Layer* layer, eng::Vec2 centre, float narrow, float widen, std::function<void()> fn);

}  // namespace common
