#pragma once
// The action verbs and combinators. Each function builds an immutable action that can be
// run on any number of nodes (Node::runAction); every run reads its start state (position,
// scale, ...) when it starts, so a step inside a sequence starts from where the previous
// one left the node.
//
// Time is exact: a sequence hands the unused rest of a step to its next action, and steps
// that take no time (callbacks, show, hide) run in the same frame as soon as time allows.
//
// "By" verbs (moveBy, jumpBy, bezierBy, rotateBy) add their change on top of whatever else
// moves the node meanwhile, so two of them can run together. "To" verbs end exactly at
// their target.
#include <functional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"

namespace eng {

// ---- verbs over time -------------------------------------------------------------------
ActionPtr makeDelay(float seconds);
ActionPtr makeMoveTo(float seconds, Vec2 to);
ActionPtr makeMoveBy(float seconds, Vec2 delta);
ActionPtr makeScaleTo(float seconds, float sx, float sy);
// Multiplies both scales by k.
ActionPtr makeScaleBy(float seconds, float k);
// Degrees, clockwise. Goes straight to the target value (from 350 to 10 turns back 340
// degrees), not the short way round.
ActionPtr makeRotateTo(float seconds, float degrees);
ActionPtr makeRotateBy(float seconds, float degrees);
// Opacity 0..255.
ActionPtr makeFadeTo(float seconds, float opacity);
ActionPtr makeTintTo(float seconds, Color3B color);
// `jumps` arcs of `height` (negative: downward dips) while moving; 0 jumps is a straight move.
ActionPtr makeJumpTo(float seconds, Vec2 to, float height, int jumps);
ActionPtr makeJumpBy(float seconds, Vec2 delta, float height, int jumps);

// ---- paths -----------------------------------------------------------------------------
// Cubic Bezier from the node's position through control points c1, c2 to `end`.
ActionPtr makeBezierTo(float seconds, Vec2 c1, Vec2 c2, Vec2 end);
// The same with every point relative to the start position.
ActionPtr makeBezierBy(float seconds, Vec2 c1, Vec2 c2, Vec2 end);
// A cardinal spline through `points` (absolute), one equal share of the time per segment.
// The tangent at a point is (1 - tension) / 2 times the vector between its neighbours, so
// tension 0 is a Catmull-Rom curve. The node is placed on the first point at the start.
ActionPtr makeCardinalSpline(float seconds, std::vector<Vec2> points, float tension);
// A straight move to `to` that sways sideways: `waves` full waves of up to `amplitude`
// points, fading in and out so that it leaves and arrives on the straight line.
ActionPtr makeSineMove(float seconds, Vec2 to, float amplitude, float waves);
// A camera orbiting the node, drawn in 2D. The camera's angle from the screen normal
// (angleZ, degrees) foreshortens the node by its cosine along the direction angleX in the
// screen plane; we apply that factor to the node's x scale when angleX lies nearer the x
// axis (|cos| >= |sin|), else to its y scale, so a turn of 180 shows the node mirrored like a
// flipped card. The scale the node has at the start is its face-on scale. The camera's
// distance does not change a 2D picture: radius and deltaRadius are accepted and unused.
ActionPtr makeOrbitCamera(float seconds, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);

// ---- frame runs ------------------------------------------------------------------------
// Shows the pictures in turn on a Sprite (Sprite::setTexture), `frameTime` seconds each;
// the last one stays. On a node that is not a sprite it only takes its time.
ActionPtr makeFrames(std::vector<std::string> pictures, float frameTime);
// prefix + i + ".png" for i from `first` to `last`, counting down when last < first.
std::vector<std::string> framePictures(const std::string& prefix, int first, int last);

// ---- instant steps ---------------------------------------------------------------------
ActionPtr makeShow();
ActionPtr makeHide();
// Removes the node from its parent with cleanup. That stops every action of the node, so
// steps after it in a sequence never run.
ActionPtr makeRemove();
// Calls fn; an exception that escapes it goes to the error handler and the action goes on.
ActionPtr makeCallFunc(std::function<void()> fn);

// ---- combinators -----------------------------------------------------------------------
// In turn. Null entries are skipped.
ActionPtr makeSequence(std::vector<ActionPtr> steps);
// Together; ends when the longest ends. All start at once, so a callback among them runs
// when the group starts.
ActionPtr makeSpawn(std::vector<ActionPtr> steps);
// `times` runs in turn; a negative count repeats without end. An endless repeat whose
// round takes no time runs one round per frame.
ActionPtr makeRepeat(ActionPtr action, int times);

// ---- easing ------------------------------------------------------------------------------
enum class Ease {
    BackOut,     // overshoots a little before it rests
    SineIn,
    SineOut,
    SineInOut,
    In,          // t^rate
    Out,         // t^(1/rate)
    InOut,       // t^rate on each half
    ElasticIn,   // rate is the period
    ElasticOut,
};
// The default rate of a curve: 2 for In, Out and InOut, period 0.3 for the elastic ones.
[[nodiscard]] float defaultEaseRate(Ease e);
// The eased progress at t in [0, 1]; 0 and 1 map to themselves. A rate of 0 or less takes
// the curve's default.
[[nodiscard]] float easeValue(Ease e, float t, float rate);
// Runs `action` with its progress remapped by the curve. Only actions over time that are
// driven by progress (verbs, paths, frame runs, nested easings) are eased; a sequence,
// group, repeat or instant step runs as it is.
ActionPtr makeEase(Ease e, ActionPtr action, float rate);

}  // namespace eng
