/*
 * Plays the activity through two routes that share the same gestures. play() chains the legs in
 * order and stops at the first that fails, while nextStep() looks at the current stage, makes one
 * gesture that fits it and returns, so it can pick up part-way. Each leg first waits for the state
 * it needs, then sends down, move and up events with simulated frames between them. The main layer
 * and the sun are looked up afresh from the running scene, and the counters gather what the
 * gestures achieved.
 */
#pragma once
// The rice harvest's whole road as a child plays it, for the playthrough test and the
// benchmark: from "select" through the intro, the three rows (ten cuts each), the dump and the
// zoom, the raking until the spreading completes during a drag, the sun (three taps, or one
// press held to the end), the cheer and the interstitial, to "riceshelling". It drives the
// director's touch queue and simulated time only, and records where it got stuck.
//
//   ricekit::RiceRoad road;
//   EXPECT_TRUE(road.play(false)) << road.failure;
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "app/farmlandharvest/layer/MainLayer.h"
#include "app/farmlandharvest/node/Bar.h"
#include "app/farmlandharvest/node/Harvester.h"
#include "app/farmlandharvest/node/Rake.h"
#include "app/farmlandharvest/node/Rice.h"
#include "app/farmlandharvest/node/Sunsprite.h"
#include "engine/Director.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/play/RoadBase.h"

namespace ricekit {

class RiceRoad : public roadkit::RoadBase {
public:
    using Stage = farmlandharvest::Stage;

    // Filled by harvest() alone, so a road driven through nextStep() leaves it at 0.
    int cuts = 0;          // plants cut on the way
    bool completedInDrag = false;
    // Counts presses, not stretches of drying: a held sun gives 1, the tapped road 3.
    int sunTouches = 0;

    // The && chain stops at the first leg that returns false, so later legs never touch a scene
    // that is not ready for them.
    bool play(bool holdSun) {
        return fromSelect() && harvest() && rake() && dry(holdSun) && handOver();
    }

    bool fromSelect() {
        auto staging = stage("select");
        return enterActivity();
    }

    bool handOver() {
        auto staging = stage("hand-over");
        return wait([] { return running() == "riceshelling"; }, 20, "the hand-over to riceshelling");
    }

    // From the stand-in of "riceshelling" back to "select" by its back button.
    bool backFromShelling() {
        auto staging = stage("rice shelling");
        // Waits for the button as well as the scene name, because the code below uses the button's
        // node.
        if (!wait([] { return running() == "riceshelling" && find([](eng::Node* n) { return n->getClassName() == "BackButton"; }); },
                  2, "the rice shelling's back button"))
            return false;
        advance(1);  // the fade in
        auto* back = find([](eng::Node* n) { return n->getClassName() == "BackButton"; });
        aim(find([](eng::Node* n) { return n->getName() == "note"; }), "rice shelling note");
        aim(back, "back button");
        tap(center(back));
        return wait([] { return running() == "select"; }, 2, "select after the rice shelling");
    }

    bool harvest() {
        auto staging = stage("harvest");
        for (int row = 1; row <= 3; ++row) {
            // driveRow() succeeds only once the stage has left Harvest, so this wait for rows 2
            // and 3 really waits for the next row. The first wait also has to outlast the intro.
            if (!wait([] { return main() && main()->stage() == Stage::Harvest; }, 25, "row " + std::to_string(row))) return false;
            if (!driveRow()) return false;
        }
        // Counted once, after the third row, from the plants' own flags. The sum is added to cuts,
        // so a second harvest() on the same road would add to the first.
        for (auto& row : main()->_rice)
            for (auto& plant : row) cuts += plant->_beingBroken ? 1 : 0;
        return true;
    }
    bool driveRow() {
        // drive() also returns when its frames run out, so the stage check is what tells a
        // finished row from a stuck one.
        drive(*main());
        return check(main()->stage() != Stage::Harvest, "the row did not end");
    }

    // One drag in rows over the grid until the rake locks.
    bool rake() {
        auto staging = stage("rake");
        if (!wait([] { return main() && main()->stage() == Stage::Raking; }, 12, "the rake")) return false;
        auto* m = main();
        auto* r = m->spreading().rakeNode();
        aim(r, "rake");
        const Vec2 begin = center(r), beginPos = r->p();
        const float x0 = r->_rect.minX() + 2, x1 = r->_rect.maxX() - 2;
        // Turns a wanted rake position into a touch point: the rake's shift from its start,
        // enlarged by kZoom, is added to the first touch. A rake shift of 8 therefore needs a
        // finger shift of 8 * kZoom.
        auto finger = [&](Vec2 rakeAt) { return begin + (rakeAt - beginPos) * farmlandharvest::Rake::kZoom; };
        down(0, begin);
        step();
        Vec2 at = beginPos;
        // Moves in n equal steps measured on the longer axis, with at least one step. As n is
        // rounded down, a step can exceed stepLength: a 34 point descent at 8 gives n = 4 and
        // steps of 8.5. It stops as soon as the rake locks, leaving at where the finger last was.
        auto go = [&](Vec2 to, float stepLength) {
            const float d = std::max(std::abs(to.x - at.x), std::abs(to.y - at.y));
            const int n = std::max(1, static_cast<int>(d / stepLength));
            const Vec2 from = at;
            for (int i = 1; i <= n && !r->_lock; ++i) {
                at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(n));
                move(0, finger(at));
                step();
            }
        };
        // Sweeps in a zigzag: down to the row's height, then across, right on even rows and left
        // on odd ones. Rows lie 34 apart, so with a Y_OFFSET of 0 they run at 180, 146, 112 and so
        // on.
        for (int row = 0; row < farmlandharvest::SpreadingStage::kGridRows && !r->_lock; ++row) {
            const float y = 180 + host::settings().Y_OFFSET - 34 * static_cast<float>(row);
            go({at.x, y}, 8);
            go({row % 2 ? x0 : x1, y}, 8);
        }
        // Read before the finger lifts; after up() a lock caused by the release would look the
        // same as one reached during the drag.
        completedInDrag = r->_lock;
        up(0, finger(at));
        step();
        return check(r->_lock, "the spreading did not complete");
    }

    bool dry(bool hold) {
        auto staging = stage("dry");
        if (!wait([] { return sun() && sun()->_canTouch; }, 12, "the sun")) return false;
        auto* m = main();
        auto* bar = m->drying().progressBar();
        if (!check(bar, "no drying bar")) return false;
        aim(bar, "drying bar");
        if (hold) {
            aim(sun(), "sun");
            const Vec2 at = center(sun());
            down(0, at);
            step();
            ++sunTouches;
            if (!wait([&] { return bar->_times == farmlandharvest::Bar::kTotal; }, 10, "the held sun")) return false;
            up(0, at);
            step();
            return true;
        }
        for (int k = 0; k < 3; ++k) {
            // A tap counts only when the bar has stopped running and the sun accepts touches, so
            // both are awaited before each one.
            if (!wait([&] { return !bar->_viewSchedule && sun() && sun()->_canTouch; }, 5, "the sun at rest"))
                return false;
            aim(sun(), "sun");
            tap(center(sun()));
            ++sunTouches;
            if (!wait([&] { return !bar->_viewSchedule; }, 5, "the drying run " + std::to_string(k + 1))) return false;
        }
        // The bar also stops between taps, so only its total shows that the drying is complete.
        return check(bar->_times == farmlandharvest::Bar::kTotal, "three taps did not dry the rice");
    }

    // ---- take-over (tests/play/Chaos.h): the next step from the stage ----------------------------

    bool enterActivity() {
        // Cleared before startup, so that a later reset count covers this road only.
        dv::hotUpdate::clearCount();
        host::game().startup();
        step();
        auto* button = find([](eng::Node* n) { return n->getName() == "farmlandharvest"; });
        if (!check(button, "no rice harvest button on select")) return false;
        aim(button, "rice harvest button");
        tap(center(button));
        return wait([] { return main() != nullptr; }, 2, "the rice harvest scene");
    }
    [[nodiscard]] static bool handedBack() { return handedBackTo("riceshelling", std::nullopt); }
    bool takeOver(float limitSeconds) { return takeOverBy(limitSeconds, *this); }
    // Returns true when it made a gesture and false when it only let a frame pass. True does not
    // mean the gesture succeeded; the next call judges by the stage again.
    bool nextStep() {
        auto* m = main();
        if (!m) return idle("the rice harvest scene (" + running() + ")");
        stuckAt = "stage " + std::to_string(static_cast<int>(m->stage()));
        switch (m->stage()) {
            case Stage::Harvest:
                if (auto* h = m->harvester(); h && !h->_lock) {
                    stuckAt = "the harvester";
                    drive(*m);
                    return true;
                }
                return idle("the harvester");
            case Stage::Raking:
                if (auto* r = m->spreading().rakeNode(); r && !r->_lock) {
                    stuckAt = "the rake";
                    rake();
                    return true;
                }
                return idle("the rake");
            case Stage::Drying:
                // One tap per call, so the drying takes several calls, with idle frames while the
                // bar runs.
                if (auto* s = sun(); s && s->_canTouch && m->drying().progressBar() && !m->drying().progressBar()->_viewSchedule) {
                    stuckAt = "the sun";
                    tap(center(s));
                    ++sunTouches;
                    return true;
                }
                return idle("the sun");
            default: return idle(stuckAt);
        }
    }

    // ---- the tree ----------------------------------------------------------------------------
    // Holds the harvester and drives it right, 5 points a frame, until the row ends or 400
    // frames pass.
    void drive(farmlandharvest::Main& m) {
        aim(m.harvester(), "harvester");
        Vec2 at = center(m.harvester());
        // Keeps the touch at least 20 points in from the left edge: a harvester centred at -170 is
        // touched at x = 20.
        at.x = std::max(at.x, 20.0f);
        down(0, at);
        step();
        // At 5 points a frame, 400 frames carry the finger at most 2000 points.
        for (int i = 0; i < 400 && m.stage() == Stage::Harvest; ++i) {
            at.x += 5;
            move(0, at);
            step();
        }
        up(0, at);
        step();
    }
    bool idle(const std::string& what) {
        stuckAt = what;
        // Time must move on here, or a caller waiting for the stage to change would see the same
        // frame again.
        step();
        return false;
    }
    // Null while another scene runs; the name is checked before the layer is fetched as this
    // activity's type.
    [[nodiscard]] static farmlandharvest::Main* main() {
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "farmlandharvest" ? s->getMainLayer<farmlandharvest::Main>() : nullptr;
    }
    [[nodiscard]] static farmlandharvest::Sunsprite* sun() { return main() ? main()->drying().sunNode() : nullptr; }
};

}  // namespace ricekit
