#pragma once
// A Box2D world that keeps the links between bodies and their slicing sprites sound: a body
// destroyed through it, or the whole world going away, first unlinks its sprite, so no sprite
// is left holding a freed body.
#include <box2d/box2d.h>

#include "engine/Math.h"

namespace eng {

class PolygonSprite;
class SliceRayCastCallback;

[[nodiscard]] inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
[[nodiscard]] inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

class PhysicsWorld {
public:
    explicit PhysicsWorld(Vec2 gravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The Box2D world itself. Destroy bodies through destroyBody, never on it directly.
    [[nodiscard]] b2World& box2d() { return world_; }
    [[nodiscard]] const b2World& box2d() const { return world_; }

    // Null while the world is stepping (Box2D forbids changes then).
    b2Body* createBody(const b2BodyDef& def);
    // Unlinks the body's sprite, then destroys the body. Null is a no-op.
    void destroyBody(b2Body* body);

    void step(float dt, int velocityIterations, int positionIterations);

    // Casts over the segment (metres) through the slicing callback, which is told the
    // segment first. A segment of zero length or with a non-finite end casts nothing.
    void rayCast(SliceRayCastCallback& callback, Vec2 from, Vec2 to);
    // Reports every fixture whose box overlaps the box from lower to upper (metres).
    void queryAABB(b2QueryCallback& callback, Vec2 lower, Vec2 upper);

    // Newest body first, as Box2D keeps them.
    [[nodiscard]] b2Body* bodyList() { return world_.GetBodyList(); }
    [[nodiscard]] int bodyCount() const { return world_.GetBodyCount(); }

    // The slicing sprite linked to a body, or null.
    [[nodiscard]] static PolygonSprite* spriteOf(const b2Body* body);

private:
    b2World world_;
};

}  // namespace eng
