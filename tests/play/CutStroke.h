#pragma once
// The cutting scenes' stroke for the roads: a finger cuts the widest piece lying in a cutting
// world, the way a child aims at the biggest piece.
#include <algorithm>
#include <memory>

#include <box2d/box2d.h>

#include "app/common/layer/PhysicsLayer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonSprite.h"
#include "tests/play/RoadBase.h"

namespace roadkit {

// A vertical stroke through the middle of the widest piece in `world`, from 30 points above it
// to 30 below it; false, with `failure` set, when there is no world or nothing to cut.
inline bool strokeWidest(RoadBase& road, const std::shared_ptr<eng::PhysicsWorld>& world) {
    using Vec2 = eng::Vec2;
    if (!road.check(world != nullptr, "no physics world")) return false;
    float best = -1, minX = 0, maxX = 0, minY = 0, maxY = 0;
    const eng::Node* widest = nullptr;
    for (b2Body* b = world->bodyList(); b; b = b->GetNext()) {
        eng::PolygonSprite* s = eng::PhysicsWorld::spriteOf(b);
        if (!s) continue;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (Vec2 v : s->getOutline()) {
            const Vec2 w = eng::fromB2(b->GetWorldPoint(eng::toB2(v))) * common::PTM_RATIO;
            x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
        }
        if (x1 - x0 > best) best = x1 - x0, minX = x0, maxX = x1, minY = y0, maxY = y1, widest = s;
    }
    if (!road.check(best > 0, "nothing to cut")) return false;
    road.aim(widest, "piece to cut");
    const float x = (minX + maxX) / 2;
    const Vec2 from{x, maxY + 30}, to{x, minY - 30};
    road.drag(from, to, static_cast<int>((from.y - to.y) / 10) + 1);
    road.step();
    return true;
}

}  // namespace roadkit
