#include "engine/physics/Outline.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Box2D welds points closer than half its linear slop.
constexpr float kWeld = 0.5f * b2_linearSlop;
// Smallest piece area (m^2) handed to Box2D; its mass computation needs a clear margin above
// its epsilon.
constexpr float kMinPieceArea = 1e-6f;
// A crossing this close to a vertex (metres) is the vertex.
constexpr float kSnap = 1e-4f;
}  // namespace

float outlineDoubleArea(const std::vector<Vec2>& outline) {
    double sum = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2& p = outline[i];
        const Vec2& q = outline[(i + 1) % outline.size()];
        sum += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(sum);
}

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& outline, int maxVertices) {
    std::vector<std::vector<Vec2>> pieces;
    const int n = static_cast<int>(outline.size());
    if (n < 3 || maxVertices < 3) return pieces;
    // Each piece is the first vertex plus a run of up to maxVertices - 1 consecutive ones;
    // the run's last vertex starts the next run, so neighbouring pieces share an edge.
    int start = 1;
    while (start < n - 1) {
        int end = std::min(n - 1, start + maxVertices - 2);
        std::vector<Vec2> piece{outline[0]};
        for (int i = start; i <= end; ++i) piece.push_back(outline[i]);
        pieces.push_back(std::move(piece));
        start = end;
    }
    return pieces;
}

std::optional<b2PolygonShape> polygonShape(const std::vector<Vec2>& piece) {
    if (piece.size() < 3 || piece.size() > static_cast<size_t>(b2_maxPolygonVertices)) return std::nullopt;
    b2Vec2 pts[b2_maxPolygonVertices];
    int count = 0;
    for (const Vec2& v : piece) {
        if (!(std::abs(v.x) <= kMaxShapeMetres && std::abs(v.y) <= kMaxShapeMetres)) return std::nullopt;
        b2Vec2 p{v.x, v.y};
        bool unique = true;
        for (int j = 0; j < count; ++j)
            if (b2DistanceSquared(p, pts[j]) <= kWeld * kWeld) unique = false;
        if (unique) pts[count++] = p;
    }
    if (count < 3) return std::nullopt;
    double twice = 0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& p = pts[i];
        const b2Vec2& q = pts[(i + 1) % count];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    if (std::abs(twice) / 2 <= kMinPieceArea) return std::nullopt;
    b2PolygonShape shape;
    shape.Set(pts, count);
    return shape;
}

int addOutlineFixtures(b2Body& body, const std::vector<Vec2>& outline, const b2FixtureDef& def) {
    int added = 0;
    for (const auto& piece : convexPieces(outline)) {
        auto shape = polygonShape(piece);
        if (!shape) continue;
        b2FixtureDef fd = def;
        fd.shape = &*shape;
        body.CreateFixture(&fd);
        ++added;
    }
    return added;
}

std::optional<Vec2> segmentEntry(const std::vector<Vec2>& outline, Vec2 a, Vec2 b) {
    const size_t n = outline.size();
    if (n < 3) return std::nullopt;
    const float orient = outlineDoubleArea(outline) >= 0 ? 1.0f : -1.0f;
    const Vec2 d = b - a;
    float lower = 0, upper = 1;
    bool entered = false;
    // Clip the segment against every edge's half-plane; the entry is where the last
    // half-plane that the segment comes into from outside is crossed.
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p = outline[i];
        const Vec2 e = outline[(i + 1) % n] - p;
        const Vec2 normal = Vec2{e.y, -e.x} * orient;  // outward
        float numerator = normal.dot(p - a);
        float denominator = normal.dot(d);
        if (denominator == 0) {
            if (numerator < 0) return std::nullopt;  // parallel and outside this edge
        } else if (denominator < 0 && numerator < lower * denominator) {
            lower = numerator / denominator;
            entered = true;
        } else if (denominator > 0 && numerator < upper * denominator) {
            upper = numerator / denominator;
        }
        if (upper < lower) return std::nullopt;
    }
    if (!entered) return std::nullopt;
    Vec2 hit = a + d * lower;
    for (const Vec2& v : outline)
        if (hit.distance(v) <= kSnap) return v;
    return hit;
}

}  // namespace eng
