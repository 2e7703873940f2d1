/*
 * Offers two ways through the same two scenes. make() and feed() run the whole sequence, where a
 * step waits until the scene is ready, touches it and then waits for the game's own sign that the
 * touch took. tryStep() looks at the running scene and its stage and takes a single step, so it
 * can carry on from a state it did not bring about. Both use the lookups at the end, which search
 * the running scene anew on each call, so no node is kept in a member from one step to the next.
 */
#pragma once
// The second half of the pumpkin dish as a child plays it, for the tests, the playthrough and
// the benchmark: "pumpkinmake" (three ingredients, the egg, 6 s of whisking, four crusts, the
// pour and the sprinkles) and "pumpkinoven" (four slices) until the hand-back to "select".
// It drives the director's touch queue and simulated time only, and records where it got stuck.
//
//   bakeroad::BakeRoad road;
//   host::game().enterScene("pumpkinmake");
//   road.make(true) && road.feed();
//   EXPECT_EQ(road.failure, "");
//
// No test framework here: a step that cannot be done sets `failure` and the road stops.
#include <functional>
#include <memory>
#include <string>

#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Agitator.h"
#include "app/pumpkinmake/node/Batching.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "app/pumpkinmake/node/Condiments.h"
#include "app/pumpkinmake/node/Egg.h"
#include "app/pumpkinmake/node/Icing.h"
#include "app/pumpkinmake/node/Mould.h"
#include "app/pumpkinmake/node/Skin.h"
#include "app/pumpkinmake/node/UI.h"
#include "app/pumpkinoven/layer/MainLayer.h"
#include "app/pumpkinoven/node/Cookie.h"
#include "app/pumpkinoven/node/Pobo.h"
#include "engine/Director.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "tests/play/RoadBase.h"

namespace bakeroad {

class BakeRoad : public roadkit::RoadBase {
public:
    // "pumpkinmake" from its start to the entry of "pumpkinoven": one held pour, or four drags.
    bool make(bool oneHeldPour) {
        // The && chain keeps the scene's order and ends at the first step that fails, leaving its
        // `failure` as the reason. The whisk gets 6.5 s, half a second more than the 6 s it needs.
        return ingredients() && egg() && whisk(6.5f) && crusts() && (oneHeldPour ? pourHeld() : pourByDrags()) &&
               sprinkles() && wait([] { return running() == "pumpkinoven"; }, 4, "the oven scene");
    }

    bool ingredients() {
        auto staging = stage("ingredients");
        // kitchen() is tested first because it is null until the scene is the running one.
        if (!wait([] { return kitchen() && kitchen()->stage() == pumpkinmake::Stage::Ingredients; }, 4, "the plate"))
            return false;
        advance(0.6f);
        for (const char* name : {"milk", "flour", "sugar"}) {
            auto* item = ingredient(name);
            if (!check(item, std::string("no ") + name)) return false;
            // The plate locks between ingredients, so its release is awaited before each touch.
            if (!wait([] { return !kitchen()->ingredients().isPlateLock(); }, 5, std::string("the plate for ") + name)) return false;
            const Vec2 zone = bowlZone();
            aim(item, name);
            aim(bowl(), "bowl");
            // The item with id 3 needs the finger to rest on it before it moves, so the touch is
            // played by hand here and not with drag().
            if (item->_id == 3) {
                down(0, center(item));
                advance(0.5f);  // the scoop
                for (int i = 1; i <= 6; ++i) {
                    // The item's centre is read again at each move, so the fraction applies to the
                    // distance still left. From 0 to a zone at 60, the first move goes to 10; if
                    // the item follows, the second goes to 10 + 50 * 2/6, about 27. At i = 6 the
                    // factor is 1, so the last move lands on the zone wherever the item is.
                    move(0, center(item) + (zone - center(item)) * (static_cast<float>(i) / 6));
                    step();
                }
                up(0, zone);
                step();
            } else {
                drag(center(item), zone, 8);
            }
            // The item counts as poured once it is locked. If that does not happen within 5 s, the
            // road stops here.
            if (!wait([=] { return item->_isLock; }, 5, std::string("the pour of ") + name)) return false;
        }
        return true;
    }

    bool egg() {
        auto staging = stage("egg");
        // The egg has to be exactly at its `_iniP`, so one that is still on its way there is not
        // picked up early.
        if (!wait([] { auto* e = theEgg(); return e && e->p() == e->_iniP && !e->isLock; }, 4, "the egg"))
            return false;
        aim(theEgg(), "egg");
        aim(bowl(), "bowl");
        drag(center(theEgg()), bowlZone(), 8);
        // Success is read from the kitchen's stage and not from the egg, so nothing here depends
        // on the egg node after the drop.
        return wait([] { return kitchen()->stage() == pumpkinmake::Stage::Whisk; }, 4, "the whisk stage");
    }

    bool whisk(float hold) {
        auto staging = stage("whisk");
        if (!wait([] { auto* a = agitator(); return a && !a->_isLock; }, 3, "the whisk")) return false;
        auto* a = agitator();
        aim(a, "whisk");
        // Fixed once, so the strokes swing about one point even when the whisk follows the finger.
        const Vec2 at = center(a);
        down(0, at);
        step();
        // Sixty steps count as a second: a hold of 6.5 gives at most 390 turns, and the loop ends
        // sooner once the whisk is finished.
        for (int f = 0; f < static_cast<int>(hold * 60) && !a->_finish; ++f) {
            // Ten frames to the right of the start and ten to the left, so the finger jumps 80
            // points at every tenth frame.
            move(0, at + Vec2{f % 20 < 10 ? 40.0f : -40.0f, 0});
            step();
        }
        up(0, at);
        step();
        return check(a->_finish, "the whisk did not finish");
    }

    bool crusts() {
        auto staging = stage("crusts");
        if (!wait([] { return kitchen()->stage() == pumpkinmake::Stage::Crusts && freeSkin() != nullptr; }, 5, "the crusts"))
            return false;
        for (int k = 0; k < 4; ++k) {
            if (!wait([] { return freeSkin() != nullptr; }, 3, "crust " + std::to_string(k + 1))) return false;
            auto* skin = freeSkin();
            // Crust and cup are matched by id, so the order in which freeSkin() finds the crusts
            // does not matter.
            const Vec2 outline = cupOutline(skin->_id);
            aim(skin, "crust " + std::to_string(k + 1));
            aim(mould()->cup(skin->_id)->_guideline.get(), "cup outline " + std::to_string(skin->_id));
            drag(center(skin), outline, 8);
            // Gives the dropped crust time to settle and lock. freeSkin() returns the first
            // unlocked one, so asking too soon could yield the same crust again.
            advance(0.3f);
        }
        // pourHeld() uses the bowl at once without waiting for it, so the unlocked bowl is made
        // sure of here along with the stage.
        return wait([] { return kitchen()->stage() == pumpkinmake::Stage::Pour && bowl() && !bowl()->_bowlLock; }, 3,
                    "the pour stage");
    }

    // One drag held over the mould fills all four cups.
    bool pourHeld() {
        auto staging = stage("pour");
        auto* b = bowl();
        aim(b, "bowl");
        aim(mould(), "mould");
        // Both points are taken before the touch begins. The finger then stays at the mould
        // however the bowl moves while it pours.
        const Vec2 from = center(b), to = mouldCentre();
        down(0, from);
        step();
        // At most 720 steps, 12 s of play. The loop also ends when the kitchen has no bowl any
        // more.
        for (int f = 0; f < 12 * 60 && kitchen()->bowl(); ++f) {
            // The finger trembles by one point to each side, so every frame carries a real move
            // and not a repeated position.
            move(0, to + Vec2{f % 2 ? 1.0f : -1.0f, 0});
            step();
            if (mould() && mould()->_fullnodes.empty() && bowl() && bowl()->_isout) break;
        }
        up(0, to);
        step();
        // Running out of steps above is not a failure in itself; reaching the sprinkle stage
        // decides.
        return wait([] { return kitchen()->stage() == pumpkinmake::Stage::Sprinkles; }, 3, "the sprinkle stage");
    }

    // Four drags, each lifted during its pour.
    bool pourByDrags() {
        auto staging = stage("pour");
        for (int k = 0; k < 4; ++k) {
            // Both locks have to be off, as the bowl may still be pouring or returning from the
            // drag before.
            if (!wait([] { auto* b = bowl(); return b && !b->_bowlLock && !b->_touchLock; }, 4,
                      "the bowl at home " + std::to_string(k + 1)))
                return false;
            aim(bowl(), "bowl");
            aim(mould(), "mould");
            drag(center(bowl()), mouldCentre(), 8);
        }
        // The last drag is lifted while its pour goes on, so this wait is longer than the one
        // after the held pour.
        return wait([] { return kitchen()->stage() == pumpkinmake::Stage::Sprinkles; }, 6, "the sprinkle stage");
    }

    // Holds bottles over the cups until the last sprinkle sends a bottle out.
    bool sprinkles() {
        auto staging = stage("sprinkles");
        // The panel slides in from the right: a child waits until it stands.
        if (!wait([] { auto* ui = panel(); return ui && ui->px() < dv::V::w() && ui->numberOfRunningActions() == 0; }, 3,
                  "the panel"))
            return false;
        // Six rounds at most, going through the bottles twice in the order 1, 2, 3, 1, 2, 3. The
        // panel has to hold at least three items.
        for (int round = 0; round < 6 && !kitchen()->sprinkles().icingOut(); ++round) {
            auto* bottle = live(panel()->_items->at(static_cast<size_t>(round % 3)));
            if (!check(bottle, "a bottle")) return false;
            const Vec2 start = center(bottle);
            aim(bottle, "sprinkle bottle " + std::to_string(round % 3 + 1));
            aim(mould(), "mould");
            down(0, start);
            step();
            for (int id = 1; id <= 4 && !kitchen()->sprinkles().icingOut(); ++id) {
                // Up to 40 moves of two steps each, 80 steps or about 1.3 s over one cup in a
                // round, unless the bottle goes out first.
                for (int f = 0; f < 40 && !bottle->_isout; ++f) {
                    // The finger puts the nozzle a fall's length above the cup.
                    const Vec2 nozzle = bottle->_node->worldpoint();
                    const Vec2 target = cupCentre(id) + Vec2{0, pumpkinmake::Icing::kDrop};
                    // Shifts the bottle's own position by what the nozzle still lacks. With the
                    // bottle at (300, 200), the nozzle at (280, 240) and the target at (100, 300),
                    // the shift is (-180, 60) and the finger goes to (120, 260), plus 4 points to
                    // one side or the other in turn.
                    const Vec2 finger = bottle->p() + (target - nozzle) + Vec2{f % 2 ? 4.0f : -4.0f, 0};
                    move(0, finger);
                    step();
                    step();
                    // Checked after the move, so a cup that already has 26 from an earlier round
                    // costs one move before the bottle goes on to the next.
                    if (mould()->cup(id)->_icingNum >= 26) break;
                }
            }
            up(0, start);
            advance(0.5f);
        }
        return check(kitchen()->sprinkles().icingOut(), "the sprinkles did not finish");
    }

    // "pumpkinoven" from its start to the hand-back.
    bool feed() {
        auto staging = stage("feed");
        if (!wait([] { return oven() && !oven()->_cookiesLock; }, 14, "the slices")) return false;
        for (int k = 0; k < 4; ++k) {
            if (!wait([] { return freeCookie() != nullptr; }, 4, "slice " + std::to_string(k + 1))) return false;
            auto* c = freeCookie();
            aim(c, "slice " + std::to_string(k + 1));
            drag(center(c), mouth(), 10);
            // Waits for this clip before the next slice is offered. After the fourth slice the
            // scene may already be on its way out, so oven() is tested for null and a miss does
            // not end the road there; the wait for "select" decides.
            if (!wait([] { auto* o = oven(); return o && o->_pobo.lock() &&
                                                  o->_pobo.lock()->currentClip() == "fpb_zz2"; },
                      4, "the open mouth " + std::to_string(k + 1)))
                if (k < 3) return false;
        }
        return wait([] { return running() == "select"; }, 16, "the hand-back to select");
    }

    // ---- taking over ---------------------------------------------------------------------------
    // One step of "pumpkinmake" or "pumpkinoven" from where the play is (after the road or a
    // child's own touches); false when nothing is ready to take (no frame stepped).
    bool tryStep() {
        // One scene runs at a time, so at most one of the two lookups gives a layer. Returning
        // false without stepping leaves it to the caller to let time pass.
        if (pumpkinmake::Main* k = kitchen()) return makeStep(k);
        if (pumpkinoven::Main* o = oven()) {
            if (o->_cookiesLock) return false;
            pumpkinoven::Cookie* c = freeCookie();
            if (!c) return false;
            drag(center(c), mouth(), 10);
            // A fixed pause in place of feed()'s wait for the mouth; if the next slice is not
            // ready after it, the next call returns false.
            advance(0.5f);
            return true;
        }
        return false;
    }
    bool makeStep(pumpkinmake::Main* k) {
        using pumpkinmake::Stage;
        switch (k->stage()) {
            case Stage::Ingredients: {
                // Asks once for what ingredients() waits for. The same holds for the other stages:
                // when something is not ready, the answer is false and the caller tries again
                // later.
                if (k->ingredients().isPlateLock() || !bowl()) return false;
                for (auto& w : k->ingredients().batchings()) {
                    auto* item = live(w);
                    // Takes the first item still free in the kitchen's own order, so ingredients
                    // already poured by a child are passed over.
                    if (!item || item->_isLock) continue;
                    const Vec2 zone = bowlZone();
                    if (item->_id == 3) {
                        down(0, center(item));
                        advance(0.5f);  // the scoop
                        for (int i = 1; i <= 6; ++i) {
                            move(0, center(item) + (zone - center(item)) * (static_cast<float>(i) / 6));
                            step();
                        }
                        up(0, zone);
                        step();
                    } else {
                        drag(center(item), zone, 8);
                    }
                    // One ingredient a call, since the plate has to come free again before the
                    // next.
                    return true;
                }
                return false;
            }
            case Stage::Egg: {
                auto* e = theEgg();
                if (!e || e->isLock || e->p() != e->_iniP || !bowl()) return false;
                drag(center(e), bowlZone(), 8);
                return true;
            }
            case Stage::Whisk: {
                auto* a = agitator();
                // With these checks passed, the wait at the start of whisk() is met at once.
                if (!a || a->_isLock || a->_finish) return false;
                whisk(6.5f);
                failure.clear();  // an unfinished whisk goes on at the next turn
                return true;
            }
            case Stage::Crusts: {
                auto* skin = freeSkin();
                if (!skin || !mould()) return false;
                drag(center(skin), cupOutline(skin->_id), 8);
                advance(0.3f);
                return true;
            }
            case Stage::Pour: {
                auto* b = bowl();
                // pourHeld() uses the bowl and the mould without testing them, so both have to be
                // there. Its result is not passed on: a miss stays in `failure` and the call still
                // counts as a step taken.
                if (!b || b->_bowlLock || b->_touchLock || !mould()) return false;
                pourHeld();
                return true;
            }
            case Stage::Sprinkles: {
                if (k->sprinkles().icingOut() || !panel() || !mould()) return false;
                sprinkles();
                return true;
            }
            default: return false;
        }
    }

    // ---- the tree ----------------------------------------------------------------------------
    [[nodiscard]] static pumpkinmake::Main* kitchen() {
        // The name is compared before the main layer is asked for as this type, because another
        // scene's main layer is of a different class.
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "pumpkinmake" ? s->getMainLayer<pumpkinmake::Main>() : nullptr;
    }
    [[nodiscard]] static pumpkinoven::Main* oven() {
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "pumpkinoven" ? s->getMainLayer<pumpkinoven::Main>() : nullptr;
    }
    // This lookup and the ones below give null when the scene is not running, so the waits can
    // poll them during a change of scene.
    [[nodiscard]] static pumpkinmake::Bowl* bowl() { return kitchen() ? kitchen()->bowl() : nullptr; }
    [[nodiscard]] static pumpkinmake::Egg* theEgg() { return kitchen() ? kitchen()->whisk().egg() : nullptr; }
    [[nodiscard]] static pumpkinmake::Agitator* agitator() { return kitchen() ? kitchen()->whisk().agitator() : nullptr; }
    [[nodiscard]] static pumpkinmake::Mould* mould() { return kitchen() ? kitchen()->filling().mould() : nullptr; }
    [[nodiscard]] static pumpkinmake::UI* panel() { return kitchen() ? kitchen()->sprinkles().ui() : nullptr; }
    [[nodiscard]] static pumpkinmake::Batching* ingredient(const std::string& name) {
        if (!kitchen()) return nullptr;
        for (auto& w : kitchen()->ingredients().batchings())
            if (auto* b = live(w); b && b->_bname == name) return b;
        return nullptr;
    }
    [[nodiscard]] static pumpkinmake::Skin* freeSkin() {
        if (!kitchen()) return nullptr;
        for (auto& w : kitchen()->filling().skins())
            if (auto* s = live(w); s && !s->_isLock) return s;
        return nullptr;
    }
    [[nodiscard]] static pumpkinoven::Cookie* freeCookie() {
        if (!oven()) return nullptr;
        // Both marks are needed: a slice that has been detected at the mouth must not be offered
        // again even if it is not locked.
        for (auto& c : oven()->_cookies)
            if (auto* s = live(c); s && !s->_isLock && !s->_haddetect) return s;
        return nullptr;
    }
    // These points are not guarded like the lookups above: the caller has to know that the bowl,
    // the mould with that cup, or the oven and its mask are there.
    [[nodiscard]] static Vec2 bowlZone() { return bowl()->_mask->worldpoint(); }
    [[nodiscard]] static Vec2 mouldCentre() { return mould()->worldpoint(); }
    [[nodiscard]] static Vec2 cupOutline(int id) { return mould()->cup(id)->_guideline->worldpoint(); }
    [[nodiscard]] static Vec2 cupCentre(int id) { return mould()->cup(id)->worldpoint(); }
    [[nodiscard]] static Vec2 mouth() { return oven()->_detectmask.lock()->worldpoint(); }
};

}  // namespace bakeroad
