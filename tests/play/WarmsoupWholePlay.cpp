// The whole warm soup activity from "select", played as a child would: the intro of
// "warmsoup", the four foods of "warmsoupmake", the four pours, the flavours (closed by the
// tick in one run, by a third flavour in the other), the stirring, the serving and the
// hand-back to "select" with {id = 10}. The fixture fails on any error-handler call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/common/GUI/ScrollView.h"
#include "app/common/layer/PhysicsLayer.h"
#include "app/warmsoup/layer/MainLayer.h"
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
#include "framework/Framework.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"

namespace {

using eng::Vec2;
namespace make = warmsoupmake;

class WarmsoupWhole : public kit::Fixture {
protected:
    [[nodiscard]] static std::string running() {
        auto* s = eng::Director::get().getRunningScene();
        return s ? s->getName() : "";
    }
    [[nodiscard]] static make::Main* kitchen() {
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "warmsoupmake" ? s->getMainLayer<make::Main>() : nullptr;
    }
    [[nodiscard]] static warmsoup::Main* room() {
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "warmsoup" ? s->getMainLayer<warmsoup::Main>() : nullptr;
    }
    template <class T>
    [[nodiscard]] static T* live(const std::weak_ptr<T>& w) {
        auto p = w.lock();
        return p && !p->isDestroyed() ? p.get() : nullptr;
    }
    // Steps until `done` holds, at most `seconds`; whether it did.
    template <class F>
    bool until(F done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && !done(); ++f) step();
        return done();
    }
    [[nodiscard]] Vec2 view(Vec2 p) const { return kitchen()->_viewNode->convertToWorldSpace(p); }

    // ---- the menu -----------------------------------------------------------------------
    // Whether the item shows in its menu's window now.
    [[nodiscard]] static bool reachable(const eng::Node* item) {
        auto* ui = live(kitchen()->_ui);
        if (!ui || !item || !item->isVisibleInTree() || !common::gui::ScrollView::inBand(item->getPosition().y)) return false;
        return ui->_clip && ui->_clip->stencilCovers(center(item));
    }
    template <class Item>
    [[nodiscard]] static Item* menuItem(int id) {
        auto* ui = live(kitchen()->_ui);
        if (!ui) return nullptr;
        for (auto& n : ui->_foods)
            if (auto* item = dynamic_cast<Item*>(n.get()); item && item->_typeId == id && !item->isDestroyed()) return item;
        return nullptr;
    }
    // The centre of the menu item once a finger can reach it.
    template <class Item>
    Vec2 waitForItem(int id) {
        EXPECT_TRUE(until([&] { return reachable(menuItem<Item>(id)); }, 20)) << "menu item " << id;
        return menuItem<Item>(id) ? center(menuItem<Item>(id)) : Vec2{};
    }

    // ---- the four foods -------------------------------------------------------------------
    void chooseFood(int id, make::Stage stage) {
        const Vec2 at = waitForItem<make::Uifood>(id);
        drag(at, {400, 420}, 10);
        ASSERT_TRUE(until([&] { return kitchen()->stage() == stage; }, 3)) << "food " << id;
    }
    // Menu back (or the pot stage) after a food.
    void foodDone() { ASSERT_TRUE(until([&] { return !live(kitchen()->_plate); }, 6)); }

    void cabbage() {
        chooseFood(1, make::Stage::Cabbage);
        auto* veg = findOf<make::Vegetables>();
        ASSERT_TRUE(veg);
        ASSERT_TRUE(until([&] { return !veg->_lock; }, 2));
        for (int id = 5; id >= 1; --id) {
            auto* leaf = veg->_leafs[static_cast<size_t>(id - 1)].get();
            tap(leaf->convertToWorldSpace({leaf->cw() / 2, leaf->ch() - 4}));
            advance(1);
        }
        foodDone();
    }
    void corn() {
        chooseFood(2, make::Stage::Corn);
        auto* cob = findOf<make::Strippingcorn>();
        ASSERT_TRUE(cob);
        ASSERT_TRUE(until([&] { return !cob->_lock; }, 2));
        std::vector<Vec2> kernels;
        for (Vec2 p : make::kCornPos) kernels.push_back(cob->_centerNode->convertToWorldSpace(p));
        down(0, kernels[0]);
        step();
        for (Vec2 k : kernels) {
            move(0, k);
            step();
        }
        up(0, kernels.back());
        step();
        ASSERT_TRUE(until([&] { return cob->_finished; }, 3));
        foodDone();
    }
    void peelPotato() {
        chooseFood(4, make::Stage::Peeling);
        auto* knife = findOf<make::Knife>();
        ASSERT_TRUE(knife);
        for (int strip = 0; strip < 6; ++strip) {
            ASSERT_TRUE(until([&] { return !knife->_lock; }, 3)) << "strip " << strip;
            const Vec2 from = center(knife);
            drag(from, from + Vec2{200, 0}, 40);
            advance(0.3f);
        }
        ASSERT_TRUE(until([&] { return kitchen()->stage() == make::Stage::Potato; }, 4));
    }
    // The cutting: a stroke through the widest piece until the plate comes, then the pieces
    // are carried to it.
    void cutFood(int splits) {
        ASSERT_TRUE(until([&] { return findOf<make::Cut>() && findOf<make::Cut>()->isCutting(); }, 3));
        for (int n = 0; n < splits; ++n) {
            strokeWidest();
            advance(0.7f);
        }
        ASSERT_TRUE(until([&] { return findByClass("Cutgroup") && live(kitchen()->_plate); }, 3));
        advance(0.6f);
        auto* group = findByClass("Cutgroup");
        ASSERT_TRUE(group);
        drag(center(group), {300, 300}, 10);
        foodDone();
    }
    void strokeWidest() {
        auto world = kitchen()->_world.lock();
        ASSERT_TRUE(world);
        float best = -1, minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (b2Body* b = world->bodyList(); b; b = b->GetNext()) {
            eng::PolygonSprite* s = eng::PhysicsWorld::spriteOf(b);
            if (!s) continue;
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            for (Vec2 v : s->getOutline()) {
                Vec2 w = eng::fromB2(b->GetWorldPoint(eng::toB2(v))) * common::PTM_RATIO;
                x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
            }
            if (x1 - x0 > best) best = x1 - x0, minX = x0, maxX = x1, minY = y0, maxY = y1;
        }
        ASSERT_GT(best, 0);
        const float x = (minX + maxX) / 2;
        const Vec2 from{x, maxY + 30}, to{x, minY - 30};
        drag(from, to, static_cast<int>((from.y - to.y) / 10) + 1);
        step();
    }

    // ---- pot, flavours, stirring -----------------------------------------------------------
    void pourFourFoods() {
        ASSERT_TRUE(until([&] { return kitchen()->stage() == make::Stage::Pot; }, 3));
        for (int food = 1; food <= 4; ++food) {
            ASSERT_TRUE(until([&] { return live(kitchen()->_soupPlate) && !live(kitchen()->_soupPlate)->_lock; }, 4));
            auto* plate = live(kitchen()->_soupPlate);
            ASSERT_EQ(plate->_id, food);
            const Vec2 from = center(plate);
            drag(from, from + Vec2{-120, 0}, 6);
        }
        ASSERT_TRUE(until([&] { return live(kitchen()->_ui) != nullptr; }, 4));
        EXPECT_EQ(live(kitchen()->_pot)->_foods.size(), 40u);
    }
    // Takes a flavour to the pot; a bottle pours, a shaker is shaken `shakes` times.
    void flavour(int id, int shakes = 0) {
        const size_t left = kitchen()->_curFoods.size();
        const Vec2 from = waitForItem<make::Uiflavour>(id);
        const Vec2 over = view({-20, 150});
        down(0, from);
        step();
        for (int i = 1; i <= 8; ++i) {
            move(0, from + (over - from) * (static_cast<float>(i) / 8));
            step();
        }
        for (int f = 0; f < static_cast<int>((1.5f * static_cast<float>(shakes - 1) + 1.2f) * 60) && shakes > 0; ++f) {
            move(0, over + Vec2{static_cast<float>(f % 2) * 6, 0});
            step();
        }
        up(0, over);
        step();
        ASSERT_TRUE(until([&] { return kitchen()->_curFoods.size() == left - 1; }, 4)) << "flavour " << id;
    }
    void stirToTheEnd() {
        ASSERT_TRUE(until([&] { return live(kitchen()->_spoon) && !live(kitchen()->_spoon)->_lock; }, 3));
        auto* spoon = live(kitchen()->_spoon);
        const Vec2 at = center(spoon);
        down(0, at);
        step();
        // Back and forth across the pot until the spoon leaves (the touch ends there).
        for (int k = 0; k < 60 && !spoon->_lock; ++k) {
            move(0, at + Vec2{k % 2 ? 80.0f : -80.0f, k % 3 ? 10.0f : -10.0f});
            step();
        }
        up(0, at);
        step();
        EXPECT_EQ(spoon->_stage, 4);
    }

    // ---- the serving -----------------------------------------------------------------------
    // Drags the node on the zoomed layer from its place to `to`.
    void carry(eng::Node* node, Vec2 to, float divisor) {
        const Vec2 from = center(node);
        drag(from, from + (to - node->getPosition()) * divisor, 8);
    }
    template <class T>
    T* free(const std::shared_ptr<T>& (*field)(warmsoup::Main*), float seconds) {
        T* out = nullptr;
        until([&] {
            auto* r = room();
            const auto& n = r ? field(r) : nullptr;
            out = n && !n->_lock ? n.get() : nullptr;
            return out != nullptr;
        }, seconds);
        return out;
    }
    static const std::shared_ptr<warmsoup::Spoon>& ladleOf(warmsoup::Main* m) { return m->_spoon; }
    static const std::shared_ptr<warmsoup::Spoonmini>& spoonOf(warmsoup::Main* m) { return m->_spoonMini; }

    // ---- the whole road --------------------------------------------------------------------
    void play(bool byTick) {
        dv::hotUpdate::clearCount();
        host::game().startup();
        step();
        auto* button = findByName("warmsoup");
        ASSERT_TRUE(button);
        tap(center(button));
        ASSERT_TRUE(until([] { return running() == "warmsoup"; }, 2));
        EXPECT_TRUE(findByClass("Cartoon"));  // the intro
        ASSERT_TRUE(until([] { return kitchen() != nullptr; }, 30)) << "the intro hands over";
        advance(0.6f);

        cabbage();
        corn();
        peelPotato();
        cutFood(3);
        chooseFood(3, make::Stage::Meat);
        cutFood(4);

        pourFourFoods();
        if (byTick) {
            flavour(1);
            flavour(3, 1);
            auto* ok = live(kitchen()->_okBtn);
            ASSERT_TRUE(ok);
            ASSERT_TRUE(until([&] { return ok->isTouchBound(); }, 2));
            tap(center(ok->button.get()));
            EXPECT_EQ(kitchen()->_curFoods, (std::vector<int>{2, 4, 5}));
        } else {
            flavour(5);
            flavour(4, 2);
            flavour(2);  // the third flavour ends the stage
            EXPECT_EQ(kitchen()->_curFoods, (std::vector<int>{1, 3}));
        }
        stirToTheEnd();

        ASSERT_TRUE(until([] { return room() != nullptr; }, 12)) << "the making scene hands over";
        EXPECT_FALSE(findByClass("Cartoon"));
        for (int k = 1; k <= 3; ++k) {
            auto* ladle = free(&ladleOf, 5);
            ASSERT_TRUE(ladle) << "ladle " << k;
            carry(ladle, room()->_potPos, room()->_scale);
            ladle = free(&ladleOf, 5);
            ASSERT_TRUE(ladle) << "ladle " << k;
            carry(ladle, room()->_bowlPos, room()->_scale);
        }
        for (int n = 1; n <= 4; ++n) {
            auto* spoon = free(&spoonOf, 8);
            ASSERT_TRUE(spoon) << "spoonful " << n;
            carry(spoon, room()->_bowlPos, room()->_initScale);
        }
        ASSERT_TRUE(until([] { return running() == "select"; }, 12)) << "the hand-back";
        EXPECT_EQ(dv::hotUpdate::resetCount(), 1);

        // The entries of the road, in order.
        const auto& e = host::game().entries();
        ASSERT_EQ(e.size(), 4u);
        EXPECT_EQ(e[0].name, "warmsoup");
        EXPECT_TRUE(e[0].params.empty());
        EXPECT_EQ(e[1].name, "warmsoupmake");
        EXPECT_TRUE(e[1].params.empty());
        EXPECT_EQ(e[1].transition, "fade");
        EXPECT_EQ(e[2].name, "warmsoup");
        EXPECT_EQ(e[2].params, (dv::Params{.isSoupFinish = true}));
        EXPECT_EQ(e[2].transition, "");
        EXPECT_EQ(e[3].name, "select");
        EXPECT_EQ(e[3].params, (dv::Params{.id = 10}));
        EXPECT_EQ(e[3].transition, "fade");
        EXPECT_EQ(e[3].seconds, 0.5f);
        EXPECT_EQ(e[3].colour, (eng::Color3B{255, 255, 255}));
        EXPECT_TRUE(errors().empty());
        // Every picture, particle file and sound of the road is there.
        EXPECT_EQ(countLog("picture not found"), 0);
        EXPECT_EQ(countLog("particle"), 0);
        EXPECT_EQ(countLog("unknown clip"), 0);
    }
};

TEST_F(WarmsoupWhole, TheSoupIsMadeClosedByTheTickAndServed) { play(true); }

TEST_F(WarmsoupWhole, TheSoupIsMadeClosedByAThirdFlavourAndServed) { play(false); }

}  // namespace
