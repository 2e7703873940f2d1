#pragma once
// The physics and slicing part of the cutting kit: the world and its walls, the sliceable
// textured body of a food, the stroke's ray casts, and the per-frame pass that splits every
// body a stroke crossed completely into two pieces pushed apart. It keeps no state between
// calls; every call receives the world. Its one instance is PHYSICSLAYER.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonSprite.h"
#include "engine/physics/SliceCallbacks.h"

namespace common {

using eng::Vec2;

// Design points per world metre.
inline constexpr float PTM_RATIO = 32;
// The most vertices a piece may have.
inline constexpr int VERTEX_LIMIT = 32;
// Smallest squared edge length and smallest area a piece may have.
inline constexpr float EPSILON = 1.192093e-7f;

// Cut count of the cutting in progress: 1 before the first split, raised by every split.
inline int CUTCOUNT = 1;
// The cutting layer completes when CUTCOUNT reaches this (after 5 splits).
inline constexpr int MAX_CUT = 6;

// The vertex string of points[first - 1 ..] (first counts from 1): "x,y" per point joined by
// "|", numbers with at most 14 significant digits; the empty text for no points.
[[nodiscard]] std::string tocstrvec2(const std::vector<Vec2>& points, int first = 1);
// x1*y2 + x2*y3 + x3*y1 - y1*x2 - y2*x3 - y3*x1: twice the signed area of the triangle,
// positive when the third point lies left of the line from the first to the second.
[[nodiscard]] float calculate_determinant_2x3(float x1, float y1, float x2, float y2, float x3, float y3);
[[nodiscard]] inline Vec2 midpoint(Vec2 a, Vec2 b) { return (a + b) / 2; }

// Material and collision filter of a food's body.
struct BodyInfo {
    float density = 2;
    float friction = 0;
    float restitution = 0;
    uint16_t categoryBits = 2;
    uint16_t maskBits = 1;
};

// A stroke's two ray points (design points): the last point cast to, and the one before.
struct RayPoints {
    Vec2 start, end;
};

struct BodyXDef {
    eng::PhysicsWorld* world = nullptr;
    Vec2 position;     // metres
    float rotation = 0;  // radians
    std::vector<Vec2> vertices;  // local metres
    int count = 0;
    float density = 0, friction = 0, restitution = 0;
    float linearDamping = 0, angularDamping = 0;
};

class PhysicsLayer {
public:
    // A world with that gravity whose bodies never sleep, with continuous collision.
    [[nodiscard]] std::shared_ptr<eng::PhysicsWorld> initPhysics(Vec2 gravity) const;
    // One static body with four edges on the corners (design points): bottom LB-RB, top
    // LT-RT, left LB-LT, right RT-RB.
    b2Body* createWorldEdge(eng::PhysicsWorld& world, Vec2 LB, Vec2 LT, Vec2 RT, Vec2 RB) const;
    // One step of 1/60 s (32 velocity and 32 position iterations), then spriteLoop.
    void tick(eng::PhysicsWorld& world) const;
    // Every dynamic body's slicing sprite follows its body.
    void spriteLoop(eng::PhysicsWorld& world) const;

    // The outline of body `name` in a shape-editor plist, in metres: the points of every
    // polygon of its first fixture, in order, halved and divided by 32. Empty, with one log
    // line, when the file cannot be read or has no such body; empty when the fixture is not
    // "POLYGON". Relative paths are looked up in the picture search paths.
    [[nodiscard]] static std::vector<Vec2> getVerticesByPlist(const std::string& path, const std::string& name);

    // The slicing sprite of a whole food: a dynamic body at pos (design points; the screen
    // centre without it), angle 0, fixtures covering the outline of the vertex string, a
    // second set carrying the info's collision filter, the picture bound; the world then
    // steps once. Null, with a log line, for fewer than 3 vertices or a bad vertex string.
    // `vertexList` is accepted for callers that pass it, and not used.
    std::shared_ptr<eng::PolygonSprite> createSprite(eng::PhysicsWorld& world, const std::string& file,
                                                     const std::string& vertices, int count, const BodyInfo& info,
                                                     std::optional<Vec2> pos = std::nullopt,
                                                     const std::vector<Vec2>* vertexList = nullptr) const;

    // Every slicing sprite loses its entered and exited marks.
    void clearSlices(eng::PhysicsWorld& world) const;
    [[nodiscard]] RayPoints initRayCastPoint(float x, float y) const;
    // Casts from start to (x, y) and back when (x, y) lies more than 5 points from start;
    // then (x, y) is the new start and the old start the new end. Otherwise both stay.
    RayPoints moveRayCastPoint(eng::PhysicsWorld& world, eng::SliceRayCastCallback& callback, Vec2 start, Vec2 end,
                               float x, float y) const;
    [[nodiscard]] static Vec2 toMeters(Vec2 points) { return points / PTM_RATIO; }

    // The slice pass: drops stale entries, splits every body entered and exited, then
    // destroys the split bodies and takes the split pieces off `layer`.
    void checkAndSliceObjects(eng::PhysicsWorld& world, eng::Node& layer, int z) const;
    // Splits the sprite's body along its entry and exit into two pieces on `layer` at z.
    bool splitPolygonSprite(eng::PhysicsWorld& world, eng::Node& layer, eng::PolygonSprite& sprite, int z) const;
    // A dynamic body with fixtures covering the convex vertices; damping 0 becomes 10.
    b2Body* createBodyX(const BodyXDef& def) const;

    // The first `count` vertices in counter-clockwise order: leftmost, the lower ones by
    // rising x, rightmost, the upper ones by falling x.
    [[nodiscard]] std::vector<Vec2> arrangeVertices(std::vector<Vec2> vertices, int count) const;
    // Sorts by x with the kit's exchange sort (equal x are swapped).
    std::vector<Vec2>& sortVertices(std::vector<Vec2>& vertices) const;
    // Whether the first `count` vertices make a piece: 3 to 32 vertices, no null edge, a
    // counter-clockwise area, convex, and not a sliver.
    [[nodiscard]] bool areVerticesAcceptable(const std::vector<Vec2>& vertices, int count) const;

    // After each split, the middle of the cut in design points goes here (the running
    // scene's food feedback); within a slice pass, once the pass is over. Empty by default.
    static void setSplitFeedback(std::function<void(float x, float y)> fn);

private:
    // The split itself; the middle of the cut (metres) is added to `cuts` for feedback.
    bool splitInto(eng::PhysicsWorld& world, eng::Node& layer, eng::PolygonSprite& sprite, int z,
                std::vector<Vec2>& cuts) const;
    static void giveFeedback(Vec2 mid);
};

inline constinit PhysicsLayer PHYSICSLAYER{};

}  // namespace common
