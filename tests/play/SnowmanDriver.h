#pragma once
// Plays the snowman from "select" to the hand-back as a child would: the entry tap, the
// sweeps and pats, both gloves, the rubbing of both balls, one item of each bar, a gift and
// the tick button. Each step waits on the simulated clock for what the child would wait
// for; a wait that runs out stops the play and names what did not come. It needs no test
// framework, so the benchmark drives the same play.
//
//   snowplay::Driver play;
//   bool ok = play.play({.face = 2});   // play.failure says what went wrong
#include <functional>
#include <string>
#include <vector>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/bar/Scrollview.h"
#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/Broom.h"
#include "app/snowman/node/Glove.h"
#include "app/snowman/node/Glovewindows.h"
#include "app/snowman/node/Ornament.h"
#include "app/snowman/node/Scatteredsnow.h"
#include "app/snowman/node/Shovel.h"
#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/Snowdrift.h"
#include "app/snowman/node/WinterPanda.h"
#include "engine/Director.h"
#include "host/Game.h"
#include "tests/play/RoadBase.h"

namespace snowplay {

using eng::Vec2;

// Which item the child takes from each bar (the first page holds items 1 to 3).
struct Choice {
    int face = 1, hand = 1, scarf = 1, hat = 1, gift = 2;
};

class Driver : public roadkit::RoadBase {
public:
    void down(Vec2 p) { eng::Director::get().touch().queue({0, eng::TouchPhase::Began, p}); }
    void move(Vec2 p) { eng::Director::get().touch().queue({0, eng::TouchPhase::Moved, p}); }
    void up(Vec2 p) { eng::Director::get().touch().queue({0, eng::TouchPhase::Ended, p}); }

    [[nodiscard]] static snowman::Main* main() {
        auto* scene = eng::Director::get().getRunningScene();
        if (!scene) return nullptr;
        for (auto& c : scene->getChildren())
            if (auto* m = dynamic_cast<snowman::Main*>(c.get())) return m;
        return nullptr;
    }

    // Holds `node` and drags it so that its place (its parent's frame) passes each of
    // `places` in turn, `frames` moves a leg, then lifts the finger.
    void dragThrough(eng::Node* node, const std::vector<Vec2>& places, int frames = 6) {
        const Vec2 finger = center(node), start = node->getPosition();
        eng::Node* parent = node->getParent();
        const Vec2 origin = parent->convertToWorldSpace(start);
        Vec2 from = start, at = finger;
        down(finger);
        step();
        for (Vec2 to : places) {
            for (int i = 1; i <= frames; ++i) {
                Vec2 place = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
                at = finger + (parent->convertToWorldSpace(place) - origin);
                move(at);
                step();
            }
            from = to;
        }
        up(at);
        step();
    }
    // Down on `from`, straight to `to` in `frames` moves, up.
    void drag(Vec2 from, Vec2 to, int frames = 12) {
        down(from);
        step();
        for (int i = 1; i <= frames; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            step();
        }
        up(to);
        step();
    }

    // ---- the stages ----------------------------------------------------------------------

    bool fromSelect() {
        auto staging = stage("select");
        if (!tapOnSelect("snowman", "snowman button")) return false;
        return until(
            [] {
                auto* s = eng::Director::get().getRunningScene();
                return s && s->getName() == "snowman" && main();
            },
            2, "snowman scene");
    }

    bool sweep() {
        auto staging = stage("sweep");
        snowman::Main* m = main();
        if (!until([&] { auto b = m->_broomNode.lock(); return b && !b->_lock; }, 15, "broom")) return false;
        snowman::Broom* broom = m->_broomNode.lock().get();
        for (int round = 1; round <= 2; ++round) {
            for (int d = 1; d <= 4; ++d) {
                auto pile = m->_ScatteredSnows[static_cast<size_t>(d - 1)].lock();
                if (!pile) return fail("pile " + std::to_string(d));
                const snowman::PileRow& row = snowman::pileRow(d);
                const Vec2 over = pile->p() + Vec2{0, 150};
                const Vec2 toward{static_cast<float>(row.signX) * 20, static_cast<float>(row.signY) * 20};
                aim(broom, "broom");
                if (round == 1) aim(pile.get(), "pile " + std::to_string(d));
                dragThrough(broom, {over - toward, over, over + toward});
                advance(0.6f);
            }
        }
        return until([&] { auto s = m->_shovel.lock(); return s && !s->_lock; }, 5, "shovel");
    }

    bool pat() {
        auto staging = stage("pat");
        snowman::Main* m = main();
        snowman::Shovel* shovel = m->_shovel.lock().get();
        aim(shovel, "shovel", true);
        dragThrough(shovel, {m->_posDottedline});
        if (!until([&] { return !shovel->_lock; }, 2, "second pat frame")) return false;
        aim(shovel, "shovel", true);
        dragThrough(shovel, {m->_posDottedline});
        return until([&] { return m->_sidePobo != nullptr; }, 3, "side heroine");
    }

    bool gloves() {
        auto staging = stage("gloves");
        snowman::Main* m = main();
        snowman::Glovewindows* popup = nullptr;
        auto find = [&] {
            for (auto& c : m->getChildren())
                if (auto* g = dynamic_cast<snowman::Glovewindows*>(c.get())) popup = g;
            return popup != nullptr;
        };
        if (!until(find, 3, "glove popup")) return false;
        std::weak_ptr<eng::Node> popupRef = popup->weak();
        for (int hand : {2, 1}) {
            snowman::Glove* glove = popup->_glove[static_cast<size_t>(hand - 1)].get();
            // Glove 2 enters after the popup's voice line, which may run 6 s.
            if (!until([&] { return !glove->_lock; }, 10, "glove " + std::to_string(hand))) return false;
            aim(glove, "glove " + std::to_string(hand));
            dragThrough(glove, {popup->_dottedlinePos[static_cast<size_t>(hand - 1)]});
            advance(0.9f);
        }
        return until([&] { return !eng::alive(popupRef); }, 3, "popup closing");
    }

    // One ball: waits for the heroine to take it, rubs her to and fro until the ball is full.
    bool roll() {
        auto staging = stage("roll");
        snowman::Main* m = main();
        if (!until([&] { return m->_sidePobo && !m->_sidePobo->_lock && m->_sidePobo->isVisible(); }, 15,
                   "snowball to roll"))
            return false;
        snowman::SidePanda* side = m->_sidePobo.get();
        aim(side, "rolling heroine");
        rub(side);
        if (!side->_lock) return fail("full snowball");
        return true;
    }

    bool decorate(const Choice& c) {
        auto staging = stage("decorate");
        snowman::Main* m = main();
        const int pick[] = {c.face, c.hand, c.scarf, c.hat};
        for (int bar = 0; bar < 4; ++bar)
            if (!dress(m, pick[bar], "bar " + std::to_string(bar + 1))) return false;
        if (!openBar(m, "gift bar")) return false;
        auto* gift = static_cast<snowman::OrnamentItem*>(m->decoration().bar()->_items[static_cast<size_t>(c.gift - 1)].get());
        // The gift lands where its picture's centre is: left of the snowman on the snow.
        const Vec2 target{250, 300};
        eng::Size s = gift->getContentSize();
        const float f = gift->dragScale();
        aim(gift, "gift");
        drag(center(gift), target + Vec2{s.width * 0.3f * f, -s.height * 0.3f * f});
        if (!until([&] { return m->_giftCount == 1; }, 1, "gift on the snow")) return false;
        return tick(m);
    }

    // From the tick at the gift bar to the hand-back.
    bool ending() {
        auto staging = stage("ending");
        return until(
            [] {
                const auto* e = host::game().lastEntry();
                return e && e->name == "select";
            },
            12, "hand-back to select");
    }

    bool play(const Choice& c = {}) {
        return fromSelect() && sweep() && pat() && gloves() && roll() && roll() && decorate(c) && ending();
    }

    // ---- take-over (tests/play/Chaos.h): the next step from what the snowman shows ----------

    bool enterActivity() { return fromSelect(); }
    [[nodiscard]] static bool handedBack() { return handedBackTo("select", 11); }
    bool takeOver(float limitSeconds) { return takeOverBy(limitSeconds, *this); }
    bool nextStep() {
        snowman::Main* m = main();
        if (!m) return idle("the snowman scene (" + running() + ")");
        if (auto* broom = live(m->_broomNode); broom && !broom->_lock) {
            stuckAt = "the sweeping";
            for (auto& weak : m->_ScatteredSnows)
                if (auto* pile = live(weak); pile && pile->isCanCleaned()) {
                    const snowman::PileRow& row = snowman::pileRow(pile->_direction);
                    const Vec2 over = pile->p() + Vec2{0, 150};
                    const Vec2 toward{static_cast<float>(row.signX) * 20, static_cast<float>(row.signY) * 20};
                    dragThrough(broom, {over - toward, over, over + toward});
                    advance(0.6f);
                    return true;
                }
            return idle("the sweeping");
        }
        if (auto* shovel = live(m->_shovel); shovel && !shovel->_lock) {
            stuckAt = "the patting";
            dragThrough(shovel, {m->_posDottedline});
            return true;
        }
        for (auto& c : m->getChildren())
            if (auto* popup = dynamic_cast<snowman::Glovewindows*>(c.get()); popup && !popup->isDestroyed()) {
                const auto hand = static_cast<size_t>(popup->_index - 1);
                snowman::Glove* glove = popup->_glove[hand].get();
                if (!glove || glove->_lock || !glove->isVisible()) return idle("glove " + std::to_string(hand + 1));
                stuckAt = "glove " + std::to_string(hand + 1);
                dragThrough(glove, {popup->_dottedlinePos[hand]});
                return true;
            }
        if (auto* side = m->_sidePobo.get(); side && !side->_lock && side->isVisible()) {
            stuckAt = "the rolling";
            rub(side);
            return true;
        }
        auto& deco = m->decoration();
        auto& ok = deco.okButton();
        if (deco.bar() && !deco.barLeaving() && ok && ok->_enter && !ok->_leave && ok->isTouchBound()) {
            stuckAt = "the tick of bar " + std::to_string(m->_stage);
            advance(0.1f);
            tap(center(ok->button.get()));
            return true;
        }
        if (deco.bar() && !deco.bar()->_touchLock && !deco.barLeaving()) {
            stuckAt = "bar " + std::to_string(m->_stage);
            auto* item = shownItem(*deco.bar());
            if (!item) return idle(stuckAt + " (no item in view)");
            eng::Size s = item->getContentSize();
            const float f = item->dragScale();
            const Vec2 grip{s.width * 0.3f * f, -s.height * 0.3f * f};
            const Vec2 from = center(item);
            down(from);
            step();
            // A picked item shows its outline; a gift goes on the snow left of the snowman.
            const Vec2 to = m->_stage >= 5 || !deco.outline() ? Vec2{250, 300} + grip
                                                              : dv::chain(deco.outline().get()).worldpoint() + grip;
            for (int i = 1; i <= 12; ++i) {
                move(from + (to - from) * (static_cast<float>(i) / 12.0f));
                step();
            }
            up(to);
            step();
            return true;
        }
        return idle(deco.finished() ? "the ending" : "the next stage");
    }

private:
    // Nothing to do yet: one frame.
    bool idle(const std::string& what) {
        stuckAt = what;
        step();
        return false;
    }
    // Strokes of 600 points out to the right and back from x 200 (she stays right of where she
    // began) until the ball is full (the heroine locks) or 40 strokes pass.
    void rub(snowman::SidePanda* side) {
        const Vec2 start{200, 300};
        down(start);
        step();
        for (int stroke = 0; stroke < 40 && !side->_lock; ++stroke) {
            for (int i = 1; i <= 20 && !side->_lock; ++i) {
                const float x = stroke % 2 == 0 ? 30.0f * static_cast<float>(i) : 600 - 30.0f * static_cast<float>(i);
                move(start + Vec2{x, 0});
                step();
            }
        }
        up(start);
        step();
    }
    // The first item of the bar whose centre shows in the bar's box.
    static snowman::OrnamentItem* shownItem(common::Scrollview& bar) {
        const eng::Rect box = bar.getWorldBoundingBox();
        for (auto& it : bar._items) {
            auto* item = dynamic_cast<snowman::OrnamentItem*>(it.get());
            if (!item || item->isDestroyed() || !item->isVisibleInTree()) continue;
            const Vec2 c = center(item);
            if (c.x >= box.minX() && c.x <= box.maxX() && c.y >= box.minY() && c.y <= box.maxY()) return item;
        }
        return nullptr;
    }
    bool fail(const std::string& what) {
        if (failure.empty()) failure = "no " + what;
        return false;
    }
    bool openBar(snowman::Main* m, const std::string& what) {
        return until([&] { return m->decoration().bar() && !m->decoration().bar()->_touchLock; }, 8, what);
    }
    // Drags item `id` of the open bar onto its outline and takes the tick.
    bool dress(snowman::Main* m, int id, const std::string& what) {
        if (!openBar(m, what)) return false;
        auto* item = static_cast<snowman::OrnamentItem*>(m->decoration().bar()->_items[static_cast<size_t>(id - 1)].get());
        aim(item, what + " item " + std::to_string(id));
        const Vec2 from = center(item);
        down(from);
        step();
        if (!m->decoration().outline()) return fail("outline for " + what);
        aim(m->decoration().outline().get(), what + " outline");
        // The drop is judged at the drag picture's centre, 0.3 of its size from the grip.
        eng::Size s = item->getContentSize();
        const float f = item->dragScale();
        const Vec2 to = dv::chain(m->decoration().outline().get()).worldpoint() + Vec2{s.width * 0.3f * f, -s.height * 0.3f * f};
        for (int i = 1; i <= 12; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / 12.0f));
            step();
        }
        up(to);
        step();
        return tick(m);
    }
    bool tick(snowman::Main* m) {
        auto& ok = m->decoration().okButton();
        if (!until([&] { return ok && ok->_enter && !ok->_leave && ok->isTouchBound(); }, 3, "tick button"))
            return false;
        advance(0.1f);
        aim(ok->button.get(), "tick button");
        tap(center(ok->button.get()));
        return until([&] { return ok->_leave || !ok->_enter; }, 1, "tick tapped");
    }
};

}  // namespace snowplay
