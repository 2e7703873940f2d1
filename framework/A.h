#pragma once
// Action lists. The functions of A only build: a Step is an immutable value (a shared
// eng::Action) that can be kept, nested and run any number of times, on any node. Running
// is `at`, which returns the handle of the run:
//
//   A::line({A::easing("sineinout", A::moveTo(0.3f, {244, 0})),
//            A::fn([this] { unlock(); })}).at(broom);
//   eng::ActionHandle h = A::at(node, A::cycle({A::fadeTo(0.5f, 0), A::fadeTo(0.5f, 255)}));
//
// Times are seconds of simulated time, angles degrees clockwise, opacity 0..255. Timing is
// exact: a line hands the unused rest of a frame to its next step, and steps that take no
// time (fn, show, hide) run in the same frame when time allows.
//
// A::remove() removes the node with cleanup, which stops all its actions: steps after it in
// a line never run, so put callbacks before it. A callback (A::fn) that throws reports to
// the error handler and the list goes on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "engine/actions/Actions.h"

namespace dv {

// [[nodiscard]]: a built step that is neither kept nor run is a mistake.
class [[nodiscard]] Step {
public:
    Step() = default;
    Step(eng::ActionPtr action) : action_(std::move(action)) {}  // NOLINT: steps are actions
    operator const eng::ActionPtr&() const { return action_; }  // NOLINT
    [[nodiscard]] const eng::ActionPtr& action() const { return action_; }
    [[nodiscard]] bool empty() const { return !action_; }
    [[nodiscard]] float duration() const { return action_ ? action_->duration() : 0; }

    // Runs the step on the node. An empty step or a null or removed node gives an empty
    // handle (isRunning() false).
    eng::ActionHandle at(eng::Node* node) const;
    template <class T>
    eng::ActionHandle at(const std::shared_ptr<T>& node) const {
        return at(static_cast<eng::Node*>(node.get()));
    }

private:
    eng::ActionPtr action_;
};

namespace A {

using Steps = std::vector<Step>;
using Curve = eng::Ease;

// ---- lists -------------------------------------------------------------------------------
// In turn.
Step line(Steps steps);
// Together; ends when the longest ends. A callback among them runs when the group starts.
Step union_(Steps steps);
// The list in turn, n times; n < 0 (the default) repeats without end.
Step cycle(Steps steps, int n = -1);
// A single step as a list of its own.
Step one(Step step);

// ---- steps -------------------------------------------------------------------------------
Step delay(float t);
Step fn(std::function<void()> f);
Step moveTo(float t, eng::Vec2 pt);
Step moveBy(float t, eng::Vec2 pt);
Step scaleTo(float t, float s);
Step scaleTo(float t, float sx, float sy);
Step scaleBy(float t, float k);
// rotateTo goes straight to the given value (350 to 10 turns back 340 degrees).
Step rotateTo(float t, float deg);
Step rotateBy(float t, float deg);
Step fadeIn(float t);
Step fadeOut(float t);
Step fadeTo(float t, float opacity);
Step tintto(float t, int r, int g, int b);
// n arcs of `height` (negative: dips downward) on the way; height 0 or n 0 is a straight move.
Step jumpTo(float t, eng::Vec2 pt, float height, int n);
Step jumpBy(float t, eng::Vec2 pt, float height, int n);
Step show();
Step hide();
Step remove();
// A progress bar's percentage from where it is to `percent` (0 to 100); on another node it
// only takes its time.
Step progressTo(float t, float percent);

// ---- frame runs (on a sprite; the last picture stays) ----------------------------------
// prefix + i + ".png" for i = 1..n, dt seconds each ("snowman/frameaction6/frame_", 11, 0.05).
Step file(const std::string& prefix, int n, float dt);
// The same as file.
Step image(const std::string& prefix, int n, float dt);
// i = n down to 1.
Step fileBackward(const std::string& prefix, int n, float dt);
// i = from..to, counting down when to < from ("warmsoupmake/spoon/frame_", 2, 7, 0.1).
Step fileRange(const std::string& prefix, int from, int to, float dt);
// The named pictures in turn.
Step imagenames(std::vector<std::string> names, float dt);

// ---- paths -------------------------------------------------------------------------------
// Cubic Bezier from the node's position; control points and end absolute.
Step bezierTo(float t, eng::Vec2 c1, eng::Vec2 c2, eng::Vec2 end);
Step actionBezierTo(float t, eng::Vec2 c1, eng::Vec2 c2, eng::Vec2 end);  // the same as bezierTo
// Control points and end relative to the start position.
Step bezierBy(float t, eng::Vec2 c1, eng::Vec2 c2, eng::Vec2 end);
// Cardinal spline through the points (absolute; the node starts on the first). Tension 0
// is a Catmull-Rom curve.
Step cardinal(float t, std::vector<eng::Vec2> points, float tension = 0);
// A move to pt that sways sideways: `waves` full waves of up to `amplitude` points, calm
// at both ends; it ends exactly on pt.
Step sinTo(float t, eng::Vec2 pt, float amplitude, float waves);
// Orbit-camera turn drawn in 2D: the node's x scale (y scale when angleX is nearer the y
// axis) becomes its start scale times cos(angle from the screen normal), so a turn of
// deltaAngleZ 360 is a full card flip. radius and deltaRadius have no effect in 2D.
Step orbit(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
           float deltaAngleX);

// ---- easing --------------------------------------------------------------------------------
// Curve names, matched without regard to case, '-', '_' or spaces:
//   "backout", "sinein", "sineout", "sineinout", "easein" or "in", "easeout" or "out",
//   "easeinout" or "inout", "elasticin", "elasticout".
// rate: the exponent of in/out/inout (default 2), the period of the elastic curves
// (default 0.3); the other curves take none. An unknown name logs one line and gives the
// step un-eased. Verbs over time, paths and frame runs are eased; a list runs as it is.
Step easing(std::string_view curve, Step step, std::optional<float> rate = std::nullopt);
Step easing(Curve curve, Step step, std::optional<float> rate = std::nullopt);
// The curve of a name as above, or nothing.
[[nodiscard]] std::optional<Curve> curveNamed(std::string_view name);

// ---- running -----------------------------------------------------------------------------
eng::ActionHandle at(eng::Node* node, const Step& step);
template <class T>
eng::ActionHandle at(const std::shared_ptr<T>& node, const Step& step) {
    return step.at(node);
}

}  // namespace A
}  // namespace dv
