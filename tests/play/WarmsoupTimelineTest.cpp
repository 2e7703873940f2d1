// The warm soup's timeline on its road, from "select" through the intro, the making scene and
// the serving back to "select", as script tables read as the activity's script: sounds, entries,
// banner calls and clips, each timed from the event that starts it, and the places and z orders
// of the heroines, the pot, the bowl and the spoons at each stage; the direct start at the
// feeding as a road variant. Voice lengths are set to the activity's fallbacks; clip lengths
// are the armature files' own.
#include <gtest/gtest.h>

#include "app/warmsoup/node/Bowl.h"
#include "app/warmsoup/node/FrontPanda.h"
#include "app/warmsoup/node/Pot.h"
#include "app/warmsoup/node/SidePanda.h"
#include "engine/armature/Armature.h"
#include "framework/Screen.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Timeline.h"
#include "tests/play/SoupRoad.h"

namespace {

using eng::Vec2;
using soupkit::SoupRoad;

class WarmsoupTimeline : public kit::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        for (auto [clip, seconds] : {std::pair{"v237199", 3.0}, {"v237201", 5.0}, {"sfx23728034", 1.0}})
            eng::Mixer::get().setLength(clip, seconds);
    }
    static double fpb(const char* clip) { return eng::Armature::create("bone/sj_fpb", "fpb")->clipSeconds(clip); }

    // The feeding, four spoonfuls, from the first mouth opening (the small spoon has arrived):
    // each dip, the sip 1 s into the scoop, the swallow at the mouth 1.5 + 0.2 + 0.5 s after the
    // scoop began, the next opening when the swallow clip ends; after the fourth, the satisfied
    // clip and the hand-back.
    static kit::Script feeding() {
        kit::Script rows = {{"clip fpb/fpb_zz1"}, {"sound sfx23730039", "", 0}, {"clip fpb/fpb_zz2", "clip fpb/fpb_zz1", fpb("fpb_zz1")}};
        for (int n = 1; n <= 4; ++n) {
            // The dip flies d / 1000 s to the dip point, d below 0.15 s: 1 s + the flight.
            kit::Script spoonful = {{"mark spoon dips", "clip fpb/fpb_zz1", kit::kAnyTime},
                                    {"sound sfx23728033", "mark spoon dips", 1.0 + 0.075, 0.09},
                                    {"sound sfx23730041", "sound sfx23728033", 1.2},
                                    {"clip fpb/fpb_zz3", "", 0}};
            if (n < 4)
                spoonful.insert(spoonful.end(), {{"clip fpb/fpb_zz1", "clip fpb/fpb_zz3", fpb("fpb_zz3")},
                                                 {n % 2 == 1 ? "sound sfx23730040" : "sound sfx23730039", "", 0},
                                                 {"clip fpb/fpb_zz2", "clip fpb/fpb_zz1", fpb("fpb_zz1")}});
            rows.insert(rows.end(), spoonful.begin(), spoonful.end());
        }
        rows.insert(rows.end(), {{"clip fpb/fpb_zz4", "clip fpb/fpb_zz3", fpb("fpb_zz3")},
                                 {"sound sfx23730043", "", 0},
                                 {"sound sfx23727024", "", 0},
                                 {"entry select", "clip fpb/fpb_zz4", fpb("fpb_zz4")}});
        return rows;
    }
    static void watchTheSmallSpoon(kit::Recorder& rec) {
        // Locked again after it has once been free: a dip, not its entry.
        rec.when("spoon dips", [seenFree = std::weak_ptr<eng::Node>()]() mutable {
            auto* m = SoupRoad::room();
            auto* s = m ? SoupRoad::live(std::weak_ptr<warmsoup::Spoonmini>(m->_spoonMini)) : nullptr;
            if (s && !s->_lock) seenFree = s->weak();
            return s && s->_lock && seenFree.lock().get() == s;
        });
    }
    // The feeding places: the bowl and its rim in the middle, the spoon in from the right edge.
    static void expectFeedingPlaces(warmsoup::Main* m) {
        const float W = dv::V::w();
        EXPECT_TRUE(kit::placed({{"seated heroine", m->_sitPobo.get(), {W / 2, 274.3f}, 3},
                                 {"bowl in the middle", m->_bowl.get(), {W / 2, 140}, 8},
                                 {"bowl rim", m->_bowlUp.get(), {W / 2, 140}, 10},
                                 {"small spoon in", m->_spoonMini.get(), {W / 2 + 100, 200}, 11}}));
        EXPECT_FLOAT_EQ(m->getScale(), 1.3f);
        EXPECT_TRUE(m->_bowlUp->isVisible());
    }
};

TEST_F(WarmsoupTimeline, FollowsItsScriptFromSelectThroughMakingAndServingBackToSelect) {
    const float W = dv::V::w(), H = dv::V::h();
    kit::Recorder rec;
    SoupRoad road;

    // ---- first visit: the walk-in from off the left edge, the front heroine waiting hidden ----
    bool walkChecked = false;
    rec.when("side heroine made", [&] {
        auto* m = SoupRoad::room();
        bool made = m && m->_sidePobo && !m->_sidePobo->isDestroyed();
        if (made && !walkChecked) {
            walkChecked = true;
            EXPECT_TRUE(kit::placed({{"view node", m->_viewNode.get(), {W / 2, H / 2}, 10},
                                     {"side heroine made", m->_sidePobo.get(), {-W / 2 - 337.4f, -308.6f}, 1000, 2},
                                     {"front heroine", m->_frontPobo.get(), {-286.1f, -71.8f}, 1000}}));
            EXPECT_FALSE(m->_frontPobo->isVisible());
            EXPECT_FLOAT_EQ(m->_sidePobo->getScale(), 1.2f);
        }
        return made;
    });
    bool arrivalChecked = false;
    rec.when("front heroine shown", [&] {
        auto* m = SoupRoad::room();
        bool shown = m && m->_frontPobo && m->_frontPobo->isVisible();
        if (shown && !arrivalChecked) {
            arrivalChecked = true;  // she has handed over: hidden or gone
            EXPECT_TRUE(!m->_sidePobo || m->_sidePobo->isDestroyed() || !m->_sidePobo->isVisible());
        }
        return shown;
    });

    // ---- second visit: the ladle's scoops and pours, the clearing ------------------------------
    auto ladle = [] {
        auto* m = SoupRoad::room();
        return m && m->_spoon && !m->_spoon->isDestroyed() ? m->_spoon.get() : nullptr;
    };
    rec.when("scoop dip", [=] { auto* l = ladle(); return l && !l->_isScoop; });
    // Locked with its scoop flag set: when it is made, and at each pour dip.
    rec.when("ladle locked, scoop next", [=] { auto* l = ladle(); return l && l->_isScoop && l->_lock; });
    int poursChecked = 0;
    rec.when("ladle behind the rim", [&] {
        auto* l = ladle();
        bool behind = l && l->getLocalZOrder() == 9;
        if (behind && poursChecked < 3) {
            ++poursChecked;
            EXPECT_TRUE(kit::placed({{"pouring ladle " + std::to_string(poursChecked), l, {W / 2 - 30, 200}, 9}}));
        }
        return behind;
    });
    bool servingChecked = false;
    rec.when("ladle in", [&] {
        auto* m = SoupRoad::room();
        auto* l = ladle();
        bool in = l && !l->_lock && l->_times == 1 && l->_isScoop;
        if (in && !servingChecked) {
            servingChecked = true;
            EXPECT_TRUE(kit::placed({{"seated heroine", m->_sitPobo.get(), {W / 2, 274.3f}, 3},
                                     {"pot", m->_pot.get(), {W / 2 + 90, 155}, 5},
                                     {"pot rim", m->_up.get(), {W / 2 + 90, 137.6f}, 7},
                                     {"ladle at rest", l, {W / 2 + 120, 210}, 11},
                                     {"bowl in", m->_bowl.get(), {W / 2 - 80, 140}, 8},
                                     {"bowl rim", m->_bowlUp.get(), {W / 2 - 80, 140}, 10}}));
            EXPECT_FLOAT_EQ(m->getScale(), 1.4f);
            EXPECT_FLOAT_EQ(m->_pot->getScale(), 0.4f);
            EXPECT_FLOAT_EQ(l->getScale(), 0.5f);
        }
        return in;
    });
    bool feedingChecked = false;
    rec.when("small spoon in", [&] {
        auto* m = SoupRoad::room();
        bool in = m && m->_spoonMini && !m->_spoonMini->_lock && m->_spoonMini->_times == 1;
        if (in && !feedingChecked) {
            feedingChecked = true;
            expectFeedingPlaces(m);
        }
        return in;
    });
    watchTheSmallSpoon(rec);

    ASSERT_TRUE(road.play(true)) << road.failure;
    EXPECT_TRUE(walkChecked && arrivalChecked && servingChecked && feedingChecked);
    EXPECT_EQ(poursChecked, 3);
    const auto& entries = host::game().entries();
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[1].name, "warmsoupmake");
    EXPECT_FALSE(entries[1].params.isSoupFinish.has_value());
    EXPECT_EQ(entries[1].transition, "fade");
    EXPECT_EQ(entries[2].name, "warmsoup");
    EXPECT_EQ(entries[2].params.isSoupFinish, std::optional<bool>(true));
    EXPECT_EQ(entries[2].transition, "");
    EXPECT_EQ(entries[3].params.id, 10);
    EXPECT_EQ(entries[3].transition, "fade");

    const kit::Script firstVisit = {
        {"entry warmsoup"},
        {"banner removeAd"},
        {"sound bgm23713"},
        {"clip bcpobo/bcpobo_putongsh3_2_1|bcpobo/bcpobo_putongsh3_2_2|bcpobo/bcpobo_putongsh3_2_3"},
        {"sound v237199", "", 0.3},
        {"clip bcpobo/bcpobo_hx", "sound v237199", 3.7},  // the talk ends 3 + 1 s after the call
        {"sound 23709002", "sound v237199", kit::kAnyTime},  // the bubble's smoke turns the foods into soup
        {"mark side heroine made"},
        {"clip spb/spb_zou", "", 0},
        {"sound sfx23728035", "clip spb/spb_zou", 0.5},
        {"sound sfx23728036", "clip spb/spb_zou", 1.0},
        {"sound sfx23728037", "clip spb/spb_zou", 1.5},
        {"mark front heroine shown", "clip spb/spb_zou", 1.5},
        {"clip fpb/fpb_jjhz1", "", 0},
        {"sound sfx23730038", "", 0},
        {"clip fpb/fpb_jjhz2", "clip fpb/fpb_jjhz1", fpb("fpb_jjhz1")},
        {"clip fpb/fpb_jjhz3", "clip fpb/fpb_jjhz1", 3.0},
        {"entry warmsoupmake", "clip fpb/fpb_jjhz3", fpb("fpb_jjhz3")},
    };
    EXPECT_TRUE(kit::follows(rec, firstVisit, {"sound", "entry", "banner"}));

    // The making scene: the foods in the road's order, the pot always in the order cabbage,
    // corn, meat, potato, the flavours closed by the tick, the finish and the hand-over.
    const kit::Script making = {
        {"entry warmsoupmake"},
        {"sound v237200"},
        {"sound v237218"},                  // cabbage
        {"sound v237219"},                  // corn
        {"sound v237221"},                  // potato: peeled first
        {"sound sfx23726034"},              // both sides peeled: its cutting
        {"sound v237220"},                  // meat
        {"banner removeAd"},                // the pot stage
        {"sound sfx23723116", "", 0},       // the stove's switch
        {"sound sfx23723117", "", 0},       // its fire
        {"sound sfx23728021"},              // the pours, in the pot's fixed order
        {"sound sfx23728022"},
        {"sound sfx23728023"},
        {"sound sfx23728024"},
        {"banner addAd"},                   // the flavour menu
        {"sound sfx23728025", "", 0},       // the pot's second boiling
        {"sound sfx23726037"},              // the second flavour done: the tick comes
        {"sound 17901001"},
        {"sound sfx23726038"},              // the tick: the menu leaves, the stirring starts
        {"sound sfx23723120"},              // the stove goes out
        {"sound sfx23728038", "", 0.2},     // the flame has shrunk: the finish
        {"sound sfx23720002", "", 1.0 + 0.5},
        {"sound v237201", "", 0.3},
        {"entry warmsoup", "", 5.0},
    };
    EXPECT_TRUE(kit::follows(rec, making, {"entry", "banner"}));

    // The serving: the zoom (0.5 s) brings the ladle; three scoops and pours; the clearing
    // (0.3 + 0.2 s) and the zoom out (0.5 s) end with the banner; the small spoon arrives 0.5 s
    // later and the heroine opens her mouth.
    kit::Script serving = {
        {"entry warmsoup"},
        {"banner removeAd"},
        {"sound bgm23713"},
        {"clip fpb/fpb_jjdj2"},
        {"sound sfx23730008", "", 0},
        {"sound sfx23730009", "clip fpb/fpb_jjdj2", 2.8},
        {"clip fpb/fpb_jjhx", "clip fpb/fpb_jjdj2", fpb("fpb_jjdj2")},
        {"sound sfx23722011", "clip fpb/fpb_jjdj2", 0.5},
        {"mark ladle locked, scoop next", "", 0},
    };
    for (int k = 1; k <= 3; ++k)
        serving.insert(serving.end(), {{"sound sfx23728001"},
                                       {"mark scoop dip"},
                                       {"sound sfx23728031", "", 0},
                                       {"sound sfx23728001"},
                                       {"mark ladle locked, scoop next"},
                                       {"mark ladle behind the rim", "", 0.3},
                                       {"sound sfx23728032", "", 0}});
    serving.insert(serving.end(), {{"banner addAd", "sound sfx23728032", 1.0 + 0.3 + 0.2 + 0.5},
                                   {"clip fpb/fpb_zz1", "banner addAd", 0.5}});
    kit::Script feed = feeding();
    serving.insert(serving.end(), feed.begin() + 1, feed.end());
    EXPECT_TRUE(kit::follows(rec, serving, {"sound", "entry", "banner"}, rec.timeOf("entry warmsoup", 1).value_or(0)));
}

// The host's direct start at the feeding: the banner at once, no zoom, the bowl full in the
// middle, then the same four spoonfuls.
TEST_F(WarmsoupTimeline, TheDirectStartAtTheFeedingFollowsTheSameSpoonfuls) {
    kit::Recorder rec;
    watchTheSmallSpoon(rec);
    SoupRoad road;
    host::game().enterScene("warmsoup", {.isSoupFinish = true, .isEatSoup = true});
    ASSERT_TRUE(road.wait([] { return SoupRoad::room() && SoupRoad::room()->_spoonMini; }, 2, "the small spoon")) << road.failure;
    warmsoup::Main* m = SoupRoad::room();
    EXPECT_TRUE(kit::placed({{"small spoon made", m->_spoonMini.get(), {dv::V::w() + 100, 200}, 11, 2}}));
    bool checked = false;
    rec.when("feeding places", [&] {
        bool in = !m->_spoonMini->_lock;
        if (in && !checked) {
            checked = true;
            expectFeedingPlaces(m);
        }
        return in;
    });
    ASSERT_TRUE(road.feed()) << road.failure;
    EXPECT_TRUE(checked);
    kit::Script script = {{"entry warmsoup"}, {"banner addAd"}, {"banner removeAd"}, {"sound bgm23713"},
                          {"clip fpb/fpb_jjdj2"}, {"sound sfx23730008", "", 0}, {"sound sfx23730009", "clip fpb/fpb_jjdj2", 2.8},
                          {"clip fpb/fpb_zz1", "entry warmsoup", 0.5, 2.0 / 60}};
    kit::Script feed = feeding();
    script.insert(script.end(), feed.begin() + 1, feed.end());
    EXPECT_TRUE(kit::follows(rec, script, {"entry", "banner"}));
    EXPECT_EQ(rec.count("sound sfx23722011"), 0);  // no ladle
}

}  // namespace
