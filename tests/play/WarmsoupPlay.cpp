// The warm soup's two roads through the serving scene, played as a child would from "select".
#include <gtest/gtest.h>

#include "app/warmsoup/layer/MainLayer.h"
#include "app/warmsoup/node/Spoon.h"
#include "app/warmsoup/node/Spoonmini.h"
#include "engine/Director.h"
#include "framework/Framework.h"
#include "host/Game.h"
#include "host/SelectScene.h"
#include "tests/kit/Kit.h"

namespace {

using eng::Vec2;

// Plays the serving scene with real taps and drags and reads its state straight from the main
// layer. One test taps the button on the selection scene and waits for the intro to hand over; the
// other enters with the soup finished, ladles three times, feeds four spoonfuls and waits for
// "select". Both poll frame by frame: a drag goes out only once its node is unlocked, since the
// scene locks it between moves.
class WarmsoupPlay : public kit::Fixture {
protected:
    [[nodiscard]] static std::string running() {
        auto* s = eng::Director::get().getRunningScene();
        return s ? s->getName() : "";
    }
    // Null when no scene runs or the running one is not a dv::Scene.
    [[nodiscard]] static warmsoup::Main* main() {
        auto* s = dynamic_cast<dv::Scene*>(eng::Director::get().getRunningScene());
        return s ? s->getMainLayer<warmsoup::Main>() : nullptr;
    }
    // Waits (at most `seconds`) until the node is there and unlocked.
    template <class T>
    T* untilFree(const std::shared_ptr<T>& (*field)(warmsoup::Main*), float seconds) {
        // Counts 60 steps to a second, so 5 s is at most 300. The field is read anew each step
        // because the node may not exist yet; the main layer itself must already be there.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            const auto& n = field(main());
            if (n && !n->_lock) return n.get();
            step();
        }
        return nullptr;
    }
    // Drags the node on the zoomed layer from its place to `to`.
    void carry(eng::Node* node, Vec2 to, float divisor) {
        // The offset is measured in the parent's space and multiplied by the layer's scale: 100
        // units at scale 1.4 make a 140 unit drag.
        Vec2 from = center(node);
        drag(from, from + (to - node->getPosition()) * divisor, 8);
    }
};

const std::shared_ptr<warmsoup::Spoon>& ladleOf(warmsoup::Main* m) { return m->_spoon; }
const std::shared_ptr<warmsoup::Spoonmini>& spoonOf(warmsoup::Main* m) { return m->_spoonMini; }

TEST_F(WarmsoupPlay, FromSelectTheIntroHandsOverToTheMakingScene) {
    host::game().startup();
    step();
    auto* button = findByName("warmsoup");
    ASSERT_TRUE(button);
    tap(center(button));
    step();
    EXPECT_EQ(running(), "warmsoup");
    EXPECT_TRUE(findByClass("Cartoon"));
    for (int f = 0; f < 60 * 20 && running() != "warmsoupmake"; ++f) step();
    EXPECT_EQ(running(), "warmsoupmake");
    const auto& e = host::game().entries();
    // The selection scene opened by startup() is not counted, so the tap's entry is the first.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].name, "warmsoup");
    EXPECT_TRUE(e[0].params.empty());
    EXPECT_EQ(e[1].name, "warmsoupmake");
    EXPECT_TRUE(e[1].params.empty());
    EXPECT_EQ(e[1].transition, "fade");
    EXPECT_EQ(e[1].seconds, 0.5f);
    EXPECT_EQ(e[1].colour, (eng::Color3B{255, 255, 255}));
    advance(2);
    EXPECT_TRUE(errors().empty());
}

TEST_F(WarmsoupPlay, TheSoupIsLadledAndFedAndTheSceneHandsBackToSelect) {
    // Cleared first, so the one reset expected at the end belongs to this run.
    dv::hotUpdate::clearCount();
    host::game().startup();
    step();
    // The making scene's last step.
    host::game().enterScene("warmsoup", {.isSoupFinish = true});
    step();
    // Each round is two drags, pot then bowl, with a wait for the unlock before each.
    for (int k = 1; k <= 3; ++k) {
        auto* ladle = untilFree(&ladleOf, 5);
        ASSERT_TRUE(ladle) << k;
        carry(ladle, main()->_potPos, main()->_scale);
        ladle = untilFree(&ladleOf, 5);
        ASSERT_TRUE(ladle) << k;
        carry(ladle, main()->_bowlPos, main()->_scale);
    }
    for (int n = 1; n <= 4; ++n) {
        // The first wait also spans the ladle's clearing and the zoom out, hence `_initScale`
        // below.
        auto* spoon = untilFree(&spoonOf, 8);
        ASSERT_TRUE(spoon) << n;
        carry(spoon, main()->_bowlPos, main()->_initScale);
    }
    for (int f = 0; f < 60 * 10 && running() != "select"; ++f) step();
    EXPECT_EQ(running(), "select");
    const auto* last = host::game().lastEntry();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->params, (dv::Params{.id = 10}));
    EXPECT_EQ(last->transition, "fade");
    EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
    // The activity stands out on the selection scene.
    advance(0.5f);
    auto* back = dynamic_cast<host::ActivityButton*>(findByName("warmsoup"));
    ASSERT_TRUE(back);
    EXPECT_GT(back->scale(), 1);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
