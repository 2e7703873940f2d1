/*
 * Plays the activity through two main-layer lookups, one for the making scene and one for the
 * serving scene, and each gives null while the other scene runs. The scripted path chains the
 * stage methods: each waits for a node to unlock, reads its centre, drags or taps it, then waits
 * for the state that proves the gesture worked. A second path keeps no script: it looks at the
 * running scene, makes one gesture that fits it and returns. Both paths share the gesture helpers
 * for stripping, stirring, pouring, cutting and carrying, so a change to one of those changes
 * both.
 */
#pragma once
// The warm soup's whole road as a child plays it, for the playthrough test and the benchmark:
// from "select" through the intro, the four foods, the four pours, the flavours (closed by
// the tick or by a third flavour), the stirring and the serving, back to "select". It drives
// the director's touch queue and simulated time only, and records where it got stuck.
//
//   soupkit::SoupRoad road;
//   road.play(true);
//   EXPECT_EQ(road.failure, "");
//
// No test framework here: a step that cannot be done sets `failure` and the road stops.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/GUI/ScrollView.h"
#include "app/common/layer/PhysicsLayer.h"
#include "app/warmsoup/layer/MainLayer.h"
#include "app/warmsoup/node/Bowl.h"
#include "app/warmsoup/node/Pot.h"
#include "app/warmsoup/node/Spoon.h"
#include "app/warmsoup/node/Spoonmini.h"
#include "app/warmsoupmake/layer/CutLayer.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Knife.h"
#include "app/warmsoupmake/node/Leaf.h"
#include "app/warmsoupmake/node/Plate.h"
#include "app/warmsoupmake/node/Pot.h"
#include "app/warmsoupmake/node/Spoon.h"
#include "app/warmsoupmake/node/Strippingcorn.h"
#include "app/warmsoupmake/node/Ui.h"
#include "app/warmsoupmake/node/Uiflavour.h"
#include "app/warmsoupmake/node/Uifood.h"
#include "app/warmsoupmake/node/Vegetables.h"
#include "engine/Director.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonSprite.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/play/CutStroke.h"
#include "tests/play/RoadBase.h"

namespace soupkit {

class SoupRoad : public roadkit::RoadBase {
public:
    // What the road saw on its way.
    bool introShown = false;            // the intro layer of the first visit
    // Size of the pot's food list, read once the flavour menu is up; it stays 0 if the road stops
    // earlier or no live pot is found then.
    size_t piecesInPot = 0;             // after the four pours
    // A copy of the kitchen's remaining flavour ids, so it can still be read after the making
    // scene is gone. The tick road uses up two flavours before it is taken, the other road three.
    std::vector<int> flavoursLeft;      // when the flavour stage ended
    bool servingWithoutIntro = false;   // the second visit has no intro layer

    // The whole road; false (with `failure`) where it got stuck.
    bool play(bool byTick) {
        // The order matters, because each stage starts from the scene state the one before it
        // waited for. The first false ends the chain, so no later stage touches a scene that is
        // not ready.
        return toKitchen() && makeFoods() && pourFourFoods() && flavours(byTick) && stirToTheEnd() && serve();
    }

    // From "select" through the intro to the making scene's first menu.
    bool toKitchen() {
        // Held in a named local so that it lives until the method returns; as an unnamed temporary
        // it would be destroyed at once.
        auto staging = stage("intro");
        if (!enterActivity()) return false;
        // Looked for right after the entry, before the wait below lets the intro hand over to the
        // kitchen.
        introShown = find([](eng::Node* n) { return n->getClassName() == "Cartoon"; }) != nullptr;
        if (!wait([] { return kitchen() != nullptr; }, 30, "the intro's hand-over")) return false;
        advance(0.6f);
        return true;
    }

    // The default order peels and cuts the potato (4) before it chooses the meat (3), so it
    // differs from the order of the ids.
    bool makeFoods() { return makeFoods({1, 2, 4, 3}); }
    // The four foods in the order of their ids (1 cabbage, 2 corn, 3 meat, 4 potato).
    bool makeFoods(const std::vector<int>& order) {
        for (int id : order) {
            // Only the chosen branch runs. Meat needs four strokes and no peeling; an id other
            // than 1, 2 or 3 is taken as the potato, which is peeled and then cut with three
            // strokes. An empty order makes no food and returns true.
            const bool done = id == 1   ? cabbage()
                              : id == 2 ? corn()
                              : id == 3 ? chooseFood(3, warmsoupmake::Stage::Meat) && cutFood(4)
                                        : peelPotato() && cutFood(3);
            if (!done) return false;
        }
        return true;
    }

    bool pourFourFoods() {
        auto staging = stage("pour");
        if (!wait([] { return kitchen() && kitchen()->stage() == warmsoupmake::Stage::Pot; }, 3, "the pot stage")) return false;
        for (int food = 1; food <= 4; ++food) {
            // The plate is looked up again for every food and must be unlocked, so a pour starts
            // only when the kitchen has a plate ready to be dragged.
            if (!wait([] { return soupPlate() && !soupPlate()->_lock; }, 4, "the soup plate " + std::to_string(food)))
                return false;
            const Vec2 from = center(soupPlate());
            aim(soupPlate(), "soup plate " + std::to_string(food));
            // The pot's rim and floating food cover its middle, so they are passed along as nodes
            // that may lie over it.
            aim(live(kitchen()->_pot), "pot", false, inThePot());
            drag(from, from + Vec2{-120, 0}, 6);
        }
        if (!wait([] { return live(kitchen()->_ui) != nullptr; }, 4, "the flavour menu")) return false;
        // The menu's arrival marks the end of the last pour, so the count is taken only after that
        // wait.
        if (auto* pot = live(kitchen()->_pot)) piecesInPot = pot->_foods.size();
        return true;
    }

    // With the tick, flavour 1 is poured, flavour 3 is shaken once and the button is tapped.
    // Without it, flavours 5, 4 (two shakes) and 2 are used and no tap follows, because the third
    // flavour closes the stage by itself.
    bool flavours(bool byTick) {
        auto staging = stage("flavours");
        if (byTick) {
            if (!flavour(1) || !flavour(3, 1)) return false;
            auto* ok = live(kitchen()->_okBtn);
            if (!check(ok, "no tick button after two flavours")) return false;
            // The button exists before it takes touches, so a tap made before this wait ends could
            // be lost.
            if (!wait([&] { return ok->isTouchBound(); }, 2, "the tick swung in")) return false;
            aim(ok->button.get(), "tick button");
            tap(center(ok->button.get()));
        } else if (!flavour(5) || !flavour(4, 2) || !flavour(2)) {
            return false;
        }
        flavoursLeft = kitchen()->curFoods();
        return true;
    }

    bool stirToTheEnd() {
        auto staging = stage("stir");
        if (!wait([] { auto* s = spoon(); return s && !s->_lock; }, 3, "the stirring spoon")) return false;
        auto* s = spoon();
        stir(*s);
        // The stirring helper also returns when its moves run out, so the spoon's stage is what
        // tells a finished stirring from one that was given up.
        return check(s->_stage == 4, "the stirring did not end");
    }

    bool serve() {
        auto staging = stage("serve");
        if (!wait([] { return room() != nullptr; }, 12, "the making scene's hand-over")) return false;
        servingWithoutIntro = !find([](eng::Node* n) { return n->getClassName() == "Cartoon"; });
        for (int k = 1; k <= 3; ++k) {
            // Each round takes two carries: the ladle to the pot, then the full ladle to the bowl.
            // It is fetched again between them because the second carry must wait until the ladle
            // is free once more.
            auto* ladle = freeNode([](warmsoup::Main* m) -> eng::Node* { return free(m->_spoon); }, 5);
            if (!check(ladle, "ladle " + std::to_string(k))) return false;
            aim(ladle, "ladle " + std::to_string(k));
            aim(room()->_pot.get(), "pot", false, {room()->_up.get()});
            carry(ladle, room()->_potPos, room()->_scale);
            ladle = freeNode([](warmsoup::Main* m) -> eng::Node* { return free(m->_spoon); }, 5);
            if (!check(ladle, "full ladle " + std::to_string(k))) return false;
            aim(ladle, "full ladle " + std::to_string(k));
            aim(room()->_bowl.get(), "bowl", false, {room()->_bowlUp.get()});
            carry(ladle, room()->_bowlPos, room()->_scale);
        }
        return feed();
    }

    // The four spoonfuls and the hand-back (also the whole road of the direct start at the feeding).
    bool feed() {
        // Each spoonful waits up to 8 seconds for a free small spoon. The drag is scaled by the
        // initial scale here, while the ladles use the current one.
        for (int n = 1; n <= 4; ++n) {
            auto* s = freeNode([](warmsoup::Main* m) -> eng::Node* { return free(m->_spoonMini); }, 8);
            if (!check(s, "spoonful " + std::to_string(n))) return false;
            aim(s, "spoon " + std::to_string(n));
            aim(room()->_bowl.get(), "bowl", false, {room()->_bowlUp.get()});
            carry(s, room()->_bowlPos, room()->_initScale);
        }
        return wait([] { return running() == "select"; }, 12, "the hand-back to select");
    }

    // ---- take-over (tests/play/Chaos.h): the next step from what the scene shows ---------------

    bool enterActivity() {
        dv::hotUpdate::clearCount();
        if (!tapOnSelect("warmsoup", "warm soup button")) return false;
        return wait([] { return running() == "warmsoup"; }, 2, "the serving scene's first visit");
    }
    [[nodiscard]] static bool handedBack() { return handedBackTo("select", 10); }
    bool takeOver(float limitSeconds) { return takeOverBy(limitSeconds, *this); }
    // True means a gesture was tried, false that only one frame was spent waiting. The scene is
    // examined afresh on each call, so the step can start from any point of the activity.
    bool nextStep() {
        if (auto* k = kitchen()) return kitchenStep(*k);
        if (auto* r = room()) return servingStep(*r);
        return idle("the soup scenes (" + running() + ")");
    }

    // ---- the tree ----------------------------------------------------------------------------
    [[nodiscard]] static warmsoupmake::Main* kitchen() {
        // The name is compared before the main layer is fetched by type, since the serving scene
        // has a main layer of another class.
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "warmsoupmake" ? s->getMainLayer<warmsoupmake::Main>() : nullptr;
    }
    [[nodiscard]] static warmsoup::Main* room() {
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "warmsoup" ? s->getMainLayer<warmsoup::Main>() : nullptr;
    }
    [[nodiscard]] static warmsoupmake::Plate* soupPlate() { return kitchen() ? live(kitchen()->_soupPlate) : nullptr; }
    [[nodiscard]] static warmsoupmake::Spoon* spoon() { return kitchen() ? live(kitchen()->_spoon) : nullptr; }

private:
    // Turns a point of the kitchen's view node into world space, where the finger moves. It reads
    // the kitchen without a null test, so call it only while the making scene runs.
    [[nodiscard]] Vec2 view(Vec2 p) const { return kitchen()->_viewNode->convertToWorldSpace(p); }
    // What is drawn over the inside of the cooking pot by design: its front rim and the food
    // floating in it. The pot sits behind them, and so does the stirring spoon.
    [[nodiscard]] static std::vector<const eng::Node*> inThePot() {
        // Built anew on each call because the pot's food list grows with the pours; entries that
        // are no longer live are left out, and without a kitchen the list is empty.
        std::vector<const eng::Node*> out;
        if (!kitchen()) return out;
        if (auto* rim = live(kitchen()->up())) out.push_back(rim);
        if (auto* pot = live(kitchen()->_pot))
            for (const auto& f : pot->_foods)
                if (auto* food = live(f)) out.push_back(food);
        return out;
    }

    // ---- take-over steps ------------------------------------------------------------------------
    bool idle(const std::string& what) {
        stuckAt = what;
        // One frame must pass here, or a caller that repeats its steps would look at the same
        // unchanged scene again.
        step();
        return false;
    }
    bool kitchenStep(warmsoupmake::Main& k) {
        using Stage = warmsoupmake::Stage;
        stuckAt = "kitchen stage " + std::to_string(static_cast<int>(k.stage()));
        // The tick is tested before the menu: once it can be tapped, it closes the flavours even
        // though the menu may still offer more.
        if (auto* ok = live(k._okBtn); ok && !ok->_lock && ok->isTouchBound() && ok->button) {
            stuckAt = "the flavours' tick";
            tap(center(ok->button.get()));
            return true;
        }
        // A menu that is open and not leaving always ends the step here, by a gesture or by
        // idling, so the stage gestures below are not tried under it.
        if (auto* ui = live(k._ui); ui && !ui->_lock && !ui->isLeaving()) {
            // The first item in list order that a child could reach is taken, whatever its id; its
            // class decides between a plain drag and a pour.
            for (auto& n : ui->_foods) {
                if (!reachable(n.get())) continue;
                if (auto* food = dynamic_cast<warmsoupmake::Uifood*>(n.get())) {
                    stuckAt = "the menu's food " + std::to_string(food->_typeId);
                    drag(center(food), {400, 420}, 10);
                    return true;
                }
                if (auto* f = dynamic_cast<warmsoupmake::Uiflavour*>(n.get())) {
                    stuckAt = "the menu's flavour " + std::to_string(f->_typeId);
                    pour(center(f), f->_isGrain ? 1 : 0);
                    return true;
                }
            }
            return idle("a menu item in view");
        }
        switch (k.stage()) {
            case Stage::Cabbage:
                if (auto* veg = findOf<warmsoupmake::Vegetables>(); veg && !veg->_lock)
                    for (int id = 5; id >= 1; --id) {
                        auto* leaf = veg->_leafs[static_cast<size_t>(id - 1)].get();
                        // Leaves already done or still moving under a lock are passed over, so
                        // repeated calls work down from leaf 5 to leaf 1, one tap each.
                        if (!leaf || leaf->_finish || leaf->_lock) continue;
                        stuckAt = "cabbage leaf " + std::to_string(id);
                        tap(leaf->convertToWorldSpace({leaf->getContentSize().width / 2, leaf->getContentSize().height - 4}));
                        advance(0.5f);
                        return true;
                    }
                return idle("the cabbage");
            case Stage::Corn:
                if (auto* cob = boardCorn(); cob && !cob->_lock && !cob->_finished) {
                    stuckAt = "the corn";
                    stripCorn(*cob);
                    return true;
                }
                return idle("the corn");
            case Stage::Peeling:
                if (auto* knife = findOf<warmsoupmake::Knife>(); knife && !knife->_lock) {
                    stuckAt = "the peeler";
                    const Vec2 from = center(knife);
                    drag(from, from + Vec2{200, 0}, 40);
                    advance(0.3f);
                    return true;
                }
                return idle("the peeler");
            case Stage::Potato:
            case Stage::Meat:
                // Finished pieces are tried before cutting. Both the group and a live plate are
                // needed, since the pieces have nowhere to go until the plate is there.
                if (auto* group = find([](eng::Node* n) { return n->getClassName() == "Cutgroup" && !n->isDestroyed(); });
                    group && live(k._plate)) {
                    stuckAt = "the cut pieces to the plate";
                    drag(center(group), {300, 300}, 10);
                    return true;
                }
                if (auto* cut = findOf<warmsoupmake::Cut>(); cut && cut->isCutting()) {
                    stuckAt = "the cutting";
                    strokeWidest();
                    advance(0.7f);
                    return true;
                }
                return idle("the cutting");
            case Stage::Pot:
                if (auto* plate = soupPlate(); plate && !plate->_lock) {
                    stuckAt = "the soup plate";
                    const Vec2 from = center(plate);
                    drag(from, from + Vec2{-120, 0}, 6);
                    return true;
                }
                return idle("the soup plate");
            case Stage::Stirring:
                if (auto* s = spoon(); s && !s->_lock) {
                    stuckAt = "the stirring";
                    stir(*s);
                    return true;
                }
                return idle("the stirring spoon");
            // Passes on the stage number noted at the top, so an unhandled stage is still named
            // where the road is stuck.
            default: return idle(stuckAt);
        }
    }
    bool servingStep(warmsoup::Main& r) {
        if (auto* ladle = free(r._spoon)) {
            stuckAt = "the ladle";
            // Which half of the round this is comes from the ladle itself: while its scoop flag is
            // set it goes to the pot, otherwise to the bowl. The scripted road relies on the order
            // of its carries instead.
            carry(ladle, r._spoon->_isScoop ? r._potPos : r._bowlPos, r._scale);
            return true;
        }
        if (auto* mini = free(r._spoonMini)) {
            stuckAt = "the small spoon";
            carry(mini, r._bowlPos, r._initScale);
            return true;
        }
        return idle("the serving");
    }
    // The cob on the board (the menu's corn item shows a locked cob of its own).
    [[nodiscard]] static warmsoupmake::Strippingcorn* boardCorn() {
        return dynamic_cast<warmsoupmake::Strippingcorn*>(find([](eng::Node* n) {
            auto* c = dynamic_cast<warmsoupmake::Strippingcorn*>(n);
            return c && !c->_isshow && !c->isDestroyed();
        }));
    }
    void stripCorn(warmsoupmake::Strippingcorn& cob) {
        aim(&cob, "corn cob");
        std::vector<Vec2> kernels;
        // All kernel places are turned into world points before the finger goes down, so the path
        // stays fixed even if the cob moves during the stroke.
        for (Vec2 p : warmsoupmake::kCornPos) kernels.push_back(cob._centerNode->convertToWorldSpace(p));
        down(0, kernels[0]);
        step();
        // One unbroken stroke visits every kernel, with a frame at each so that the touch is
        // handled there; the first move repeats the touch-down point.
        for (Vec2 k : kernels) {
            move(0, k);
            step();
        }
        up(0, kernels.back());
        step();
    }
    // Stirs to and fro until the spoon locks or 60 moves pass.
    void stir(warmsoupmake::Spoon& s) {
        aim(&s, "stirring spoon", false, inThePot());
        const Vec2 at = center(&s);
        down(0, at);
        step();
        for (int k = 0; k < 60 && !s._lock; ++k) {
            // Offsets are from the starting point, not added up. The side flips on each move and
            // the height dips on every third: k = 0 gives (-80, -10), 1 gives (80, 10), 2 gives
            // (-80, 10) and 3 gives (80, -10).
            move(0, at + Vec2{k % 2 ? 80.0f : -80.0f, k % 3 ? 10.0f : -10.0f});
            step();
        }
        up(0, at);
        step();
    }
    // Brings a flavour from the menu over the pot; a shaker is shaken `shakes` times there.
    void pour(Vec2 from, int shakes) {
        const Vec2 over = view({-20, 150});
        aim(live(kitchen()->_pot), "pot", false, inThePot());
        down(0, from);
        step();
        for (int i = 1; i <= 8; ++i) {
            move(0, from + (over - from) * (static_cast<float>(i) / 8));
            step();
        }
        // The first shake takes 1.2 s and each further one 1.5 s, at 60 frames a second: one shake
        // is 72 frames, two are 2.7 s or 162 frames. With 0 the loop is skipped and the bottle is
        // released as soon as it is over the pot.
        const int frames = shakes > 0 ? static_cast<int>((1.5f * static_cast<float>(shakes - 1) + 1.2f) * 60) : 0;
        for (int f = 0; f < frames; ++f) {
            // The finger jumps between 0 and 6 units to the right on alternate frames, which makes
            // the shaking.
            move(0, over + Vec2{static_cast<float>(f % 2) * 6, 0});
            step();
        }
        up(0, over);
        step();
    }

    // ---- the menu -----------------------------------------------------------------------------
    [[nodiscard]] static bool reachable(const eng::Node* item) {
        auto* ui = kitchen() ? live(kitchen()->_ui) : nullptr;
        // A null item is accepted and counts as out of reach, so a lookup that found nothing can
        // be passed straight in.
        if (!ui || !item || !item->isVisibleInTree() || !common::gui::ScrollView::inBand(item->getPosition().y)) return false;
        // The menu slides in from the right: a child waits until it has come to rest at
        // (W/2 - 120, Y_OFFSET) in the view node, W/2 - 160 on windows with X_OFFSET 60 or more.
        const float rest = dv::V::w_2() - (host::settings().X_OFFSET >= 60 ? 160.0f : 120.0f);
        // The menu must be within half a unit of its rest place: with a half width of 480 that is
        // 360, or 320 on the wide offset. The item's centre must also lie inside the clip, or the
        // touch would land on a part that is not drawn.
        return std::abs(ui->getPosition().x - rest) < 0.5f && ui->_clip && ui->_clip->stencilCovers(center(item));
    }
    template <class Item>
    [[nodiscard]] static Item* menuItem(int id) {
        auto* ui = kitchen() ? live(kitchen()->_ui) : nullptr;
        if (!ui) return nullptr;
        // Food ids and flavour ids overlap, so the class must match as well as the id: 1 is the
        // cabbage among the foods but also a flavour.
        for (auto& n : ui->_foods)
            if (auto* item = dynamic_cast<Item*>(n.get()); item && item->_typeId == id && !item->isDestroyed()) return item;
        return nullptr;
    }
    template <class Item>
    bool waitForItem(int id, Vec2& at) {
        // The item is looked up anew in each test and again afterwards, so no pointer is kept
        // while the menu changes. On failure the caller's point is left untouched.
        if (!wait([&] { return reachable(menuItem<Item>(id)); }, 20, "menu item " + std::to_string(id))) return false;
        at = center(menuItem<Item>(id));
        aim(menuItem<Item>(id), "menu item " + std::to_string(id));
        return true;
    }

    // ---- the four foods -------------------------------------------------------------------------
    bool chooseFood(int id, warmsoupmake::Stage stage) {
        // The parameter hides the method of the same name, so the call needs the explicit object.
        auto staging = this->stage("menu");
        Vec2 at;
        if (!waitForItem<warmsoupmake::Uifood>(id, at)) return false;
        drag(at, {400, 420}, 10);
        return wait([&] { return kitchen()->stage() == stage; }, 3, "the stage of food " + std::to_string(id));
    }
    // The last wait of every food: the plate must be gone before the next food is picked from the
    // menu.
    bool foodDone() { return wait([] { return !live(kitchen()->_plate); }, 6, "the food plate leaving"); }

    bool cabbage() {
        auto staging = stage("cabbage");
        if (!chooseFood(1, warmsoupmake::Stage::Cabbage)) return false;
        auto* veg = findOf<warmsoupmake::Vegetables>();
        if (!check(veg, "no cabbage") || !wait([&] { return !veg->_lock; }, 2, "the cabbage")) return false;
        for (int id = 5; id >= 1; --id) {
            auto* leaf = veg->_leafs[static_cast<size_t>(id - 1)].get();
            aim(leaf, "cabbage leaf " + std::to_string(id));
            // Taps the middle of the leaf's width, 4 units below its top edge: a leaf of 100 by 60
            // is touched at (50, 56) in its own frame.
            tap(leaf->convertToWorldSpace({leaf->getContentSize().width / 2, leaf->getContentSize().height - 4}));
            advance(1);
        }
        return foodDone();
    }
    bool corn() {
        auto staging = stage("corn");
        if (!chooseFood(2, warmsoupmake::Stage::Corn)) return false;
        auto* cob = boardCorn();
        if (!check(cob, "no corn") || !wait([&] { return !cob->_lock; }, 2, "the corn")) return false;
        stripCorn(*cob);
        return wait([&] { return cob->_finished; }, 3, "the last kernel") && foodDone();
    }
    bool peelPotato() {
        auto staging = stage("peel");
        if (!chooseFood(4, warmsoupmake::Stage::Peeling)) return false;
        auto* knife = findOf<warmsoupmake::Knife>();
        if (!check(knife, "no peeler")) return false;
        // Six strokes bare the potato, one strip each. The start is read only after the peeler
        // unlocks, because it has to be picked up where it then rests.
        for (int strip = 0; strip < 6; ++strip) {
            if (!wait([&] { return !knife->_lock; }, 3, "the peeler for strip " + std::to_string(strip + 1))) return false;
            const Vec2 from = center(knife);
            aim(knife, "peeler");
            drag(from, from + Vec2{200, 0}, 40);
            advance(0.3f);
        }
        return wait([] { return kitchen()->stage() == warmsoupmake::Stage::Potato; }, 4, "the potato's cutting");
    }
    // Strokes through the widest piece until the plate comes, then the pieces go to it.
    bool cutFood(int splits) {
        // The number of strokes also picks the label, so a food with another count would be
        // reported as meat.
        auto staging = stage(splits == 3 ? "cut potato" : "cut meat");
        if (!wait([] { auto* c = findOf<warmsoupmake::Cut>(); return c && c->isCutting(); }, 3, "the cutting"))
            return false;
        for (int n = 0; n < splits; ++n) {
            if (!strokeWidest()) return false;
            advance(0.7f);
        }
        if (!wait([] { return find([](eng::Node* n) { return n->getClassName() == "Cutgroup"; }) && live(kitchen()->_plate); },
                  3, "the cut pieces and the plate"))
            return false;
        advance(0.6f);
        // Searched for again after the pause rather than kept from the wait, so the drag starts
        // from where the pieces are now.
        auto* group = find([](eng::Node* n) { return n->getClassName() == "Cutgroup"; });
        if (!check(group, "no cut pieces")) return false;
        aim(group, "cut pieces");
        drag(center(group), {300, 300}, 10);
        return foodDone();
    }
    // The namespace is needed to reach the shared function instead of this method. The kitchen's
    // world is locked afresh for each stroke.
    bool strokeWidest() { return roadkit::strokeWidest(*this, kitchen()->_world.lock()); }

    // ---- flavours ------------------------------------------------------------------------------
    // A bottle pours over the pot; a shaker is shaken `shakes` times there.
    bool flavour(int id, int shakes = 0) {
        // Counted before the pour, because success is one flavour fewer: with 5 left, the wait
        // ends at 4. It also demands that the kitchen is still there.
        const size_t left = kitchen()->curFoods().size();
        Vec2 from;
        if (!waitForItem<warmsoupmake::Uiflavour>(id, from)) return false;
        pour(from, shakes);
        return wait([&] { return kitchen() && kitchen()->curFoods().size() == left - 1; }, 4,
                    "flavour " + std::to_string(id) + " done");
    }

    // ---- the serving ---------------------------------------------------------------------------
    template <class T>
    [[nodiscard]] static eng::Node* free(const std::shared_ptr<T>& n) {
        return n && !n->isDestroyed() && !n->_lock ? n.get() : nullptr;
    }
    eng::Node* freeNode(eng::Node* (*field)(warmsoup::Main*), float seconds) {
        eng::Node* out = nullptr;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            // The field is read again on every frame, since the scene may put another node in it.
            // 5 seconds allow 300 looks. Running out sets no failure here, so callers must check
            // the result.
            if (room() && (out = field(room()))) return out;
            step();
        }
        return nullptr;
    }
    // Drags the node on the zoomed layer from its place to `to`.
    void carry(eng::Node* node, Vec2 to, float divisor) {
        const Vec2 from = center(node);
        // The distance in the node's parent frame is multiplied by the layer's zoom to get the
        // finger's travel: from x = 100 to 160 at a factor of 1.5 the finger moves 90. Without
        // this the node would stop short on an enlarged layer.
        drag(from, from + (to - node->getPosition()) * divisor, 8);
    }
};

}  // namespace soupkit
