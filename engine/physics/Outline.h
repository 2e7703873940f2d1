#pragma once
// Geometry of a food's outline: a convex polygon of up to 32 vertices in a body's own frame
// (metres). Box2D holds at most b2_maxPolygonVertices per polygon, so a body gets several
// convex fixtures that together cover the outline, and stroke crossings are found against
// the outline itself rather than against those fixtures.
#include <optional>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Math.h"

namespace eng {

// Twice the signed area; positive for a counter-clockwise outline.
[[nodiscard]] float outlineDoubleArea(const std::vector<Vec2>& outline);

// Splits a convex outline into a fan of convex pieces of at most `maxVertices` vertices each,
// all sharing the first vertex; consecutive pieces share one edge (a seam). An outline that
// fits in one piece is returned whole; fewer than 3 vertices give no piece.
[[nodiscard]] std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& outline,
                                                          int maxVertices = b2_maxPolygonVertices);

// The farthest a shape's vertex may lie from its body (metres; 4096 points): Box2D works in
// float and asserts on shapes whose area float cannot hold.
inline constexpr float kMaxShapeMetres = 128;

// A Box2D polygon of the piece, or nothing when Box2D would reject it (too many vertices,
// points that it would weld together, no area, a vertex not finite or beyond kMaxShapeMetres).
[[nodiscard]] std::optional<b2PolygonShape> polygonShape(const std::vector<Vec2>& piece);

// Adds one fixture per convex piece of the outline, each with the material and filter of
// `def` (its shape is ignored). Pieces Box2D would reject are skipped. Returns how many
// fixtures were added.
int addOutlineFixtures(b2Body& body, const std::vector<Vec2>& outline, const b2FixtureDef& def);

// Where the segment from a to b first crosses into the convex outline, or nothing when it
// starts inside or on the outline, or misses it. A crossing within a hair of a vertex is that
// vertex exactly, so a cut through a vertex meets it as the same point.
[[nodiscard]] std::optional<Vec2> segmentEntry(const std::vector<Vec2>& outline, Vec2 a, Vec2 b);

}  // namespace eng
