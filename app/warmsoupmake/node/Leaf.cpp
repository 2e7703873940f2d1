#include "app/warmsoupmake/node/Leaf.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Plate.h"
#include "app/warmsoupmake/node/Vegetables.h"
#include "framework/A.h"
#include "framework/Points.h"
#include "framework/Sound.h"

namespace warmsoupmake {

using namespace dv;
using eng::Vec2;

namespace {
// Where the food plate rests while food is put on it, in the view node.
constexpr float kPlateRestX = -342;
}  // namespace

Leaf::Leaf(const Params& p)
    : SpriteTouch("warmsoupmake/leaf/leaf" + std::to_string(p.id) + ".png"), _parent(p.parent), _main(p.main), _id(p.id) {
    setClassName("Leaf");
}

// The leaf's place in the holder, (half the cabbage's width, 0), taken as it stands as a point
// of the screen: the twist and stretch are measured about that point near the screen's lower
// left, not about the leaf's foot where the cabbage lies.
Vec2 Leaf::pivot() const { return {_parent->cw() / 2, 0}; }

TouchBegan Leaf::onTouchBegan(float x, float y) {
    if (_lock) return false;
    soundEffect::play("23728003");
    scale(0.95f, 1.05f);
    const Vec2 p = pivot();
    _exAngle = UPoint::quadAngle({x, y}, p);
    _exDistance = PT::distance({x, y}, p);
    _allMoveDis = 0;
    return true;
}

TouchMoved Leaf::onTouchMoved(float x, float y) {
    if (_finish) {
        click();
        return SIGN_TOUCH_MOVED_STOP;
    }
    const Vec2 p = pivot();
    // Twist: the leaf turns the way the finger sweeps about the foot. The step is taken the
    // short way round, so crossing the angle's zero is no jump of 360 degrees.
    const float a = UPoint::quadAngle({x, y}, p);
    float turn = std::remainder(a - _exAngle, 360.0f);
    rotate(rotate() - turn);
    _exAngle = a;
    // Stretch.
    const float d = PT::distance({x, y}, p);
    const float delta = d - _exDistance;
    _exDistance = d;
    setVegetablesScale(delta);
    if (isRotateFinish()) _finish = true;
    _allMoveDis += delta;
    if (isFinishHandler()) _finish = true;
    return {};
}

void Leaf::onTouchEnded(float, float) {
    // A plain tap pulls the leaf too.
    if (!_lock) click();
}

void Leaf::setVegetablesScale(float delta) {
    const float sy = std::clamp(getScaleY() + delta * 0.001f, 1.05f, 1.15f);
    scale(2 - sy, sy);
}

bool Leaf::isRotateFinish() const { return rotate() < -kTwistLimit || rotate() > kTwistLimit; }

void Leaf::click() {
    _lock = true;
    stop();
    common::PMethod.changeNewAnchorP(this, {0.5f, 1});
    restore();
    A::line({A::moveBy(0.3f, {0, 100}), A::fn([this] {
                 common::PMethod.changeNewAnchorP(this, {0.5f, 0});
                 enterPlate();
             })})
        .at(this);
}

void Leaf::restore() {
    A::union_({A::rotateTo(0.1f, 0),
               A::line({A::scaleTo(0.1f, 1.3f, 0.7f), A::scaleTo(0.1f, 0.85f, 1.25f), A::scaleTo(0.1f, 1)})})
        .at(this);
}

void Leaf::enterPlate() {
    const Vec2 spot = kLeafSpots[static_cast<size_t>(std::clamp(_id, 1, 5) - 1)];
    float wait = 0;
    if (auto plate = _main->_plate.lock(); !eng::alive(plate)) {
        _main->loadPlate();
        wait = 0.5f;
    } else if (plate->px() != kPlateRestX) {
        plate->enter();
        wait = 0.5f;
    }
    A::line({A::delay(wait),
             A::union_({A::jumpTo(0.3f, spot, 50, 1), A::line({A::rotateTo(0.3f, 90), A::fn([this] {
                                                                   _main->playPutParticle();
                                                                   soundEffect::play("23728004");
                                                               })}),
                        A::scaleTo(0.3f, 0.7f)}),
             A::fn([this] {
                 common::PMethod.changeNewAnchorP(this, {0.5f, 0.5f});
                 if (auto plate = _main->_plate.lock(); eng::alive(plate)) plate->plateBounce();
             }),
             A::scaleTo(0.1f, 0.75f, 0.65f), A::scaleTo(0.1f, 0.65f, 0.75f), A::scaleTo(0.1f, 0.7f, 0.7f),
             A::fn([this] {
                 z(6);
                 _parent->finish();
             })})
        .at(this);
}

}  // namespace warmsoupmake
