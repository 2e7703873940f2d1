/*
 * Turns a drag to the right into fixed forward steps and keeps the clip, the cutter's particle and
 * the wheel particles in line with one state number. Touches on the armature and on the pad end in
 * the same handlers, which also report to the main layer. Harvesting is a passing state: when its
 * clip has looped, movementHandler goes back to driving. Touches are refused until setLock(false),
 * as _lock starts out true.
 */
#include "app/farmlandharvest/node/Harvester.h"

#include "app/farmlandharvest/layer/MainLayer.h"
#include "engine/Director.h"

namespace farmlandharvest {

namespace {

// The pad that forwards its touches to the harvester (its parent, which outlives it).
class Pad : public dv::SpriteTouch {
public:
    explicit Pad(Harvester* owner) : SpriteTouch("farmlandharvest/rake_part1.png"), owner_(owner) { setClassName("HarvesterPad"); }
    dv::TouchBegan onTouchBegan(float x, float y) override { return owner_->onTouchBegan(x, y); }
    dv::TouchMoved onTouchMoved(float x, float y) override { return owner_->onTouchMoved(x, y); }
    void onTouchEnded(float x, float y) override { owner_->onTouchEnded(x, y); }

private:
    Harvester* owner_;
};

// The four states: state number, clip.
struct State {
    int state;
    const char* clip;
};
constexpr State kStandby{1, "sgj_dj"}, kBreath{2, "sgj_hx"}, kStart{3, "sgj_qd"}, kRice{4, "sgj_sg"};

}  // namespace

Harvester::Harvester(const Params& params)
    : ArmatureTouch({.file = params.file, .armatureName = params.armatureName, .animName = params.animName}) {
    setClassName("Harvester");
    if (params.main) _main = params.main->weak();
}

Main* Harvester::main() const { return eng::liveAs<Main>(_main); }

void Harvester::onRender() {
    tyreParticle();
    loadTouchBtn();
}

void Harvester::loadTouchBtn() {
    auto pad = std::make_shared<Pad>(this);
    // Hung by its top middle at (200, 200), so the scale of 13 by 5 stretches it to both sides and
    // downwards.
    pad->to(this, 0).anchor(0.5f, 1).p(200, 200).scale(13, 5).opacity(0);
    _touchBtn = pad;
}

void Harvester::setLock(bool lock) {
    _lock = lock;
    if (!lock) return;
    auto& touch = eng::Director::get().touch();
    // The drag may have begun on the armature or on the pad, so both are cancelled.
    touch.cancelFor(this);
    if (auto pad = _touchBtn.lock()) touch.cancelFor(pad.get());
}

dv::TouchBegan Harvester::onTouchBegan(float x, float y) {
    if (_lock) return false;
    Main* m = main();
    if (m) m->carMoveEffect();
    _beginTouchPos = {x, y};
    // Comes before isTouchRice, so a state set during that call is not overwritten by driving.
    harvesterStart();
    if (m) {
        m->cancelGuide();
        m->isTouchRice();
    }
    return true;
}

dv::TouchMoved Harvester::onTouchMoved(float x, float y) {
    if (_lock) return {};
    const float dx = x - _beginTouchPos.x, dy = y - _beginTouchPos.y;
    // Measured from where the touch began, not from the last event: after a start at x 300, a
    // finger going back from 340 to 310 still drives, and one at 299 does not. The step ignores
    // the distance, so ten accepted events make 32 points.
    if (dx > 0 && dy > -100 && dy < 100) {
        setPosition(getPosition().x + kStep, getPosition().y);
        if (Main* m = main()) m->isTouchRice();
    }
    return {};
}

void Harvester::onTouchEnded(float /*x*/, float /*y*/) {
    if (_lock) return;
    Main* m = main();
    if (m) {
        m->stopMoveEffect();
        m->loadGuide();
    }
    harvesterBreath();
    if (m) m->riceBackBreath();
}

void Harvester::movementHandler(int type, const std::string& clip) {
    // With _state at 4, harvesterStart passes its own guard and the driving clip returns.
    if (type == eng::Armature::kLoopComplete && clip == kRice.clip) {
        particleRemove();
        harvesterStart();
    }
}

void Harvester::harvesterStandby() {
    // A repeated call must not start the clip over. The initial _state of 0 matches none of the
    // four, so the first call takes effect.
    if (_state == kStandby.state) return;
    _state = kStandby.state;
    play(kStandby.clip);
    particleRemove();
    tyreParticleHide();
}

void Harvester::harvesterBreath() {
    if (_state == kBreath.state) return;
    _state = kBreath.state;
    play(kBreath.clip);
    particleRemove();
    tyreParticleHide();
}

void Harvester::harvesterStart() {
    if (_state == kStart.state) return;
    _state = kStart.state;
    play(kStart.clip);
    particleRemove();
    tyreParticleShow();
}

void Harvester::harvesterRice() {
    // There is no guard here, unlike in the other three: a repeated call plays the clip again,
    // while particleAdd keeps a particle that is still alive.
    _state = kRice.state;
    play(kRice.clip);
    particleAdd();
    tyreParticleShow();
}

void Harvester::particleAdd() {
    if (eng::alive(_mparticle)) return;
    auto p = dv::P::newParticle("particle/farmlandharvest/shouge.plist", 338, 74.3f);
    // Grouped particles move along with the harvester instead of staying behind.
    p->setPositionType(eng::ParticlePositionType::Grouped);
    p->to(this, 99).scale(0.8f);
    _mparticle = p;
}

void Harvester::particleRemove() { dv::P::removeNow(_mparticle); }

void Harvester::tyreParticle() {
    auto make = [this](eng::Vec2 at) {
        auto p = dv::P::newParticle("particle/farmlandharvest/xingshi.plist", at.x, at.y);
        p->to(this, 1);
        return p;
    };
    // Each emitter is built only when it is missing, so a second call doubles nothing.
    if (!eng::alive(_tyre1)) _tyre1 = make({183, 7.5f});
    if (!eng::alive(_tyre2)) _tyre2 = make({16.8f, 7.5f});
}

void Harvester::tyreParticleShow() {
    for (auto* t : {&_tyre1, &_tyre2})
        if (auto p = t->lock()) p->setVisible(true);
}

void Harvester::tyreParticleHide() {
    for (auto* t : {&_tyre1, &_tyre2})
        if (auto p = t->lock()) p->setVisible(false);
}

}  // namespace farmlandharvest
