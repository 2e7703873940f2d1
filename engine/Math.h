/*
 * Does plain float arithmetic on small values that own nothing and share no state, so copies are
 * independent and calls need no set order. A rectangle is stored as a corner and a size, and its
 * edges are worked out on demand. The transform maps points with apply, chains through its
 * product, goes back through inverse, and boxes a mapped rectangle with applyRect. Equality
 * compares exactly, without a rounding tolerance.
 */
#pragma once
// Small value types shared by the whole engine: points, sizes, rectangles, colours and
// the one 2D affine transform type that composes.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) { return d * kPi / 180.0f; }
inline float radToDeg(float r) { return r * 180.0f / kPi; }

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
    [[nodiscard]] constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // The sign tells the turn from this vector to o: (1, 0) with (0, 1) gives 1, and the swapped
    // order gives -1.
    [[nodiscard]] constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float midX() const { return origin.x + size.width / 2; }
    [[nodiscard]] constexpr float midY() const { return origin.y + size.height / 2; }
    // All four edges count as inside, so two rectangles sharing an edge both contain a point on
    // it. A negative size contains nothing.
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching edges count as an overlap, because only a strict gap on some axis separates the
    // two.
    [[nodiscard]] constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // Smallest rectangle holding both.
    [[nodiscard]] Rect unite(const Rect& o) const {
        // An empty rectangle still counts as a point: a default one united with {10, 10, 5, 5}
        // gives {0, 0, 15, 15}.
        float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: apply o first, then this.
    [[nodiscard]] constexpr Affine operator*(const Affine& o) const {
        // Order matters: translate(10, 0) * scale(2, 2) takes (1, 1) to (12, 2), while the swapped
        // product takes it to (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Affine inverse() const {
        float det = a * d - b * c;
        // A transform that flattens an axis, such as a scale of 0, has no inverse. The identity
        // comes back instead of a division by zero, so a point mapped through it stays unchanged.
        if (det == 0) return {};
        float id = 1.0f / det;
        // The shift is undone after the linear part: scale 2 with tx 10 inverts to scale 0.5 with
        // tx -5, so 12 maps back to 1.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // Takes the extremes of all four mapped corners, since a turn or mirror changes which corner
    // is lowest. scale(-1, 1) on {0, 0, 4, 2} gives {-4, 0, 4, 2}. For a turned rectangle the
    // result is the upright box around it.
    [[nodiscard]] Rect applyRect(const Rect& r) const {
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) { x0 = std::min(x0, q.x); x1 = std::max(x1, q.x); y0 = std::min(y0, q.y); y1 = std::max(y1, q.y); }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static constexpr Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
};

}  // namespace eng
