#pragma once
// The making scene for the stage tests: entered through the game object, with the main layer
// at hand and the view node's points on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/layer/PhysicsLayer.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Knife.h"
#include "app/warmsoupmake/node/Plate.h"
#include "app/warmsoupmake/node/Ui.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "framework/D.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace soupkit {

class Fixture : public kit::Fixture {
protected:
    // A window 1024 x 1024: the design's 768 rows sit 128 above the bottom edge.
    static void tallWindow() {
        host::fitWindow(host::settings(), 1024, 1024);
        host::apply(host::settings());
    }

    // Enters the making scene (a quick start when given) and lets it settle for `settle` s.
    void enter(std::optional<int> quickIndex = std::nullopt, float settle = 1) {
        host::game().enterScene("warmsoupmake", {.quickIndex = quickIndex});
        step();
        main = dv::D::getRunningDvScene() ? dv::D::getRunningDvScene()->getMainLayer<warmsoupmake::Main>() : nullptr;
        ASSERT_TRUE(main);
        advance(settle);
    }

    // The node behind one of the main layer's handles, or null when it is gone.
    template <class T>
    [[nodiscard]] static T* live(const std::weak_ptr<T>& w) {
        auto p = w.lock();
        return p && !p->isDestroyed() ? p.get() : nullptr;
    }
    [[nodiscard]] warmsoupmake::Plate* plate() const { return live(main->_plate); }
    [[nodiscard]] warmsoupmake::Ui* ui() const { return live(main->_ui); }

    // A point of the view node on the screen.
    [[nodiscard]] eng::Vec2 onScreen(eng::Vec2 view) const { return main->_viewNode->convertToWorldSpace(view); }
    // A point in a node's own frame on the screen.
    [[nodiscard]] static eng::Vec2 onScreen(const eng::Node* n, eng::Vec2 local) { return n->convertToWorldSpace(local); }

    // Sound clips started from now on, by the frame they started in.
    void watchSounds() {
        eng::Mixer::get().clearHistory();
        heard_.clear();
        seen_ = 0;
        frame_ = 0;
    }
    void stepHearing() {
        step();
        const auto& h = eng::Mixer::get().history();
        for (size_t i = seen_; i < h.size(); ++i) heard_.push_back({frame_, h[i]});
        seen_ = h.size();
        ++frame_;
    }
    struct Heard {
        int frame;
        std::string clip;
    };
    [[nodiscard]] std::vector<std::string> heardClips() const {
        std::vector<std::string> out;
        for (const auto& h : heard_) out.push_back(h.clip);
        return out;
    }
    [[nodiscard]] int heardCount(const std::string& clip) const {
        int n = 0;
        for (const auto& c : eng::Mixer::get().history()) n += c == clip;
        return n;
    }

    // With the peeler waiting on its strip: one stroke along each of the six strips.
    void peelBothSides();

    warmsoupmake::Main* main = nullptr;
    std::vector<Heard> heard_;
    size_t seen_ = 0;
    int frame_ = 0;
};

inline void Fixture::peelBothSides() {
    for (int strip = 0; strip < 6; ++strip) {
        auto* knife = live(main->_knife);
        ASSERT_TRUE(knife);
        ASSERT_FALSE(knife->_lock);
        drag(center(knife), center(knife) + eng::Vec2{200, 0}, 40);
        advance(strip == 2 ? 2.2f : 1.2f);  // after the third strip the peeler leaves and the potato flips
    }
    advance(0.6f);
}

}  // namespace soupkit
