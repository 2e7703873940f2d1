/*
 * Short builders for node animations: each call wraps an engine action in a Step. Steps nest,
 * since line, union_, cycle and easing take steps and give back a Step. Nothing runs until a Step
 * is put on a node with at, which hands its action to the node and returns the handle.
 */
#include "framework/A.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/nodes/ProgressTimer.h"

namespace dv {

// A null or destroyed node, or a step holding no action, gives an empty handle instead of running
// anything.
eng::ActionHandle Step::at(eng::Node* node) const {
    if (!node || node->isDestroyed() || !action_) return {};
    return node->runAction(action_);
}

namespace A {

namespace {

// Steps without an action are dropped and the rest keep their order, so an optional part of a line
// can be passed as an empty Step.
std::vector<eng::ActionPtr> actions(const Steps& steps) {
    std::vector<eng::ActionPtr> out;
    out.reserve(steps.size());
    for (auto& s : steps)
        if (s.action()) out.push_back(s.action());
    return out;
}

}  // namespace

Step line(Steps steps) { return eng::makeSequence(actions(steps)); }
// The trailing underscore is needed because union is a C++ keyword.
Step union_(Steps steps) { return eng::makeSpawn(actions(steps)); }
// Any negative count is folded to -1, so -5 and -1 behave alike; 0 and above pass through
// unchanged.
Step cycle(Steps steps, int n) { return eng::makeRepeat(eng::makeSequence(actions(steps)), n < 0 ? -1 : n); }
Step one(Step step) { return step; }

Step delay(float t) { return eng::makeDelay(t); }
Step fn(std::function<void()> f) { return eng::makeCallFunc(std::move(f)); }
Step moveTo(float t, eng::Vec2 pt) { return eng::makeMoveTo(t, pt); }
Step moveBy(float t, eng::Vec2 pt) { return eng::makeMoveBy(t, pt); }
Step scaleTo(float t, float s) { return eng::makeScaleTo(t, s, s); }
Step scaleTo(float t, float sx, float sy) { return eng::makeScaleTo(t, sx, sy); }
Step scaleBy(float t, float k) { return eng::makeScaleBy(t, k); }
Step rotateTo(float t, float deg) { return eng::makeRotateTo(t, deg); }
Step rotateBy(float t, float deg) { return eng::makeRotateBy(t, deg); }
// Opacity runs from 0 to 255 here, not 0 to 1; fadeTo takes the same scale.
Step fadeIn(float t) { return eng::makeFadeTo(t, 255); }
Step fadeOut(float t) { return eng::makeFadeTo(t, 0); }
Step fadeTo(float t, float opacity) { return eng::makeFadeTo(t, opacity); }
Step tintto(float t, int r, int g, int b) {
    // Clamping has to come before the cast, which would otherwise wrap: 300 becomes 255 rather
    // than 44, and -20 becomes 0 rather than 236.
    auto c = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    return eng::makeTintTo(t, {c(r), c(g), c(b)});
}
Step jumpTo(float t, eng::Vec2 pt, float height, int n) { return eng::makeJumpTo(t, pt, height, n); }
Step jumpBy(float t, eng::Vec2 pt, float height, int n) { return eng::makeJumpBy(t, pt, height, n); }
Step show() { return eng::makeShow(); }
Step hide() { return eng::makeHide(); }
Step remove() { return eng::makeRemove(); }
Step progressTo(float t, float percent) { return eng::makeProgressTo(t, percent); }

Step file(const std::string& prefix, int n, float dt) {
    // Without this check n = 0 would ask for the range 1 to 0, and fileBackward relies on such
    // reversed ends to count down.
    if (n < 1) return eng::makeFrames({}, dt);
    return eng::makeFrames(eng::framePictures(prefix, 1, n), dt);
}
Step image(const std::string& prefix, int n, float dt) { return file(prefix, n, dt); }
Step fileBackward(const std::string& prefix, int n, float dt) {
    if (n < 1) return eng::makeFrames({}, dt);
    // The ends are swapped, so n = 3 asks for pictures 3, 2, 1.
    return eng::makeFrames(eng::framePictures(prefix, n, 1), dt);
}
// Both ends go through as given, with no check for an empty range as in file.
Step fileRange(const std::string& prefix, int from, int to, float dt) {
    return eng::makeFrames(eng::framePictures(prefix, from, to), dt);
}
Step imagenames(std::vector<std::string> names, float dt) { return eng::makeFrames(std::move(names), dt); }

Step bezierTo(float t, eng::Vec2 c1, eng::Vec2 c2, eng::Vec2 end) { return eng::makeBezierTo(t, c1, c2, end); }
Step actionBezierTo(float t, eng::Vec2 c1, eng::Vec2 c2, eng::Vec2 end) { return bezierTo(t, c1, c2, end); }
Step bezierBy(float t, eng::Vec2 c1, eng::Vec2 c2, eng::Vec2 end) { return eng::makeBezierBy(t, c1, c2, end); }
Step cardinal(float t, std::vector<eng::Vec2> points, float tension) {
    return eng::makeCardinalSpline(t, std::move(points), tension);
}
Step sinTo(float t, eng::Vec2 pt, float amplitude, float waves) { return eng::makeSineMove(t, pt, amplitude, waves); }
Step orbit(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX) {
    return eng::makeOrbitCamera(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

// Case, spaces and punctuation are ignored: "Sine.In-Out" becomes "sineinout" and finds SineInOut.
// An empty name, or one with no letters or digits, matches no row and gives nullopt.
std::optional<Curve> curveNamed(std::string_view name) {
    std::string key;
    for (char ch : name)
        if (std::isalnum(static_cast<unsigned char>(ch))) key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    struct Row {
        const char* name;
        Curve curve;
    };
    // Names here must be lower-case letters and digits only, or the reduced key can never equal
    // them. The whole key is compared, so "in" does not catch "sinein".
    static constexpr Row kCurves[] = {
        {"backout", Curve::BackOut},     {"sinein", Curve::SineIn},       {"sineout", Curve::SineOut},
        {"sineinout", Curve::SineInOut}, {"easein", Curve::In},           {"in", Curve::In},
        {"easeout", Curve::Out},         {"out", Curve::Out},             {"easeinout", Curve::InOut},
        {"inout", Curve::InOut},         {"elasticin", Curve::ElasticIn}, {"elasticout", Curve::ElasticOut},
    };
    for (auto& row : kCurves)
        if (key == row.name) return row.curve;
    return std::nullopt;
}

Step easing(Curve curve, Step step, std::optional<float> rate) {
    // Tests whether a rate was given, not its value, so an explicit 0 is passed on and only a
    // missing rate takes the curve's default.
    return eng::makeEase(curve, step.action(), rate ? *rate : eng::defaultEaseRate(curve));
}

Step easing(std::string_view curve, Step step, std::optional<float> rate) {
    // The step is moved only when the curve is known, so the fallback below still has it intact to
    // return; the rate is then ignored.
    if (auto c = curveNamed(curve)) return easing(*c, std::move(step), rate);
    eng::logLine("easing: unknown curve \"" + std::string(curve) + "\", step runs un-eased");
    return step;
}

eng::ActionHandle at(eng::Node* node, const Step& step) { return step.at(node); }

}  // namespace A
}  // namespace dv
