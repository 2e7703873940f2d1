#pragma once
// The two Box2D callbacks of slicing: the ray cast that marks where a stroke crosses a
// sprite's outline, and the point query that finds the body under a point.
#include <box2d/box2d.h>

#include "engine/Math.h"

namespace eng {

class SliceRayCastCallback : public b2RayCastCallback {
public:
    // How long an entry counts (seconds): well over a frame, so a stroke can cross a food
    // over several moves.
    static constexpr double kEntryWindow = 1.0;
    // A crossing this near the entry point (metres) is the entry point itself.
    static constexpr float kSamePoint = 1.0f / 32;

    // The segment of the cast about to run (world metres); PhysicsWorld::rayCast sets it.
    void setSegment(Vec2 from, Vec2 to) {
        from_ = from;
        to_ = to;
    }

    // Box2D reports each fixture the segment enters; the crossing that counts is the one
    // with the body's stored outline, so a seam between two fixtures of one body is never a
    // crossing. The first crossing marks the entry, a later one elsewhere the exit.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

private:
    Vec2 from_, to_;
};

// Finds a fixture that contains the point (metres) among those a box query reports.
class PointQueryCallback : public b2QueryCallback {
public:
    explicit PointQueryCallback(Vec2 point) : point_(point) {}
    bool ReportFixture(b2Fixture* fixture) override;
    [[nodiscard]] b2Fixture* fixture() const { return fixture_; }
    [[nodiscard]] Vec2 point() const { return point_; }

private:
    Vec2 point_;
    b2Fixture* fixture_ = nullptr;
};

}  // namespace eng
