/*
 * Turns Box2D's fixture reports into stroke marks on sprites and into the fixture under a point.
 * Marks stay on the sprite between casts.
 */
#include "engine/physics/SliceCallbacks.h"

#include "engine/Director.h"
#include "engine/physics/Outline.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonSprite.h"

namespace eng {

float SliceRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) {
    b2Body* body = fixture->GetBody();
    PolygonSprite* sprite = PhysicsWorld::spriteOf(body);
    if (!sprite) return 1;
    auto hit = segmentEntry(sprite->getOutline(), fromB2(body->GetLocalPoint(toB2(from_))),
                            fromB2(body->GetLocalPoint(toB2(to_))));
    if (!hit) return 1;
    // Several fixtures of one body yield the same hit within a cast, so the distance test keeps
    // repeats from becoming an exit. A cast in the opposite direction can supply it.
    if (!sprite->isEntered()) {
        sprite->setEntered(true);
        sprite->setEntryPoint(*hit);
        sprite->setEntryTime(Director::get().time() + kEntryWindow);
    } else if (!sprite->isExited() && hit->distance(sprite->getEntryPoint()) > kSamePoint) {
        sprite->setExited(true);
        sprite->setExitPoint(*hit);
    }
    // Go on without clipping: every fixture along the whole segment is reported.
    return 1;
}

bool PointQueryCallback::ReportFixture(b2Fixture* fixture) {
    // The query matches boxes only, so the shape itself is tested; false ends the search.
    if (fixture->TestPoint(toB2(point_))) {
        fixture_ = fixture;
        return false;
    }
    return true;
}

}  // namespace eng
