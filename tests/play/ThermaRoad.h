#pragma once
// The hot spring's road as a child plays it, for the playthrough tests and the benchmark:
// from "select" through the intro and the arrival, one bath item dragged into the pool, and
// on through the stages that follow. It drives the director's touch queue and simulated time
// only, and records where it got stuck.
//
//   thermaplay::Road road;
//   EXPECT_TRUE(road.fromSelect() && road.arrive() && road.bathItem(1)) << road.failure;
//
// No test framework here: a step that cannot be done sets `failure` and the road stops.
#include <functional>
#include <memory>
#include <string>

#include "app/therma/layer/MainLayer.h"
#include "app/therma/node/Item.h"
#include "app/therma/node/Mom.h"
#include "app/therma/node/Pobo.h"
#include "app/therma/node/UI.h"
#include "engine/Director.h"
#include "framework/D.h"
#include "host/Game.h"
#include "host/Settings.h"

namespace thermaplay {

class Road {
public:
    using Vec2 = eng::Vec2;
    static constexpr float kFrame = 1.0f / 60;

    std::string failure;   // empty while the road goes on
    double simulated = 0;  // seconds stepped
    bool introShown = false;

    // "select", the hot spring's button, the scene shown.
    bool fromSelect() {
        host::game().startup();
        step();
        auto* button = find([](eng::Node* n) { return n->getName() == "therma"; });
        if (!check(button, "no hot spring button on select")) return false;
        tap(center(button));
        if (!wait([] { return main() != nullptr; }, 2, "the hot spring scene")) return false;
        introShown = find([](eng::Node* n) { return n->getClassName() == "Cartoon"; }) != nullptr;
        return true;
    }

    // The intro, the arrival and the pan's wait; at start stage 1 the bar has slid in.
    bool arrive() {
        if (!wait([] { return main()->_moverOver; }, 30, "the end of the pan's wait")) return false;
        if (main()->_stage != 1) return true;
        return wait([] { return bar() && !main()->_uiLock; }, 2, "the bath item bar");
    }

    // Drags bath item `id` (1 petals, 2 herbs, 3 milk) from the bar into the pool; done when
    // the towel popup is asked for.
    bool bathItem(int id) {
        therma::Item* item = barItem(id);
        if (!check(item, "no bath item " + std::to_string(id))) return false;
        const float X = host::settings().X_OFFSET;
        drag(center(item), {480 + X, 200}, 12);
        const int before = main()->_towelFrameCount;
        return wait([&] { return main()->_towelFrameCount > before; }, 8, "the towels after the bath item");
    }

    // ---- time and touch -----------------------------------------------------------------------
    void step() {
        eng::Director::get().step(kFrame);
        simulated += kFrame;
    }
    void advance(float seconds) {
        for (int f = 0; f < static_cast<int>(seconds / kFrame + 0.5f); ++f) step();
    }
    static void down(int id, Vec2 p) { eng::Director::get().touch().queue({id, eng::TouchPhase::Began, p}); }
    static void move(int id, Vec2 p) { eng::Director::get().touch().queue({id, eng::TouchPhase::Moved, p}); }
    static void up(int id, Vec2 p) { eng::Director::get().touch().queue({id, eng::TouchPhase::Ended, p}); }
    void tap(Vec2 p) {
        down(0, p);
        step();
        up(0, p);
        step();
    }
    void drag(Vec2 from, Vec2 to, int steps) {
        down(0, from);
        step();
        for (int i = 1; i <= steps; ++i) {
            move(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            step();
        }
        up(0, to);
        step();
    }

    // ---- the tree ----------------------------------------------------------------------------
    [[nodiscard]] static std::string running() {
        auto* s = eng::Director::get().getRunningScene();
        return s ? s->getName() : "";
    }
    [[nodiscard]] static therma::Main* main() {
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "therma" ? s->getMainLayer<therma::Main>() : nullptr;
    }
    [[nodiscard]] static therma::UI* bar() { return main() ? therma::live(main()->_ui) : nullptr; }
    [[nodiscard]] static therma::Item* barItem(int id) {
        therma::UI* ui = bar();
        if (!ui) return nullptr;
        for (auto& w : *ui->_items)
            if (therma::Item* item = therma::live(w); item && item->_id == id) return item;
        return nullptr;
    }
    [[nodiscard]] static Vec2 center(const eng::Node* n) {
        if (!n) return {};
        const eng::Rect r = n->getWorldBoundingBox();
        return {r.midX(), r.midY()};
    }
    [[nodiscard]] static eng::Node* find(const std::function<bool(eng::Node*)>& match) {
        eng::Node* found = nullptr;
        std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
            if (found) return;
            if (match(n)) found = n;
            for (auto& c : n->getChildren()) walk(c.get());
        };
        if (auto* root = eng::Director::get().getRunningScene()) walk(root);
        return found;
    }

protected:
    bool check(bool ok, const std::string& what) {
        if (!ok && failure.empty()) failure = what;
        return ok;
    }
    template <class P>
    bool check(P* p, const std::string& what) {
        return check(p != nullptr, what);
    }
    template <class F>
    bool wait(F done, float seconds, const std::string& what) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && !done(); ++f) step();
        return check(static_cast<bool>(done()), "waited in vain for " + what);
    }
};

}  // namespace thermaplay
