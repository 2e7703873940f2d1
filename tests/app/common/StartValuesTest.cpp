// A scene entered with a start value it does not know: where the scene gives other values a
// meaning (the soup making, the batter, the hot spring: their scene is built and no stage
// starts) that holds; otherwise one log line names the value and the scene starts at its first
// stage. Values it knows start where they say, with no log line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/manualskirt/layer/MainLayer.h"
#include "app/manualskirt/scene/ManualskirtScene.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/scene/PumpkinmakeScene.h"
#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/Broom.h"
#include "app/snowman/scene/SnowmanScene.h"
#include "app/therma/layer/MainLayer.h"
#include "app/therma/scene/ThermaScene.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/scene/WarmsoupmakeScene.h"
#include "framework/D.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace {

class StartValues : public kit::Fixture {
protected:
    template <class S>
    static S* scene() {
        return dynamic_cast<S*>(dv::D::getRunningDvScene());
    }
    template <class S, class M>
    static M* mainOf() {
        auto* s = scene<S>();
        return s ? s->template getMainLayer<M>() : nullptr;
    }
};

TEST_F(StartValues, AnUnknownValueStartsTheFirstStageWithOneLogLineUnlessTheSceneGivesItAMeaning) {
    auto wait = [this](const std::function<bool()>& done, float seconds) { return advanceUntil(done, seconds); };
    // The snowman's first stage: the intro, then the broom to sweep with.
    auto snowmanSweeps = [&] {
        auto* s = scene<snowman::Snowman>();
        if (!s || !s->getCartoonLayer()) return false;
        return wait([&] {
            auto* m = mainOf<snowman::Snowman, snowman::Main>();
            auto b = m ? m->_broomNode.lock() : nullptr;
            return b && !b->_lock;
        }, 30);
    };
    struct Row {
        std::string scene;
        dv::Params params;
        std::string logged;  // the line naming the value, or empty: none
        std::function<bool()> starts;
    };
    const Row rows[] = {
        {"snowman", {.quickType = 9}, "scene \"snowman\": unknown quickType 9 (it takes 1 to 5); starting at the first stage",
         snowmanSweeps},
        {"snowman", {.quickType = 0}, "scene \"snowman\": unknown quickType 0", snowmanSweeps},
        {"manualskirt", {.stage = 4}, "scene \"manualskirt\": unknown stage 4 (it takes 1, 2 or 3); starting at the first stage",
         [&] {
             auto* s = scene<manualskirt::Manualskirt>();
             return s && s->_stage == 1 && wait([&] {
                        auto* m = mainOf<manualskirt::Manualskirt, manualskirt::Main>();
                        return m && m->stage() == manualskirt::Stage::Leaves;
                    }, 30);
         }},
        // Known values: where they say, no line.
        {"manualskirt", {.stage = 2}, "",
         [&] {
             return wait([&] {
                 auto* m = mainOf<manualskirt::Manualskirt, manualskirt::Main>();
                 return m && m->stage() == manualskirt::Stage::Flowers;
             }, 30);
         }},
        {"snowman", {.quickType = 3}, "", [&] { auto* s = scene<snowman::Snowman>(); return s && !s->getCartoonLayer(); }},
        // The scene's own meaning of other values: built, no stage.
        {"warmsoupmake", {.quickIndex = 9}, "",
         [&] {
             auto* s = scene<warmsoupmake::Warmsoupmake>();
             if (!s || s->_quickIndex != 9 || !mainOf<warmsoupmake::Warmsoupmake, warmsoupmake::Main>()) return false;
             return !wait([&] {
                 auto* m = mainOf<warmsoupmake::Warmsoupmake, warmsoupmake::Main>();
                 return m && m->stage() != warmsoupmake::Stage::Start;
             }, 10);
         }},
        {"pumpkinmake", {.stage = 9}, "",
         [&] {
             auto* s = scene<pumpkinmake::Pumpkinmake>();
             if (!s || s->_stage != 9 || !mainOf<pumpkinmake::Pumpkinmake, pumpkinmake::Main>()) return false;
             return !wait([&] {
                 auto* m = mainOf<pumpkinmake::Pumpkinmake, pumpkinmake::Main>();
                 return m && m->stage() != pumpkinmake::Stage::Kitchen;
             }, 10);
         }},
        {"therma", {.stage = 9}, "",
         [&] {
             auto* s = scene<therma::ThermaScene>();
             return s && s->_stage == 9 && wait([&] {
                        auto* m = mainOf<therma::ThermaScene, therma::Main>();
                        return m && m->stage() == therma::Stage::Rest;
                    }, 40);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene + " " + row.params.str());
        eng::Director::reset();
        host::apply(host::settings());
        clearLog();
        host::game().enterScene(row.scene, row.params);
        step();
        step();
        EXPECT_EQ(countLog("unknown "), row.logged.empty() ? 0 : 1);
        if (!row.logged.empty()) {
            EXPECT_EQ(countLog(row.logged), 1);
        }
        EXPECT_TRUE(row.starts());
    }
}

}  // namespace
