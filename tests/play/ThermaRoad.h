#pragma once
// The hot spring's road as a child plays it, for the playthrough tests and the benchmark:
// from "select" through the intro and the arrival, one bath item dragged into the pool, the
// two towels folded, two eggs taken from the sieve and knocked, two pours of soy sauce, and
// the eating and the closing back to "select". It drives the director's touch queue and
// simulated time only, records what it saw of the pool on its way, and where it got stuck.
//
//   thermaplay::Road road;
//   EXPECT_TRUE(road.play(1)) << road.failure;      // with the petals
//
// No test framework here: a step that cannot be done sets `failure` and the road stops.
#include <functional>
#include <memory>
#include <string>

#include "app/therma/layer/MainLayer.h"
#include "app/therma/node/Egg.h"
#include "app/therma/node/Item.h"
#include "app/therma/node/Mom.h"
#include "app/therma/node/Pobo.h"
#include "app/therma/node/Soysauce.h"
#include "app/therma/node/Towel.h"
#include "app/therma/node/UI.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/Director.h"
#include "framework/D.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/play/RoadBase.h"

namespace thermaplay {

class Road : public roadkit::RoadBase {
public:
    // What the road saw on its way.
    bool introShown = false;
    int swipes = 0;
    int knocks = 0;
    int eggPopups = 0;                 // how often the egg popup was asked for
    int colorId = 0;                   // the bath item's colour id at the closing
    eng::Color3B water1, water2;       // the pool's colours at the closing
    std::string closingParticle;       // the heroine's closing burst

    // "select", the hot spring's button, the scene shown.
    bool fromSelect() {
        auto staging = stage("select");
        host::game().startup();
        step();
        auto* button = find([](eng::Node* n) { return n->getName() == "therma"; });
        if (!check(button, "no hot spring button on select")) return false;
        aim(button, "hot spring button");
        tap(center(button));
        if (!wait([] { return main() != nullptr; }, 2, "the hot spring scene")) return false;
        introShown = find([](eng::Node* n) { return n->getClassName() == "Cartoon"; }) != nullptr;
        return true;
    }

    // The scene entered straight with a table (a later start stage).
    bool enter(const dv::Params& params) {
        host::game().enterScene("therma", params);
        step();
        return wait([] { return main() != nullptr; }, 2, "the hot spring scene");
    }

    // The intro, the arrival and the pan's wait; at start stage 1 the bar has slid in.
    bool arrive() {
        auto staging = stage("arrive");
        if (!wait([] { return main()->_moverOver; }, 30, "the end of the pan's wait")) return false;
        if (main()->_stage != 1) return true;
        return wait([] { return bar() && !main()->bath().uiLock(); }, 2, "the bath item bar");
    }

    // Drags bath item `id` (1 petals, 2 herbs, 3 milk) from the bar into the pool; done when
    // the towel popup is asked for.
    bool bathItem(int id) {
        auto staging = stage("bath item");
        const int before = main()->towels().towelFrameCount();
        return dropItem(id) &&
               wait([&] { return main()->towels().towelFrameCount() > before; }, 8, "the towels after the bath item");
    }
    // Only the drag of bath item `id` into the pool.
    bool dropItem(int id) {
        therma::Item* item = barItem(id);
        if (!check(item, "no bath item " + std::to_string(id))) return false;
        const float X = host::settings().X_OFFSET;
        aim(item, "bath item " + std::to_string(id));
        drag(center(item), {480 + X, 200}, 12);
        return check(item->_used, "bath item " + std::to_string(id) + " not taken by the pool");
    }

    // The two towels, four swipes each (up, down, right, left).
    bool towels() {
        auto staging = stage("towels");
        if (!wait([] { return main()->stage() == therma::Stage::Towels; }, 8, "the towel popup")) return false;
        for (size_t n = 1; n <= 2; ++n) {
            for (int fold = 1; fold <= 4; ++fold) {
                auto ready = [n] {
                    therma::Towel* t = towel();
                    return t && main()->towels().towelTable().size() == n && !main()->towels().towelFrameLock() && !t->_isLock;
                };
                if (!wait(ready, 4, "towel " + std::to_string(n) + " fold " + std::to_string(fold))) return false;
                const Vec2 at = center(towel());
                aim(towel(), "towel " + std::to_string(n));
                const Vec2 swipe = fold == 1 ? Vec2{0, 80} : fold == 2 ? Vec2{0, -80} : fold == 3 ? Vec2{80, 0} : Vec2{-80, 0};
                drag(at, at + swipe, 6);
                ++swipes;
            }
        }
        return wait([] { return main()->stage() == therma::Stage::Hunger; }, 12, "the hunger talk after the towels");
    }

    // Two eggs from the sieve into the bowl, three knocks each.
    bool toSieve() {
        if (!wait([] { return main()->stage() == therma::Stage::Eggs; }, 30, "the egg popup")) return false;
        return wait([] { return sieveEgg(6) && main()->eggs().sieve()->numberOfRunningActions() == 0; }, 3,
                    "the sieve");
    }
    bool eggs() {
        auto staging = stage("eggs");
        if (!toSieve()) return false;
        const Vec2 bowl = main()->eggs().bowl()->worldpoint();
        for (int n : {6, 5}) {
            therma::Egg* egg = sieveEgg(n);
            if (!check(egg, "no egg " + std::to_string(n) + " in the sieve")) return false;
            aim(egg, "egg " + std::to_string(n));
            aim(main()->eggs().bowl(), "bowl");
            drag(center(egg), bowl, 10);
            const size_t want = n == 6 ? 1u : 2u;
            if (!wait([want] { return main()->eggs().bowlEgg().size() == want; }, 2, "egg " + std::to_string(n) + " in the bowl"))
                return false;
        }
        for (int k = 1; k <= 3; ++k)
            for (size_t i = 0; i < 2; ++i) {
                auto ready = [i] {
                    therma::Egg* e = therma::live(main()->eggs().bowlEgg()[i]);
                    return e && !e->_isLock;
                };
                if (!wait(ready, 3, "egg " + std::to_string(i + 1) + " knock " + std::to_string(k))) return false;
                aim(therma::live(main()->eggs().bowlEgg()[i]), "egg in the bowl " + std::to_string(i + 1));
                tap(center(therma::live(main()->eggs().bowlEgg()[i])));
                ++knocks;
            }
        return wait([] { return main()->eggs().eggFinishcount() == 2; }, 3, "both eggs cracked");
    }

    // The bottle over the bowl twice; then the eating and the closing to the hand-back.
    bool soy() {
        auto staging = stage("soy");
        for (int pour = 1; pour <= 2; ++pour) {
            auto home = [] {
                therma::Soysauce* b = bottle();
                return b && !b->_isLock && b->p().distance(b->_iniP) < 0.5f;
            };
            if (!wait(home, 4, "the bottle for pour " + std::to_string(pour))) return false;
            const Vec2 from = center(bottle());
            const Vec2 to = main()->eggs().bowl()->worldpoint();
            aim(bottle(), "soy bottle");
            aim(main()->eggs().bowl(), "bowl");
            drag(from, to, 12);
            if (!wait([pour] { return bottle() && bottle()->_count == pour; }, 1, "pour " + std::to_string(pour)))
                return false;
        }
        return wait([] { return main()->stage() == therma::Stage::Eating; }, 6, "the eating");
    }

    // From the eating to "select", noting the pool and the closing burst while the scene is there.
    bool toTheEnd() {
        auto staging = stage("eating");
        return wait(
            [this] {
                note();
                return running() == "select";
            },
            30, "the hand-back to select");
    }

    // The whole road from "select" with the bath item (at start stage 1).
    bool play(int item) {
        return fromSelect() && arrive() && bathItem(item) && towels() && eggs() && soy() && toTheEnd();
    }

    // ---- taking over -------------------------------------------------------------------------
    // From any moment of the hot spring (after the road or a child's own touches), plays on to
    // the hand-back: each turn looks at the running scene and the stage and takes the next
    // step that is ready, else waits a frame. False (and `failure` naming the stage) when the
    // hand-back has not come within `limitSeconds`.
    bool enterActivity() { return fromSelect(); }
    bool takeOver(float limitSeconds) { return takeOverBy(limitSeconds, *this); }
    // The next step from the running scene and stage (true), or one frame when none is ready
    // (false). A step that did not take leaves its miss in `failure` and is tried again.
    bool nextStep() { return nextStepBy(*this); }
    [[nodiscard]] static bool handedBack() { return handedBackTo("select", 12); }
    // The running scene and the stage, for a failure.
    [[nodiscard]] static std::string where() {
        therma::Main* m = main();
        return m ? "therma stage " + std::to_string(static_cast<int>(m->stage())) : "scene \"" + running() + "\"";
    }
    // One step from where the play is; false when nothing is ready to take (no frame stepped).
    bool tryStep() {
        therma::Main* m = main();
        if (!m) return false;
        switch (m->stage()) {
            case therma::Stage::BathItem: {
                if (!bar() || m->bath().uiLock()) return false;
                for (int id = 1; id <= 3; ++id)
                    if (therma::Item* item = barItem(id); item && !item->_used && !item->_touchLock) return dropItem(id), true;
                return false;
            }
            case therma::Stage::Towels: {
                therma::Towel* t = towel();
                if (!t || m->towels().towelFrameLock() || t->_isLock || t->_rowing || t->_stage > 4)
                    return false;
                const Vec2 at = center(t);
                const int fold = t->_stage;
                const Vec2 swipe = fold == 1 ? Vec2{0, 80} : fold == 2 ? Vec2{0, -80} : fold == 3 ? Vec2{80, 0} : Vec2{-80, 0};
                drag(at, at + swipe, 6);
                ++swipes;
                return true;
            }
            case therma::Stage::Eggs: return eggStep(m);
            default: return false;
        }
    }

    // The egg stage in whatever state it is: an egg from the sieve, a knock, or a pour.
    bool eggStep(therma::Main* m) {
        auto* bowlNode = m->eggs().bowl();
        if (!bowlNode) return false;
        if (m->eggs().bowlEgg().size() < 2) {
            if (m->eggs().eggHeld() || m->eggs().eggcount() >= 2) return false;
            auto* sieve = m->eggs().sieve();
            if (!sieve || sieve->numberOfRunningActions() > 0) return false;
            for (auto& c : sieve->getChildren())
                if (auto* egg = dynamic_cast<therma::Egg*>(c.get());
                    egg && !egg->isDestroyed() && !egg->_isLock && egg->_stage == 1) {
                    drag(center(egg), bowlNode->worldpoint(), 10);
                    return true;
                }
            return false;
        }
        if (m->eggs().eggFinishcount() < 2) {
            for (auto& w : m->eggs().bowlEgg())
                if (therma::Egg* e = therma::live(w); e && !e->_isLock && !e->_knockFinish) {
                    tap(center(e));
                    ++knocks;
                    return true;
                }
            return false;
        }
        therma::Soysauce* b = bottle();
        if (!b || b->_isLock || b->p().distance(b->_iniP) >= 0.5f || b->_count >= 2) return false;
        drag(center(b), bowlNode->worldpoint(), 12);
        return true;
    }

    // ---- the tree ----------------------------------------------------------------------------
    [[nodiscard]] static therma::Main* main() {
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "therma" ? s->getMainLayer<therma::Main>() : nullptr;
    }
    [[nodiscard]] static therma::UI* bar() { return main() ? main()->bath().ui() : nullptr; }
    [[nodiscard]] static therma::Item* barItem(int id) {
        therma::UI* ui = bar();
        if (!ui) return nullptr;
        for (auto& w : *ui->_items)
            if (therma::Item* item = therma::live(w); item && item->_id == id) return item;
        return nullptr;
    }
    [[nodiscard]] static therma::Towel* towel() { return main() ? main()->towels().towel() : nullptr; }
    // The egg of number n (its z in the sieve) while it lies in the sieve.
    [[nodiscard]] static therma::Egg* sieveEgg(int n) {
        auto* sieve = main() ? main()->eggs().sieve() : nullptr;
        if (!sieve) return nullptr;
        for (auto& c : sieve->getChildren())
            if (auto* egg = dynamic_cast<therma::Egg*>(c.get()); egg && egg->_z == n && !egg->isDestroyed()) return egg;
        return nullptr;
    }
    [[nodiscard]] static therma::Soysauce* bottle() {
        return dynamic_cast<therma::Soysauce*>(
            find([](eng::Node* n) { return dynamic_cast<therma::Soysauce*>(n) && !n->isDestroyed(); }));
    }

protected:
    void note() {
        therma::Main* m = main();
        if (!m) return;
        eggPopups = m->eggs().eggFrameCount();
        colorId = m->_colorId;
        auto color = [](const std::optional<common::Rgba>& c) {
            if (!c) return eng::Color3B{};
            auto ch = [](float v) { return static_cast<uint8_t>(v * 255 + 0.5f); };
            return eng::Color3B{ch(c->r), ch(c->g), ch(c->b)};
        };
        water1 = color(m->_water1->_endRgb);
        water2 = color(m->_water2->_endRgb);
        if (therma::Pobo* pobo = therma::live(m->_pobo))
            if (therma::Tinted* mask = pobo->mask())
                for (auto& c : mask->getChildren())
                    if (auto* p = dynamic_cast<eng::ParticleSystem*>(c.get())) {
                        const std::string& f = p->getFile();
                        if (f.find("hua") != std::string::npos || f.find("yao") != std::string::npos ||
                            f.find("milk") != std::string::npos)
                            closingParticle = f;
                    }
    }

};

}  // namespace thermaplay
