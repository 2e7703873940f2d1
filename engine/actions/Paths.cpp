/*
 * Moves or scales a node along a computed curve. The runs work out the node's state from the
 * progress t and, except for the relative Bezier, from values fixed at the start, so frame length
 * does not alter the shape. Those that depend on the node's state read it in begin(), before the
 * first update(). Easing may pass t outside [0, 1], and each run meets that in its own way: the
 * spline clamps, the others extrapolate.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/actions/TimedAction.h"

namespace eng {

namespace {

// Weights the four points by the Bernstein polynomials, which sum to 1. At t = 0.5 they are 0.125,
// 0.375, 0.375 and 0.125.
Vec2 cubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

class BezierToRun : public IntervalRun {
public:
    BezierToRun(float s, Vec2 c1, Vec2 c2, Vec2 end) : IntervalRun(s), c1_(c1), c2_(c2), end_(end) {}
    void begin() override { from_ = target_->getPosition(); }
    // The last update sets end_ itself, so rounding in the polynomial cannot leave the node
    // slightly off its target.
    void update(float t) override { target_->setPosition(t == 1.0f ? end_ : cubicBezier(from_, c1_, c2_, end_, t)); }

private:
    Vec2 c1_, c2_, end_, from_;
};

// Relative points; like the other "By" moves it adds to movement made by others.
class BezierByRun : public IntervalRun {
public:
    BezierByRun(float s, Vec2 c1, Vec2 c2, Vec2 end) : IntervalRun(s), c1_(c1), c2_(c2), end_(end) {}
    void begin() override { start_ = last_ = target_->getPosition(); }
    void update(float t) override {
        // Whatever moved the node since this run's last update shifts the start of the curve. If
        // last_ was at x = 10 and the node is now at 13, start_ moves by 3 and the rest of the
        // path moves with it.
        start_ += target_->getPosition() - last_;
        last_ = start_ + cubicBezier({0, 0}, c1_, c2_, end_, t);
        target_->setPosition(last_);
    }

private:
    Vec2 c1_, c2_, end_, start_, last_;
};

class CardinalRun : public IntervalRun {
public:
    CardinalRun(float s, const std::vector<Vec2>& points, float tension)
        : IntervalRun(s), points_(points), tension_(tension) {}
    // The guards cover what the segment code cannot take: no points, where nothing happens, a
    // single point, and progress at or beyond either end, which is pinned to the first or last
    // point.
    void update(float t) override {
        size_t n = points_.size();
        if (n == 0) return;
        if (n == 1 || t <= 0) {
            target_->setPosition(points_.front());
            return;
        }
        if (t >= 1) {
            target_->setPosition(points_.back());
            return;
        }
        // One equal share of the time per segment; the end points stand in for their
        // missing outer neighbours.
        float p = t * static_cast<float>(n - 1);
        // With 5 points and t = 0.6, p is 2.4, so the node is 0.4 of the way from point 2 to point
        // 3. The cap at n - 2 keeps i + 1 a valid index should the product round up to n - 1.
        size_t i = std::min(static_cast<size_t>(p), n - 2);
        float u = p - static_cast<float>(i);
        Vec2 p0 = points_[i == 0 ? 0 : i - 1], p1 = points_[i], p2 = points_[i + 1];
        Vec2 p3 = points_[std::min(i + 2, n - 1)];
        float k = (1 - tension_) / 2;
        Vec2 m1 = (p2 - p0) * k, m2 = (p3 - p1) * k;
        float u2 = u * u, u3 = u2 * u;
        // Cubic Hermite blend of the two points and their tangents. It gives p1 at u = 0 and p2 at
        // u = 1, and neighbouring segments share the tangent at their common point, so the
        // direction does not jump there.
        target_->setPosition(p1 * (2 * u3 - 3 * u2 + 1) + m1 * (u3 - 2 * u2 + u) + p2 * (-2 * u3 + 3 * u2) +
                             m2 * (u3 - u2));
    }

private:
    std::vector<Vec2> points_;
    float tension_;
};

class SineMoveRun : public IntervalRun {
public:
    SineMoveRun(float s, Vec2 to, float amplitude, float waves)
        : IntervalRun(s), to_(to), amplitude_(amplitude), waves_(waves) {}
    void begin() override {
        from_ = target_->getPosition();
        Vec2 d = to_ - from_;
        float len = d.length();
        // Unit vector at a right angle to the path: a move by (3, 4) gives (-0.8, 0.6). A move to
        // where the node already is has no direction, so it sways along y instead of dividing by
        // zero.
        side_ = len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
    }
    void update(float t) override {
        if (t == 1.0f) {
            target_->setPosition(to_);
            return;
        }
        // The second sine is the envelope, 0 at both ends and 1 halfway. With amplitude 10 and one
        // wave, t = 0.25 gives 10 * 1 * 0.707, about 7.1.
        float sway = amplitude_ * std::sin(2 * kPi * waves_ * t) * std::sin(kPi * t);
        target_->setPosition(from_ + (to_ - from_) * t + side_ * sway);
    }

private:
    Vec2 to_, from_, side_;
    float amplitude_, waves_;
};

class OrbitRun : public IntervalRun {
public:
    OrbitRun(float s, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX)
        : IntervalRun(s), z_(angleZ), dz_(deltaAngleZ), x_(angleX), dx_(deltaAngleX) {}
    void begin() override {
        // The factor is applied to these stored scales, not to the current ones, so it does not
        // compound from frame to frame.
        faceX_ = target_->getScaleX();
        faceY_ = target_->getScaleY();
    }
    void update(float t) override {
        float za = degToRad(z_ + dz_ * t), xa = degToRad(x_ + dx_ * t);
        // For angleZ going from 0 to 180 this runs from 1 through about 0 at the halfway point to
        // -1. Both branches below set both scales, so the axis not in use returns to its face-on
        // value when angleX crosses from one to the other.
        float c = std::cos(za);
        // A tie (angleX 45) goes to the x axis; the bias absorbs float error in cos and sin.
        if (std::abs(std::cos(xa)) >= std::abs(std::sin(xa)) - 1e-5f)
            target_->setScale(faceX_ * c, faceY_);
        else
            target_->setScale(faceX_, faceY_ * c);
    }

private:
    float z_, dz_, x_, dx_;
    float faceX_ = 1, faceY_ = 1;
};

}  // namespace

ActionPtr makeBezierTo(float seconds, Vec2 c1, Vec2 c2, Vec2 end) { return makeTimed<BezierToRun>(seconds, c1, c2, end); }
ActionPtr makeBezierBy(float seconds, Vec2 c1, Vec2 c2, Vec2 end) { return makeTimed<BezierByRun>(seconds, c1, c2, end); }
ActionPtr makeCardinalSpline(float seconds, std::vector<Vec2> points, float tension) {
    return makeTimed<CardinalRun>(seconds, std::move(points), tension);
}
ActionPtr makeSineMove(float seconds, Vec2 to, float amplitude, float waves) {
    return makeTimed<SineMoveRun>(seconds, to, amplitude, waves);
}
ActionPtr makeOrbitCamera(float seconds, float /*radius*/, float /*deltaRadius*/, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX) {
    return makeTimed<OrbitRun>(seconds, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

}  // namespace eng
