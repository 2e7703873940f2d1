/*
 * Lets the child rub the kernels off a corn cob and sends each one to the food plate. Touches
 * arrive through a clear mask; isTouchCorns takes off the kernels within kReach of the finger and
 * passes their screen places to loadPlateCorn, which makes a flying copy on the view node.
 * _cornPos and _corns must stay in step, index by index. The kernel that completes the set runs
 * finish, which clears the scene and leads on to the next food or the flavours. A cob made with
 * isshow is only a picture, without main layer, mask or guide.
 */
#include "app/warmsoupmake/node/Strippingcorn.h"

#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Plate.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Points.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"

namespace warmsoupmake {

using namespace dv;
using eng::Vec2;

namespace {
constexpr const char* kKernel = "warmsoupmake/corn/corns.png";
// Where the food plate rests while food is put on it, in the view node.
constexpr Vec2 kPlateRest{-342, -87};
const std::vector<const char*> kFlySounds{"23728005", "23728006", "23728007", "23728008", "23728009"};
const std::vector<const char*> kDownSounds{"23728010", "23728011", "23728012"};
}  // namespace

Strippingcorn::Strippingcorn(const Params& p)
    : SpriteTouch("warmsoupmake/corn/corn.png"), _main(p.isshow ? nullptr : p.main), _isshow(p.isshow) {
    setClassName("Strippingcorn");
    if (_isshow) unbindTouch();
}

void Strippingcorn::onRender() {
    SpriteTouch::onRender();
    loadCorns();
    if (_isshow) return;
    loadGuide();
    // Takes every touch on the screen that no node above it takes.
    _mask = TouchMask::create({.contentSize = {2 * V::w(), 2 * V::h()}, .color = {255, 248, 226}, .opacity = 0});
    _mask->setClassName("CornTouchArea");
    // Centred on the cob, the mask reaches a full screen width and height to each side at scale 1,
    // so it covers the screen wherever on it the cob's centre lies.
    _mask->to(this).p(cw() / 2, ch() / 2);
    _mask->bindTouch();
    _mask->setTouchCascade(true);
    _mask->began = [this](float x, float y) { return onMaskTouchBegan(x, y); };
    _mask->moved = [this](float x, float y) { return onMaskTouchMoved(x, y); };
    _mask->ended = [this](float x, float y) { onMaskTouchEnded(x, y); };
}

void Strippingcorn::loadCorns() {
    _centerNode = U::loadNode();
    _centerNode->to(this).p(0, 0);
    // A working copy that shrinks as kernels go; kCornPos keeps the full count, which
    // loadPlateCorn compares with.
    _cornPos.assign(kCornPos.begin(), kCornPos.end());
    _corns.clear();
    for (const Vec2& at : _cornPos) {
        auto kernel = D::img(kKernel);
        kernel->to(_centerNode, 3).anchor(0.5f, 0.5f).p(at).scale(1.3f).rotate(-90);
        _corns.push_back(kernel);
    }
}

void Strippingcorn::loadGuide() {
    if (_finished || (_handGuide && _handGuide->isRunning())) return;
    _handGuide = A::line({A::delay(3), A::fn([this] {
                              common::PMethod.addHandMove(_centerNode, this, -350, 10, {200, 0}, 3);
                          })})
                     .at(this);
}

// Covers both states: a guide still in its 3 s wait is stopped, and a hand already showing is
// removed.
void Strippingcorn::cancelGuide() {
    if (_handGuide) _handGuide->stop();
    _handGuide.reset();
    common::PMethod.removeGuide(this);
}

TouchBegan Strippingcorn::onMaskTouchBegan(float x, float y) {
    if (_lock) return false;
    cancelGuide();
    // Checked at the first contact too, so a plain tap takes kernels off without any drag.
    isTouchCorns(x, y);
    return true;
}

TouchMoved Strippingcorn::onMaskTouchMoved(float x, float y) {
    isTouchCorns(x, y);
    return {};
}

void Strippingcorn::onMaskTouchEnded(float, float) { loadGuide(); }

void Strippingcorn::isTouchCorns(float x, float y) {
    const Vec2 finger{x, y};
    // Runs from the last index down, because erasing one entry shifts only those behind it, which
    // are already checked; one touch may take several kernels.
    for (size_t i = _cornPos.size(); i-- > 0;) {
        // Worked out afresh on each check, since the cob wobbles and its kernels' screen places
        // move with it.
        const Vec2 at = _centerNode->convertToWorldSpace(_cornPos[i]);
        if (PT::distance(finger, at) > kReach) continue;
        _corns[i]->remove();
        _cornPos.erase(_cornPos.begin() + static_cast<std::ptrdiff_t>(i));
        _corns.erase(_corns.begin() + static_cast<std::ptrdiff_t>(i));
        loadPlateCorn(at);
    }
}

void Strippingcorn::loadPlateCorn(Vec2 screen) {
    if (!_main) return;
    eng::Node* view = _main->_viewNode.get();
    auto kernel = D::img(kKernel);
    kernel->to(view, 10).scale(1.3f).rotate(90).anchor(0.5f, 0.5f).p(view->convertToNodeSpace(screen));
    _main->keepKernel(kernel);
    auto p = _main->_plate.lock();
    const Vec2 plate = eng::alive(p) ? p->getPosition() : kPlateRest;
    // Scatters the landings about the plate's centre: draws of 100 and 20 give an offset of (40,
    // -30), so a plate at (-342, -87) gets the kernel at (-302, -117).
    const Vec2 land = plate + Vec2{static_cast<float>(N::random(1, 120) - 60), static_cast<float>(N::random(1, 100) - 50)};
    // Read after keepKernel has taken this kernel, so only the one that completes the set ends its
    // run with finish.
    const bool last = _main->_corns.size() == kCornPos.size();
    cornrotate();
    const auto k = static_cast<float>(N::random(1, 90) - 45);
    std::weak_ptr<eng::Node> cob = weak();
    Main* main = _main;
    eng::Sprite* pic = kernel.get();
    // The run belongs to the kernel and may outlast the cob, so each step on the cob locks a weak
    // handle first and is skipped when the cob is gone.
    auto withCob = [cob](void (Strippingcorn::*step)()) {
        return A::fn([cob, step] {
            if (auto c = std::static_pointer_cast<Strippingcorn>(cob.lock()); eng::alive(c)) ((*c).*step)();
        });
    };
    // The whole run takes 0.2 + 0.4 + 0.32 = 0.92 s for every kernel, so the last one rubbed off
    // is also the last to settle. The squash is 1.3 * 1.05 = 1.365 by 1.3 * 0.85 = 1.105, then the
    // reverse.
    A::line({A::union_({A::rotateBy(0.1f, k), A::scaleTo(0.1f, 1.4f)}),
             A::union_({A::rotateBy(0.1f, -k), A::scaleTo(0.1f, 1.3f)}), withCob(&Strippingcorn::randFlySound),
             A::jumpTo(0.4f, land, 150, 1), withCob(&Strippingcorn::randDownSound), A::fn([main, pic] {
                 main->playPutParticle();
                 pic->setTexture("warmsoupmake/corn/corn" + std::to_string(N::random(1, 2)) + ".png");
                 if (auto plate = main->_plate.lock(); eng::alive(plate)) plate->plateBounce();
             }),
             A::scaleTo(0.12f, 1.365f, 1.105f), A::scaleTo(0.12f, 1.105f, 1.365f), A::scaleTo(0.08f, 1.3f),
             last ? withCob(&Strippingcorn::finish) : A::fn([] {})})
        .at(kernel);
}

void Strippingcorn::cornrotate() {
    // A new wobble waits for the old one to end; its two turns cancel out, so the cob returns to
    // its angle.
    if (_rotateAct.isRunning()) return;
    _rotateAct = A::line({A::rotateBy(0.1f, 5), A::rotateBy(0.1f, -5)}).at(this);
}

// Counts the sounds begun within the last kSoundSpan and drops any beyond kSoundsAtOnce, so many
// kernels at once do not pile up clips.
void Strippingcorn::limitedSound(int& count, const std::vector<const char*>& clips) {
    if (count >= kSoundsAtOnce) return;
    ++count;
    soundEffect::play(*T::random(clips));
    int* counter = &count;  // a field of this cob, which runs the delay
    performWithDelay([counter] { --*counter; }, kSoundSpan);
}

void Strippingcorn::randFlySound() { limitedSound(_soundNum, kFlySounds); }
void Strippingcorn::randDownSound() { limitedSound(_soundDownNum, kDownSounds); }

void Strippingcorn::finish() {
    if (_finished || !_main) return;
    // Done for good: no guide, and the full-screen area takes no more touches.
    cancelGuide();
    _finished = true;
    _lock = true;
    if (_mask) _mask->unbindTouch();

    Main* main = _main;
    auto plate = main->_plate.lock();
    const bool hasPlate = eng::alive(plate);
    // A sideways shift that brings the plate to _platePos.x; the kernels get the same one and so
    // travel with the plate. With no plate it is zero and they stay.
    const Vec2 m = hasPlate ? Vec2{main->_platePos.x - plate->px(), 0} : Vec2{};
    std::weak_ptr<eng::Node> plateWeak = plate;
    auto next = A::fn([main, plateWeak] {
        if (!main->curFoods().empty()) {
            main->loadUI();
            main->removeCutpart();
        } else {
            main->initFlavor();
        }
        // The lock keeps the plate alive past its removal from the tree, until forgetPlate has
        // been given its address.
        auto p = plateWeak.lock();
        if (eng::alive(p)) p->removeFromParent();
        main->forgetPlate(p.get());
    });
    // Without a plate the cob runs the next step itself, after the same 0.3 s.
    if (hasPlate) A::line({A::easing("sinein", A::moveBy(0.3f, m)), next}).at(plate);
    else A::line({A::delay(0.3f), next}).at(this);
    A::easing("sinein", A::moveBy(0.3f, {V::w(), 0})).at(this);
    for (auto& k : main->_corns)
        if (auto kernel = k.lock(); eng::alive(kernel)) A::easing("sinein", A::moveBy(0.3f, m)).at(kernel);
}

}  // namespace warmsoupmake
