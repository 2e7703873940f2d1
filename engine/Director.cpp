#include "engine/Director.h"

#include <algorithm>
#include <utility>

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
// Deliberately never destroyed by static destruction: other statics (registries, caches)
// may already be gone at process exit, and the director's scenes call into them. Tests and
// the front ends tear it down with reset() or shutdown() while everything still exists.
Director* g_director = nullptr;
bool g_tearingDown = false;
}  // namespace

Director* currentDirector() { return g_tearingDown ? nullptr : g_director; }

Director& Director::get() {
    if (!g_director) g_director = new Director();
    return *g_director;
}

void Director::reset() {
    shutdown();
    g_director = new Director();
}

void Director::shutdown() {
    // The pointer stays valid while the old director is torn down, so nodes that are freed
    // during it can still unregister themselves.
    delete g_director;
    g_director = nullptr;
}

Director::~Director() {
    // Scenes go first, while the managers still exist, so their cleanup hooks run normally.
    touch_.forgetAll();
    if (transition_.in) retireScene(std::exchange(transition_.in, nullptr));
    if (pending_) pending_->cleanupTree();
    if (running_) retireScene(std::exchange(running_, nullptr));
    pending_.reset();
    graveyard_.clear();
    g_tearingDown = true;
    actions_.clear();
    scheduler_.clear();
    hooks_.clear();
    g_tearingDown = false;
}

Scene* Director::getIncomingScene() const {
    if (pending_) return pending_.get();
    if (transition_.active) return transition_.in.get();
    return running_.get();
}

void Director::retireScene(std::shared_ptr<Scene> s) {
    if (!s) return;
    if (s->isRunning()) {
        s->onExitTransitionDidStart();
        s->onExit();
    }
    s->cleanupTree();
    keepUntilEndOfStep(std::move(s));
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    touch_.cancelAll();
    if (transition_.active) finishTransition();
    retireScene(std::exchange(running_, nullptr));
    running_ = std::move(scene);
    running_->enterTree(true);
}

void Director::replaceScene(std::shared_ptr<Scene> scene, std::optional<Fade> fade) {
    if (!scene) return;
    if (pending_) pending_->cleanupTree();
    pending_ = std::move(scene);
    pendingFade_ = fade;
}

void Director::applyPending() {
    auto in = std::exchange(pending_, nullptr);
    auto fade = std::exchange(pendingFade_, std::nullopt);
    touch_.cancelAll();
    if (transition_.active) finishTransition();
    if (!fade || fade->seconds <= 0 || !running_) {
        retireScene(std::exchange(running_, nullptr));
        running_ = in;
        running_->enterTree(true);
        return;
    }
    // A fade: the outgoing scene starts its exit and the incoming one enters at once; the
    // swap of what is drawn happens at the midpoint, the hand-over of hooks at the end.
    transition_.active = true;
    transition_.swapped = false;
    transition_.in = in;
    transition_.fade = *fade;
    transition_.elapsed = 0;
    stopWorkOf(*running_);
    running_->onExitTransitionDidStart();
    in->onEnter();
}

void Director::stopWorkOf(Node& node) {
    actions_.removeAll(&node);
    scheduler_.unscheduleAllOf(&node);
    auto copy = node.getChildren();
    for (auto& c : copy) stopWorkOf(*c);
}

bool Director::isLeaving(const Scene* scene) const {
    return scene && transition_.active && scene == running_.get();
}

void Director::finishTransition() {
    auto in = std::exchange(transition_.in, nullptr);
    transition_.active = false;
    auto out = std::exchange(running_, in);
    if (out) {
        if (out->isRunning()) out->onExit();
        out->cleanupTree();
        keepUntilEndOfStep(std::move(out));
    }
    if (in) in->onEnterTransitionDidFinish();
}

void Director::backKey() { backPending_ = true; }

void Director::step(float dt) {
    if (dt < 0) dt = 0;
    time_ += dt;
    ++frames_;
    if (pending_) applyPending();

    // During a fade no scene takes touches, as on the device.
    if (!transition_.active && running_) {
        touch_.dispatchQueued(running_.get());
        if (backPending_) {
            auto scene = running_;
            guarded("back key", [&] { scene->onBackKey(); });
        }
    } else {
        touch_.dispatchQueued(nullptr);
    }
    backPending_ = false;

    scheduler_.updateTimers(dt);
    scheduler_.updateNodes(dt);
    actions_.update(dt);
    for (int phase = 0; phase <= static_cast<int>(Phase::Physics); ++phase) runHooks(static_cast<Phase>(phase), dt);

    if (transition_.active) {
        transition_.elapsed += dt;
        if (transition_.elapsed >= transition_.fade.seconds / 2) transition_.swapped = true;
        if (transition_.elapsed >= transition_.fade.seconds) finishTransition();
    }
    runHooks(Phase::AfterStep, dt);
    graveyard_.clear();
}

void Director::runHooks(Phase phase, float dt) {
    auto copy = hooks_;
    for (auto& h : copy) {
        if (h.phase != phase) continue;
        bool stillThere = std::any_of(hooks_.begin(), hooks_.end(), [&](const Hook& x) { return x.id == h.id; });
        if (stillThere) guarded("engine phase", [&] { h.fn(dt); });
    }
}

Director::HookId Director::addPhaseHook(Phase phase, std::function<void(float)> fn) {
    HookId id = nextHook_++;
    hooks_.push_back({id, phase, std::move(fn)});
    return id;
}

void Director::removePhaseHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Director::keepUntilEndOfStep(std::shared_ptr<Node> n) {
    if (n) graveyard_.push_back(std::move(n));
}

float Director::fadeAlpha() const {
    if (!transition_.active || transition_.fade.seconds <= 0) return 0;
    float half = transition_.fade.seconds / 2;
    float t = static_cast<float>(transition_.elapsed);
    return t < half ? t / half : std::max(0.0f, 1.0f - (t - half) / half);
}

void Director::render(Renderer& r) {
    Scene* shown = (transition_.active && transition_.swapped) ? transition_.in.get() : running_.get();
    if (shown) shown->visit(r, Affine{}, 255);
    float a = fadeAlpha();
    if (a > 0) {
        Color3B c = transition_.fade.color;
        r.fillRect(Affine{}, visible_, {c.r, c.g, c.b, static_cast<uint8_t>(a * 255)});
    }
}

}  // namespace eng
