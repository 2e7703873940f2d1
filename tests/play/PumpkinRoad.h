#pragma once
// The pumpkin dish's road through "pumpkinhandle" and "pumpkincook" as a child plays it, for
// the playthrough tests and the benchmark. It drives the director's touch queue and simulated
// time only, and records where it got stuck. Run it inside a kit::Fixture (or any set-up that
// has run app::gameInit):
//
//   pumpkinroad::Road road;
//   ASSERT_TRUE(road.enterFromSelect()) << road.failure;   // taps "pumpkinhandle" on "select"
//   ASSERT_TRUE(road.handle()) << road.failure;            // until "pumpkincook" is entered
//   ASSERT_TRUE(road.cook({.relight = true})) << road.failure;  // until "pumpkinmake" is entered
//
// handle() starts from a running "pumpkinhandle" (intro and all) and ends when the game has
// entered "pumpkincook"; cook() starts from a running "pumpkincook" and ends when the game
// has entered "pumpkinmake" (which must be registered). No test framework here: a step that
// cannot be done sets `failure` and the road stops.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/layer/CutFruitLayer.h"
#include "app/common/layer/PhysicsLayer.h"
#include "app/pumpkincook/layer/MainLayer.h"
#include "app/pumpkincook/node/Plate.h"
#include "app/pumpkincook/node/Stove.h"
#include "app/pumpkinhandle/layer/MainLayer.h"
#include "app/pumpkinhandle/node/Cutfruit.h"
#include "app/pumpkinhandle/node/Pumpkin.h"
#include "app/pumpkinhandle/node/Spoon.h"
#include "engine/Director.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonSprite.h"
#include "framework/D.h"
#include "host/Game.h"
#include "tests/play/PumpkinBakeRoad.h"
#include "tests/play/CutStroke.h"
#include "tests/play/RoadBase.h"

namespace pumpkinroad {

struct CookOptions {
    // Put the fire out once (after about 2.5 s of burning) and light it again.
    bool relight = false;
};

class Road : public roadkit::RoadBase {
public:
    // What the road saw on its way.
    int splits = 0;            // successful splits of the cutting
    size_t piecesInPile = 0;   // pieces gathered into the pile
    bool putOut = false;       // cook() put the fire out once

private:
    bakeroad::BakeRoad bake_;  // the second half's steps for takeOver()

public:

    // From "select" (started here) into "pumpkinhandle".
    bool enterFromSelect() {
        auto staging = stage("select");
        if (!tapOnSelect("pumpkinhandle", "pumpkin button")) return false;
        return wait([] { return running() == "pumpkinhandle"; }, 2, "the pumpkin opening scene");
    }

    // ---- "pumpkinhandle" ----------------------------------------------------------------------
    bool handle() {
        return slash() && scoop() && cut() && pile() &&
               wait([] { auto* e = host::game().lastEntry(); return e && e->name == "pumpkincook"; }, 4,
                    "the hand-over to pumpkincook");
    }

    bool slash() {
        auto staging = stage("slash");
        if (!wait([] { return opener() && opener()->_starplay; }, 30, "the intro's hand-over")) return false;
        auto* pumpkin = live(opener()->_pumpkin);
        if (!check(pumpkin, "no pumpkin")) return false;
        const Vec2 c = center(pumpkin);
        aim(pumpkin, "pumpkin");
        drag(c - Vec2{60, 40}, c + Vec2{60, -40}, 12);
        return wait([] { return opener()->stage() == pumpkinhandle::Stage::Spoon; }, 3, "the spoon");
    }

    bool scoop() {
        auto staging = stage("scoop");
        if (!wait([] { auto* s = live(opener()->_spoon); return s && !s->_isLock; }, 3, "the spoon free")) return false;
        auto* spoon = live(opener()->_spoon);
        auto* pumpkin = live(opener()->_pumpkin);
        if (!check(pumpkin, "no pumpkin to scoop")) return false;
        // The grip follows the finger: bring the tip to the middle of the pumpkin.
        const Vec2 grip = spoon->getParent()->convertToWorldSpace(spoon->getPosition());
        const Vec2 to = center(pumpkin) + (grip - spoon->tipPoint());
        aim(spoon, "spoon");
        aim(pumpkin, "pumpkin");
        drag(center(spoon), to, 12);
        return wait([] { return opener()->stage() == pumpkinhandle::Stage::Cutting; }, 6, "the cutting");
    }

    bool cut() {
        auto staging = stage("cut");
        if (!wait([] { auto c = opener()->_cutFruitLayer.lock(); return c && c->isCutting(); }, 3, "the cutting kit"))
            return false;
        for (int n = 0; n < 12 && opener()->stage() == pumpkinhandle::Stage::Cutting; ++n) {
            const size_t before = pieceCount();
            if (!strokeWidest()) return false;
            splits += static_cast<int>(pieceCount() > before ? pieceCount() - before : 0);
            advance(0.3f);
        }
        return check(opener()->stage() != pumpkinhandle::Stage::Cutting, "the cutting did not complete");
    }

    bool pile() {
        auto staging = stage("pile");
        if (!wait([] { return opener()->stage() == pumpkinhandle::Stage::Pile; }, 3, "the pile")) return false;
        auto* pile = findOf<pumpkinhandle::Pile>();
        if (!check(pile, "no pile")) return false;
        piecesInPile = pile->getChildren().size();
        aim(pile, "pile");
        drag(center(pile), center(pile) + Vec2{-150, -20}, 10);
        return true;
    }

    // ---- "pumpkincook" ------------------------------------------------------------------------
    bool cook(CookOptions options = {}) {
        auto staging = stage("cook");
        if (!wait([] { return cooker() && cooker()->_plate.lock() && !cooker()->_plate.lock()->_isLock; }, 3,
                  "the plate free"))
            return false;
        auto* plate = live(cooker()->_plate);
        auto* zone = live(cooker()->_mask);
        if (!check(zone, "no drop zone")) return false;
        aim(plate, "plate");
        aim(zone, "pot");
        drag(center(plate), center(zone), 10);
        if (!wait([] { return cooker()->stage() == pumpkincook::Stage::Ready; }, 3, "the lid on the pot")) return false;
        if (!pressSwitch()) return false;
        if (options.relight) {
            advance(2.5f);
            if (!pressSwitch()) return false;
            if (!check(cooker()->stage() == pumpkincook::Stage::Paused, "the fire did not go out")) return false;
            putOut = true;
            advance(1.5f);
            if (!pressSwitch()) return false;
        }
        if (!wait([] { return cooker()->isBarInHot(); }, 8, "the bar over 73 per cent")) return false;
        advance(0.2f);
        if (!pressSwitch()) return false;
        return wait([] {
            auto* e = host::game().lastEntry();
            return e && e->name == "pumpkinmake";
        }, 6, "the hand-over to pumpkinmake");
    }

    // Presses the stove's switch once it takes a press.
    bool pressSwitch() {
        if (!wait([] { return cooker() && (!cooker()->stoveLocked() || cooker()->isBarInHot()); }, 3, "the switch free"))
            return false;
        auto* stove = live(cooker()->_stove);
        if (!check(stove && stove->_button, "no switch")) return false;
        aim(stove->_button.get(), "stove switch");
        tap(center(stove->_button.get()));
        return true;
    }

    // ---- taking over ----------------------------------------------------------------------------
    // From any moment of the pumpkin dish (after the road or a child's own touches) through the
    // four scenes to the hand-back: each turn looks at the running scene and its stage and
    // takes the next step that is ready, else waits a frame. False (and `failure` naming the
    // scene and stage) when the hand-back has not come within `limitSeconds`.
    bool enterActivity() { return enterFromSelect(); }
    bool takeOver(float limitSeconds) { return takeOverBy(limitSeconds, *this); }
    // The next step from the running scene and stage (true), or one frame when none is ready
    // (false). A step that did not take leaves its miss in `failure` and is tried again.
    bool nextStep() { return nextStepBy(*this); }
    [[nodiscard]] static bool handedBack() { return handedBackTo("select", 8); }
    [[nodiscard]] static std::string where() {
        if (auto* m = opener()) return "pumpkinhandle stage " + std::to_string(int(m->stage()));
        if (auto* m = cooker()) return "pumpkincook stage " + std::to_string(int(m->stage()));
        if (auto* m = bakeroad::BakeRoad::kitchen()) return "pumpkinmake stage " + std::to_string(int(m->stage()));
        if (auto* m = bakeroad::BakeRoad::oven()) return "pumpkinoven stage " + std::to_string(int(m->stage()));
        return "scene \"" + running() + "\"";
    }
    // One step from where the play is; false when nothing is ready to take (no frame stepped).
    bool tryStep() {
        if (pumpkinhandle::Main* m = opener()) return handleStep(m);
        if (pumpkincook::Main* m = cooker()) return cookStep(m);
        // The kitchen and the oven are the second half's road; its frames count here too.
        const double before = bake_.simulated;
        const bool took = bake_.tryStep();
        simulated += bake_.simulated - before;
        if (!bake_.failure.empty() && failure.empty()) failure = bake_.failure;
        bake_.failure.clear();
        return took;
    }

    bool handleStep(pumpkinhandle::Main* m) {
        using pumpkinhandle::Stage;
        switch (m->stage()) {
            case Stage::Slashing: {
                auto* pumpkin = live(m->_pumpkin);
                if (!m->_starplay || !pumpkin || pumpkin->_isbroken) return false;
                const Vec2 c = center(pumpkin);
                drag(c - Vec2{60, 40}, c + Vec2{60, -40}, 12);
                advance(0.3f);
                return true;
            }
            case Stage::Spoon: {
                auto* spoon = live(m->_spoon);
                auto* pumpkin = live(m->_pumpkin);
                if (!spoon || !pumpkin || spoon->_isLock || spoon->_hasdig) return false;
                const Vec2 grip = spoon->getParent()->convertToWorldSpace(spoon->getPosition());
                drag(center(spoon), center(pumpkin) + (grip - spoon->tipPoint()), 12);
                return true;
            }
            case Stage::Cutting: {
                auto c = m->_cutFruitLayer.lock();
                if (!c || !c->isCutting()) return false;
                strokeWidest();
                advance(0.3f);
                return true;
            }
            case Stage::Pile: {
                auto* pile = findOf<pumpkinhandle::Pile>();
                if (!pile) return false;
                drag(center(pile), center(pile) + Vec2{-150, -20}, 10);
                advance(1);
                return true;
            }
            default: return false;
        }
    }

    bool cookStep(pumpkincook::Main* m) {
        using pumpkincook::Stage;
        auto* stove = live(m->_stove);
        switch (m->stage()) {
            case Stage::PlateFree: {
                auto* plate = live(m->_plate);
                auto* zone = live(m->_mask);
                if (!plate || !zone || plate->_isLock) return false;
                drag(center(plate), center(zone), 10);
                return true;
            }
            case Stage::Ready:
            case Stage::Paused:
            case Stage::Done:
            case Stage::Lit: {
                // Lit, the switch is pressed once the bar is over its hot mark (the press ends it).
                const bool hot = m->isBarInHot();
                if (m->stage() == Stage::Lit && !hot) return false;
                if (!stove || !stove->_button || (m->stoveLocked() && !hot) || m->_cookingOver) return false;
                tap(center(stove->_button.get()));
                advance(0.2f);
                return true;
            }
            default: return false;
        }
    }

    // ---- the tree -----------------------------------------------------------------------------
    [[nodiscard]] static pumpkinhandle::Main* opener() {
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "pumpkinhandle" ? s->getMainLayer<pumpkinhandle::Main>() : nullptr;
    }
    [[nodiscard]] static pumpkincook::Main* cooker() {
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "pumpkincook" ? s->getMainLayer<pumpkincook::Main>() : nullptr;
    }

    // The pieces of the cutting that still have a body.
    [[nodiscard]] static size_t pieceCount() {
        auto* m = opener();
        auto world = m ? m->_world.lock() : nullptr;
        size_t n = 0;
        if (world)
            for (b2Body* b = world->bodyList(); b; b = b->GetNext())
                if (eng::PhysicsWorld::spriteOf(b)) ++n;
        return n;
    }

    // A vertical stroke through the middle of the widest piece, from above it to below it.
    bool strokeWidest() { return roadkit::strokeWidest(*this, opener()->_world.lock()); }
};

}  // namespace pumpkinroad
