// The snowman's timeline on its road, from "select" back to "select", as one table read as the
// activity's script: each sound, scene entry, banner call and character clip with its time from
// the event that starts it, and at each stage the place and z order of what the child handles.
// Voice lengths are set to the fallbacks the activity uses, so no time hangs on res/; the
// heroines' clip lengths are the armature files' own.
#include <gtest/gtest.h>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/bar/Scrollview.h"
#include "app/snowman/node/FrontPanda.h"
#include "app/snowman/node/Snowboy.h"
#include "engine/armature/Armature.h"
#include "framework/Screen.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Timeline.h"
#include "tests/play/SnowmanDriver.h"

namespace {

using eng::Vec2;

// One footstep of the side heroine: one of four, at random.
const std::string kStep = "sound sfx23726009|sfx23726010|sfx23726011|sfx23726012";

class SnowmanTimeline : public kit::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        auto& mixer = eng::Mixer::get();
        for (auto [clip, seconds] : {std::pair{"v237194", 3.0}, {"v237195", 2.0}, {"v237196", 2.0}, {"sfx23730016", 2.0},
                                     {"sfx23726024", 3.0}, {"sfx23730018", 3.0}, {"sfx23730099", 1.0}, {"sfx23730098", 1.0}})
            mixer.setLength(clip, seconds);
    }
    static double clipLength(const char* file, const char* figure, const char* clip) {
        return eng::Armature::create(file, figure)->clipSeconds(clip);
    }
};

TEST_F(SnowmanTimeline, FollowsItsScriptFromSelectToSelect) {
    const float W = dv::V::w(), H = dv::V::h(), X = host::settings().X_OFFSET, Y = host::settings().Y_OFFSET;
    const double stfk1 = clipLength("bone/sj_fpb", "fpb", "fpb_stfk1"), stfk3 = clipLength("bone/sj_fpb", "fpb", "fpb_stfk3"),
                 dxr = clipLength("bone/sj_fpb", "fpb", "fpb_dxr_1"), reng = clipLength("bone/sj_spb", "spb", "spb_reng");
    kit::Recorder rec;
    snowplay::Driver play;
    ASSERT_TRUE(play.fromSelect()) << play.failure;
    snowman::Main* m = snowplay::Driver::main();
    ASSERT_TRUE(m);
    eng::Node* stage = m->_leftNode.get();

    // The world as built: the stage frame, the drift, the piles, the snowman's hidden parts and
    // the hidden winter heroine.
    std::vector<kit::Place> world = {{"view node", m->_viewNode.get(), {W / 2, H / 2 - Y}},
                                     {"stage frame", stage, {0, -145}, 100},
                                     {"drift", m->_midSnow.get(), {-11.1f, 22.5f}, 400},
                                     {"body", m->_snowBoy.get(), {-7.7f, 77.6f}, 600},
                                     {"head", m->_snowHead.node.get(), {-12.3f, 207.5f}, 601},
                                     {"head shadow", m->_snowHead._shadow.get(), {-11.6f, 151.3f}, 600},
                                     {"winter heroine", m->_winterPobo.get(), {293.1f, 82.6f}, 1000}};
    const Vec2 piles[] = {{-138.6f, 130}, {205, 140}, {-137.6f, -14.5f}, {237.1f, -3}};
    for (int d = 1; d <= 4; ++d)
        world.push_back({"pile " + std::to_string(d), m->_ScatteredSnows[size_t(d - 1)].lock().get(), piles[d - 1], 397 + d});
    EXPECT_TRUE(kit::placed(world));
    EXPECT_FALSE(m->_snowBoy->isVisible() || m->_snowHead.node->isVisible() || m->_winterPobo->isVisible());

    // ---- conditions the script counts from ----------------------------------------------------
    rec.when("eighth stroke", [m] { return m->_midSnow->_expect == 9; });
    bool pilesChecked = false;
    rec.when("broom leaves", [&] {
        auto b = m->_broomNode.lock();
        bool leaving = b && b->_lock && m->_midSnow->_index == 9;
        if (leaving && !pilesChecked) {
            pilesChecked = true;  // each pile where its second sweep put it
            const Vec2 swept[] = {{-47.6f, 14.3f}, {25.8f, 10.4f}, {-6.7f, -7.8f}, {-10, -8.5f}};
            std::vector<kit::Place> at;
            for (int d = 1; d <= 4; ++d) at.push_back({"swept pile " + std::to_string(d), m->_ScatteredSnows[size_t(d - 1)].lock().get(), swept[d - 1]});
            EXPECT_TRUE(kit::placed(at));
        }
        return leaving;
    });
    rec.when("pat", [m] {
        auto s = m->_shovel.lock();
        return s && s->_lock && m->_dottedline.lock();
    });
    rec.when("frame shown", [m] {
        auto d = m->_dottedline.lock();
        return d && d->isVisible();
    });
    // The dotted outline of the current hand turns off: the glove is being worn.
    auto popup = [m]() -> snowman::Glovewindows* {
        for (auto& c : m->getChildren())
            if (auto* g = dynamic_cast<snowman::Glovewindows*>(c.get()); g && !g->isDestroyed()) return g;
        return nullptr;
    };
    bool outlineWasOn = false;
    rec.when("outline off", [&] {
        auto* g = popup();
        bool on = g && (g->_dottedline[0]->isVisible() || g->_dottedline[1]->isVisible());
        bool off = outlineWasOn && !on;
        outlineWasOn = on;
        return off;
    });
    rec.when("ball full", [m] { return m->_sidePobo && m->_sidePobo->_lock && m->_sidePobo->_runDistance > 0; });
    // The path that grows each ball to full size: 4 x (W + W/2 - 393) for the body, 4 x (W - 162)
    // for the head.
    auto progress = [m, W] {
        auto& s = m->_sidePobo;
        if (!s) return 0.0f;
        return s->_runDistance / (s->_ballIndex == 1 ? 4 * (W + W / 2 - 393) : 4 * (W - 162));
    };
    rec.when("past 0.4", [=] { return progress() > 0.4f; });
    rec.when("past 0.7", [=] { return progress() > 0.7f; });
    rec.when("body shown", [m] { return m->_snowBoy->isVisible(); });
    rec.when("head shown", [m] { return m->_snowHead.node->isVisible(); });

    // ---- sweeping: the broom enters from beyond the right edge to (244, 0) ----------------------
    ASSERT_TRUE(play.until([&] { return m->_broomNode.lock() != nullptr; }, 15, "broom")) << play.failure;
    EXPECT_TRUE(kit::placed({{"broom made", m->_broomNode.lock().get(), {W / 2 + 100, 0}, 401}}));
    ASSERT_TRUE(play.until([&] { return !m->_broomNode.lock()->_lock; }, 5, "broom in")) << play.failure;
    EXPECT_TRUE(kit::placed({{"broom in", m->_broomNode.lock().get(), {244, 0}, 401}}));
    ASSERT_TRUE(play.sweep()) << play.failure;
    EXPECT_TRUE(pilesChecked);

    // ---- patting: the shovel at (139.6, 227.3), the frame at (-7.1, 113.9), then 70 lower -------
    EXPECT_TRUE(kit::placed({{"shovel in", m->_shovel.lock().get(), {139.6f, 227.3f}, 401},
                             {"pat frame 1", m->_dottedline.lock().get(), {-7.1f, 113.9f}, 400}}));
    bool secondFrame = false;
    rec.when("second frame checked", [&] {
        auto s = m->_shovel.lock();
        if (!secondFrame && s && s->_index == 2 && !s->_lock) {
            secondFrame = true;
            EXPECT_TRUE(kit::placed({{"pat frame 2", m->_dottedline.lock().get(), {-7.1f, 43.9f}, 400}}));
        }
        return secondFrame;
    });
    ASSERT_TRUE(play.pat()) << play.failure;
    EXPECT_TRUE(secondFrame);

    // ---- gloves: the side heroine runs in from (W/2 - 31, -169); the popup and its pieces -------
    EXPECT_TRUE(kit::placed({{"side heroine made", m->_sidePobo.get(), {W / 2 - 31, -169}, 1000},
                             {"front heroine", m->_frontPobo.get(), {289, -128}, 1000}}));
    EXPECT_TRUE(m->_sidePobo->isFlippedX());
    ASSERT_TRUE(play.until([&] { auto* g = popup(); return g && !g->_glove[1]->_lock; }, 6, "glove 2 in")) << play.failure;
    {
        auto* g = popup();
        const float rest = X >= 60 ? W / 2 - 150 : W / 2 - 120;
        EXPECT_TRUE(kit::placed({{"side heroine at her spot", m->_sidePobo.get(), {162, -169}},
                                 {"popup", g, {W / 2, 230 + Y}, 9999},
                                 {"hand 1", g->_hands[0].get(), {140, -184.6f}, 10},
                                 {"hand 2", g->_hands[1].get(), {-140, -184.6f}, 10},
                                 {"outline 1", g->_dottedline[0].get(), {140, -31.5f}, 10},
                                 {"outline 2", g->_dottedline[1].get(), {-140, -31.5f}, 10},
                                 {"glove 2 at rest", g->_glove[1].get(), {rest, 0}, 13},
                                 {"glove 1 waiting", g->_glove[0].get(), {W / 2 + 120, 0}, 13}}));
        EXPECT_TRUE(m->_frontPobo->isVisible());
        EXPECT_FALSE(m->_sidePobo->isVisible());
    }
    ASSERT_TRUE(play.gloves()) << play.failure;

    // ---- rolling: on screen 2 the heroine waits at (W/2 + 69, -169) ------------------------------
    for (int ball = 1; ball <= 2; ++ball) {
        ASSERT_TRUE(play.until([&] { return !m->_sidePobo->_lock && m->_sidePobo->isVisible(); }, 15, "ball to roll"))
            << play.failure;
        EXPECT_TRUE(kit::placed({{"view node on screen 2", m->_viewNode.get(), {W / 2 - W, H / 2 - Y}},
                                 {"side heroine rolling", m->_sidePobo.get(), {W / 2 + 69, -169}, 1000},
                                 {"winter heroine on screen 2", m->_winterPobo.get(), {W / 2 + 220, 72.6f}, 1000}}))
            << "ball " << ball;
        EXPECT_FALSE(m->_winterPobo->isVisible());
        ASSERT_TRUE(play.roll()) << play.failure;
        ASSERT_TRUE(play.until([&] { return ball == 1 ? m->_snowBoy->isVisible() : m->_snowHead.node->isVisible(); }, 6, "ball on"))
            << play.failure;
        EXPECT_TRUE(kit::placed({{"view node back", m->_viewNode.get(), {W / 2, H / 2 - Y}},
                                 {"thrower", m->_sidePobo.get(), {162, -169}}}))
            << "ball " << ball;
    }

    // ---- decoration: the bar at (850 + 2X, 230 + Y), the tick button at (700 + 2X, 810 + Y) ------
    ASSERT_TRUE(play.until([&] { return m->decoration().bar() && !m->decoration().bar()->_touchLock; }, 8, "face bar"))
        << play.failure;
    EXPECT_TRUE(kit::placed({{"bar", m->decoration().bar().get(), {X >= 60 ? 810 + 2 * X : 850 + 2 * X, 230 + Y}, 100},
                             {"tick button", m->decoration().okButton().get(), {X >= 60 ? 660 + 2 * X : 700 + 2 * X, 810 + Y}, 999}}));
    // Each bar's outline, at the first pick: face, arms 1, scarf 1, hat 1.
    struct Outline {
        Vec2 at;
        float scale;
    };
    const std::vector<Outline> outlines = {{{-11.6f, 211.8f}, 1}, {{-5.2f, 165.4f}, 1}, {{-8.8f, 126.4f}, 0.9f}, {{-14.3f, 275.4f}, 0.8f}};
    int outlinesSeen = 0;
    rec.when("outline shown", [&] {
        auto o = m->decoration().outline();
        bool on = o && o->isVisible();
        if (on && outlinesSeen < 4 && m->_stage == outlinesSeen + 1) {
            const Outline& want = outlines[size_t(outlinesSeen++)];
            EXPECT_TRUE(kit::placed({{"outline of bar " + std::to_string(outlinesSeen), o.get(), want.at, 1000}}));
            EXPECT_FLOAT_EQ(o->getScale(), want.scale) << "bar " << outlinesSeen;
        }
        return on;
    });
    ASSERT_TRUE(play.decorate({})) << play.failure;
    EXPECT_EQ(outlinesSeen, 4);
    ASSERT_TRUE(play.ending()) << play.failure;
    EXPECT_TRUE(kit::placed({{"cheering front heroine", m->_frontPobo.get(), {289, -128}, 400}}));

    const auto* hand = host::game().lastEntry();
    EXPECT_EQ(hand->params.id, 11);
    EXPECT_EQ(hand->transition, "fade");
    EXPECT_FLOAT_EQ(hand->seconds.value_or(0), 0.5f);

    // ---- the script ---------------------------------------------------------------------------
    std::vector<kit::Cue> script = {
        // intro: the talk's first clip, the voice 0.3 s later, the talk's end 3 + 1 s after the call
        {"entry snowman"},
        {"sound sfx23729009"},
        {"sound bgm23712"},
        {"clip bcpobo/bcpobo_putongsh3_2_1|bcpobo/bcpobo_putongsh3_2_2|bcpobo/bcpobo_putongsh3_2_3"},
        {"sound v237194", "", 0.3},
        {"clip bcpobo/bcpobo_hx", "sound v237194", 3.7},
        // sweeping
        {"sound v237195"},
        {"sound sfx23726001", "sound v237195", 2.0},  // the broom enters after the voice
        {"mark eighth stroke"},
        {"mark broom leaves", "mark eighth stroke", 0.1 + 2 * 0.12 + 0.8},
        {"sound sfx23726001", "", 0},
        // patting: the shovel enters once the broom is out (0.5 s) and has waited 0.1 s
        {"sound sfx23726001", "", 0.6},
        {"mark frame shown", "", 0.5},
        {"mark pat"},
        {"sound sfx23726007", "mark pat", 0.3},
        {"mark frame shown", "mark pat", 0.8 + 2 * 0.12},
        {"mark pat"},
        {"sound sfx23726007", "mark pat", 0.3},
        {"sound sfx23726002", "mark pat", 0.3 + 0.55 + 0.5},
        // gloves: the run-in with its footsteps, the popup, the voice, glove 2 enters
        {"clip spb/spb_pao", "sound sfx23726002", 0.3},
        {"clip fpbhz/fpb_hx", "", 0},
        {kStep, "clip spb/spb_pao", 0.3},
        {kStep, "clip spb/spb_pao", 0.6},
        {"sound sfx23726013", "clip spb/spb_pao", 0.9},
        {"sound sfx23720005", "clip spb/spb_pao", 1.0},
        {"sound v237196", "sound sfx23720005", 0.5 + 0.3},
        {"sound sfx23726016", "sound v237196", 2.0},
        {"sound sfx23726017"},
        {"mark outline off"},
        {"sound sfx23726019", "mark outline off", 0},
        {"sound sfx23726034", "sound sfx23726019", 0.5 + 0.3 + 0.05},
        {"sound sfx23726016", "", 0},  // glove 1 enters
        {"sound sfx23726017"},
        {"mark outline off"},
        {"sound sfx23726019", "mark outline off", 0},
        {"sound sfx23726034", "sound sfx23726019", 0.5 + 0.3 + 0.05},
        {"sound sfx23720006", "sound sfx23726034", 1.0},  // popup out
        {"sound sfx23726020", "sound sfx23720006", 0.1 + 0.3},
        {"clip fpb/fpb_stfk1", "", 0},
        {"sound sfx23730013", "", 0},
        {"clip fpb/fpb_stfk2", "clip fpb/fpb_stfk1", stfk1},
        {"sound sfx23726035", "", 0},
        {"sound sfx23730044", "", 0},
        {"clip fpb/fpb_stfk3", "clip fpb/fpb_stfk2", 3.0},
    };
    // Each ball: the pan to screen 2 with five footsteps, the winter heroine's snowball clip, the
    // rolling, the walk back with its footsteps, the throw and the landing.
    for (int ball = 1; ball <= 2; ++ball) {
        std::vector<kit::Cue> rows = {
            {"clip spb/spb_zou", ball == 1 ? "clip fpb/fpb_stfk3" : "clip spb/spb_reng", ball == 1 ? stfk3 : reng},
            {kStep, "clip spb/spb_zou", 0},
            {kStep, "clip spb/spb_zou", 0.4},
            {kStep, "clip spb/spb_zou", 0.8},
            {kStep, "clip spb/spb_zou", 1.2},
            {kStep, "clip spb/spb_zou", 1.6},
            {"sound sfx23726013", "clip spb/spb_zou", 2.0},
            {"sound sfx23726021", "clip spb/spb_zou", 2.0},
            {"clip fpb/fpb_dxr_1", "", 0},
            {"sound sfx23730096", "", 0},
            {"sound sfx23730015", "sound sfx23726021", 4.0},
            {"sound sfx23726023", "clip fpb/fpb_dxr_1", dxr},
            {"clip spb/spb_gxqdj1", "", 0},
            {"sound sfx23730016", "", 0},
            {"sound v237197", "sound sfx23726023", 1.0},
            {"clip spb/spb_gxq1", "sound sfx23726023", kit::kAnyTime},  // the child's first touch
            {"sound sfx23726024", "", 0},
            {"sound sfx23730018", "", 0},
            {"mark past 0.4"},
            {"clip spb/spb_gxq2", "", 0},
            {"mark past 0.7"},
            {"clip spb/spb_gxq3", "", 0},
            {"mark ball full"},
            {kStep, "mark ball full", 0},
            {kStep, "mark ball full", 0.5},
            {kStep, "mark ball full", 1.0},
            {kStep, "mark ball full", 1.5},
            {"sound sfx23726013", "mark ball full", 2.0},
            {"clip spb/spb_reng", "mark ball full", 2.0},
            {ball == 1 ? "sound sfx23730020" : "sound sfx23730021", "", 0},
            {ball == 1 ? "sound sfx23726028" : "sound sfx23726029", "", 0},
            {ball == 1 ? "mark body shown" : "mark head shown", "clip spb/spb_reng", 0.3 + 0.3},
        };
        script.insert(script.end(), rows.begin(), rows.end());
    }
    // Walk-off, then the bars: face, arms, scarf, hat (hat 1 hides the banner), gifts.
    std::vector<kit::Cue> tail = {
        {"clip spb/spb_zou", "clip spb/spb_reng", reng},
        {kStep, "clip spb/spb_zou", 0},
        {kStep, "clip spb/spb_zou", 0.3},
        {"sound sfx23726013", "clip spb/spb_zou", 0.6},
        {"sound sfx23726037", "clip spb/spb_zou", 1.5},  // createUI: the tick button made
        {"sound sfx23726030", "", 0},                     // the face bar enters
        {"sound v237198", "", 0},
    };
    script.insert(script.end(), tail.begin(), tail.end());
    for (int bar = 1; bar <= 4; ++bar) {
        std::vector<kit::Cue> rows = {
            {"sound sfx23728001"},  // pick
            {"sound sfx23720009", "", 0},  // the outline's first blink beeps
            {"sound sfx23726031"},  // drop on the outline
            {"sound sfx23726032", "", 0.3 + 0.05},
            {"sound sfx23726036", "", 0},
            {"sound sfx23726037", "", 0},  // the tick button swings in
            {"sound 17901001"},              // its tap
            {"sound sfx23726038"},
            {"sound sfx23726030", "", 0.3 + 0.2},  // the next bar enters
        };
        if (bar == 4) rows.insert(rows.begin() + 4, kit::Cue{"banner removeAd", "sound sfx23726031", 0.35});
        script.insert(script.end(), rows.begin(), rows.end());
    }
    tail = {
        {"banner removeAd", "sound sfx23726030", 0},  // the gift bar hides the banner
        {"sound sfx23728001"},
        {"sound sfx23726031"},
        {"sound sfx23726032", "", 0.3 + 0.05},
        {"sound sfx23726034", "", 0},
        {"sound sfx23726037", "", 0},
        {"sound 17901001"},
        {"sound sfx23726038"},     // the tap's step
        {"sound sfx23726038", "", 0},  // finishsnowman
        {"sound sfx23726038", "", 0},  // the button's leave runs its step again, which returns
        {"clip spb/spb_pao"},
        {kStep, "clip spb/spb_pao", 0.7},
        {"sound sfx23726013", "clip spb/spb_pao", 1.0},
        {"clip fpbhz/fpb_jili1_1", "clip spb/spb_pao", 1.0},
        {"sound sfx23730022", "", 0},
        // the ending: the framed photo at 0.9 s, the hand-back at 5.5 s
        {"sound sfx23726033", "clip fpbhz/fpb_jili1_1", 0.5 + 0.2 + 0.2},
        {"entry select", "clip fpbhz/fpb_jili1_1", 5.5},
    };
    script.insert(script.end(), tail.begin(), tail.end());
    EXPECT_TRUE(kit::follows(rec, script, {"sound", "entry", "banner"}));
}

}  // namespace
