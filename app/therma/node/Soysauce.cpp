/*
 * Lets the player drag a bottle to the egg bowl and pours from it twice. A touch that ends short
 * of the bowl sends the bottle home; one that reaches it starts toFall, which tilts the bottle and
 * goes on to loadLiquid. _count tells the pours apart: after the first the bottle returns for
 * another drag, after the second it leaves and the egg popup is told to close. _isLock refuses new
 * touches, while _hasfall makes the rest of the current drag count for nothing.
 */
#include "app/therma/node/Soysauce.h"

#include "app/therma/node/Egg.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace therma {

using namespace dv;

namespace {
// By pour 1 or 2, from the bowl's screen point: where the bottle tilts and the drops fall.
constexpr eng::Vec2 kTilt[2] = {{10, 200}, {150, 160}};
// Both drop points lie 60 left of and 25 below their tilt point, (10, 200) to (-50, 175) and (150,
// 160) to (90, 135), so a change to one table needs the same shift in the other.
constexpr eng::Vec2 kDrops[2] = {{-50, 175}, {90, 135}};
}  // namespace

Soysauce::Soysauce(const Params& params) : Sprite(params.image), _layer(params.layer), _iniP(params.iniP) {
    setClassName("Soysauce");
}

void Soysauce::onRender() { bindTouch(); }

void Soysauce::actionIn() {
    soundEffect::play("23726001");
    A::line({A::easing("backout", A::moveTo(0.5f, _iniP)), A::fn([this] { common::PMethod.openGuide(this); })}).at(this);
}

TouchBegan Soysauce::onTouchBegan(float, float) {
    // Set from the touch until backTo has finished, so the bottle cannot be caught in flight.
    if (_isLock) return false;
    _isLock = true;
    A::scaleTo(0.1f, 1.1f).at(this);
    common::PMethod.stopGuide(this);
    soundEffect::play("23728001");
    return true;
}

TouchMoved Soysauce::onTouchMoved(float x, float y) {
    if (_hasfall) return {};
    p(x, y);
    Tool::limitRectMove(this);
    // The finger's point decides, not the bottle's picture, which limitRectMove may have held
    // back.
    if (detect(x, y)) {
        _hasfall = true;
        toFall();
    }
    return {};
}

void Soysauce::onTouchEnded(float, float) {
    if (_hasfall) return;
    // Halts the growth begun by the touch, which could otherwise go on after the scale is reset.
    stop();
    scale(1);
    backTo();
}

bool Soysauce::detect(float x, float y) const {
    Main* main = _layer.get();
    auto* bowl = main ? main->eggs().bowl() : nullptr;
    if (!bowl || !bowl->getParent()) return false;
    // The bounding box is in the coordinates of the bowl's parent, so the screen point is
    // converted to that space first.
    return bowl->getBoundingBox().contains(bowl->getParent()->convertToNodeSpace({x, y}));
}

void Soysauce::toFall() {
    Main* main = _layer.get();
    auto* bowl = main ? main->eggs().bowl() : nullptr;
    if (!bowl) return;
    const int n = ++_count;
    _isLock = true;
    stop();
    scale(1);
    // Kept for the whole pour, so the tilt and the drops start from the same point.
    _pourAt = bowl->worldpoint();
    if (n == 1) _hasAD = main->isLoadAd();
    A::line({A::moveTo(0.3f, _pourAt + kTilt[n == 1 ? 0 : 1]), A::rotateBy(0.5f, -60), A::fn([this] { loadLiquid(); })})
        .at(this);
}

void Soysauce::loadLiquid() {
    Main* main = _layer.get();
    if (!main) return;
    const int n = _count;
    const eng::Vec2 at = _pourAt + kDrops[n == 1 ? 0 : 1];
    for (int i = 1; i <= 3; ++i) {
        auto drop = D::img("therma/soysauce/liquid/01.png");
        drop->to(main, 299).p(at).hide();
        // The drops appear at 0.2, 0.4 and 0.6 seconds; the first brings the sound and the third
        // carries the step that ends the pour.
        A::Steps steps{A::delay(0.2f * static_cast<float>(i)), A::show()};
        if (i == 1) steps.push_back(A::fn([] { soundEffect::play("23727022"); }));
        steps.push_back(A::union_({A::moveBy(0.4f, {0, -50}), A::file("therma/soysauce/liquid/0", 6, 0.1f)}));
        if (i == 3) {
            // The steps run on the drop, a child of the main layer, so the bottle may be gone by
            // then and is looked up again through a weak pointer.
            std::weak_ptr<Soysauce> self = std::static_pointer_cast<Soysauce>(ptr());
            steps.push_back(A::fn([self, n] {
                Soysauce* bottle = live(self);
                if (!bottle) return;
                if (n >= 2) {
                    bottle->out();
                    return;
                }
                A::line({A::rotateTo(0.3f, 0), A::fn([self] {
                             if (Soysauce* b = live(self)) b->backTo();
                         })})
                    .at(bottle);
                if (!bottle->_hasAD) NV::addAd();
            }));
        }
        steps.push_back(A::fadeOut(0.5f));
        A::line(steps).at(drop);
    }
    performWithDelay(
        [this, n] {
            eggAddSoy();
            if (n == 1) bowlAddSoy();
        },
        0.3f);
}

void Soysauce::eggAddSoy() {
    Main* main = _layer.get();
    if (!main) return;
    const auto& inBowl = main->eggs().bowlEgg();
    // Pour 1 takes element 0 and pour 2 element 1; a pour without a matching egg changes nothing.
    if (_count < 1 || static_cast<size_t>(_count) > inBowl.size()) return;
    if (Egg* egg = live(inBowl[static_cast<size_t>(_count - 1)])) egg->addSoysauce();
}

void Soysauce::bowlAddSoy() {
    performWithDelay(
        [this] {
            if (Main* main = _layer.get()) main->eggs().bowlAddSoy();
        },
        0.8f);
}

// Leaves _isLock set, so the bottle takes no touch after the second pour.
void Soysauce::out() {
    A::line({A::rotateTo(0.5f, 0), A::fn([] { soundEffect::play("23726002"); }), A::moveBy(0.3f, {V::w_2(), 0}),
             A::fn([this] {
                 if (Main* main = _layer.get()) main->eggs().eggPopOut();
             })})
        .at(this);
}

void Soysauce::backTo() {
    A::line({A::jumpTo(0.2f, _iniP, 30, 1), A::fn([this] {
                 // Both flags are released only on arrival, for a missed drop and for the return
                 // after the first pour alike; without this the second pour could not be started.
                 _isLock = false;
                 _hasfall = false;
                 common::PMethod.openGuide(this);
             })})
        .at(this);
}

}  // namespace therma
