/*
 * Wraps a Box2D world and guards its calls: changes are refused with a log line while it steps,
 * and casts or queries with unusable input return without a report. The body's user data holds the
 * sprite link, which spriteOf reads and both teardown paths clear.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/physics/PolygonSprite.h"
#include "engine/physics/SliceCallbacks.h"

namespace eng {

PhysicsWorld::PhysicsWorld(Vec2 gravity) : world_(toB2(gravity)) {}

PhysicsWorld::~PhysicsWorld() {
    // Runs before the member world_ is destroyed, while the bodies that detachBody writes to still
    // exist.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        if (PolygonSprite* s = spriteOf(b)) s->detachBody();
}

b2Body* PhysicsWorld::createBody(const b2BodyDef& def) {
    if (world_.IsLocked()) {
        logLine("physics: no new body while the world steps");
        return nullptr;
    }
    return world_.CreateBody(&def);
}

void PhysicsWorld::destroyBody(b2Body* body) {
    if (!body) return;
    if (world_.IsLocked()) {
        logLine("physics: no body destroyed while the world steps");
        return;
    }
    if (PolygonSprite* s = spriteOf(body)) s->detachBody();
    world_.DestroyBody(body);
}

void PhysicsWorld::step(float dt, int velocityIterations, int positionIterations) {
    world_.Step(dt, velocityIterations, positionIterations);
}

void PhysicsWorld::rayCast(SliceRayCastCallback& callback, Vec2 from, Vec2 to) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return;
    Vec2 d = to - from;
    // Very short segments whose squared length underflows to 0 are dropped as well.
    if (!(d.dot(d) > 0)) return;  // Box2D requires a segment of some length
    callback.setSegment(from, to);
    world_.RayCast(&callback, toB2(from), toB2(to));
}

void PhysicsWorld::queryAABB(b2QueryCallback& callback, Vec2 lower, Vec2 upper) {
    b2AABB box;
    box.lowerBound = toB2(lower);
    box.upperBound = toB2(upper);
    if (!box.IsValid()) return;
    world_.QueryAABB(&callback, box);
}

PolygonSprite* PhysicsWorld::spriteOf(const b2Body* body) {
    // A nonzero user data pointer is taken to be a PolygonSprite, so nothing else may be stored
    // there.
    return body ? reinterpret_cast<PolygonSprite*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

}  // namespace eng
