/*
 * Checks the front and side views of an animated character: which bones each season shows, and
 * which clips a talk plays. The dress tests put on one season after another and compare the bones,
 * since some of them are set by the new season and others keep the state the last one left. The
 * talk tests walk through begin, speaking and end, with and without an owner layer. Each character
 * must get one frame after it is made, because its first render applies the start season and
 * position.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/node/BasePobo.h"
#include "app/common/node/BaseSidePobo.h"
#include "engine/armature/ArmatureData.h"
#include "framework/Framework.h"
#include "tests/kit/Kit.h"

namespace {

using common::BasePobo;
using common::BaseSidePobo;

// The endings of the bone variants: none for spring and autumn, "_x" for summer, "_d" for winter,
// and "_s" for home and leaf.
const std::vector<std::string> kSuffixes{"", "_x", "_d", "_s"};

// Every bone of an armature file with what it shows.
using Look = std::map<std::string, std::pair<bool, std::string>>;

// Takes the bone names from the file in the source tree and their state from the live armature, so
// two characters can be compared bone by bone. If the file can't be read, the test is marked as
// failed and the map comes back empty.
Look look(eng::Armature& a, const std::string& file) {
    auto data = eng::loadArmatureFile(std::string(AW_SOURCE_DIR) + "/res/" + file + ".json");
    EXPECT_TRUE(data) << file;
    Look out;
    if (!data) return out;
    for (auto& b : data->bones) {
        eng::Bone bone = a.getBone(b.name);
        out[b.name] = {bone.isShown(), bone.displayFile()};
    }
    return out;
}

// Stands for the layer that a character reports to, and counts how often it is told to move her
// down.
class Owner : public dv::Layer, public common::SpeakOwner {
public:
    void pandaMoveDown() override { ++movedDown; }
    int movedDown = 0;
};

class Side : public BaseSidePobo {
public:
    using BaseSidePobo::BaseSidePobo;
    // Records each movement event, so a test can see what the base passes on to a subclass.
    void movementHandler(int type, const std::string& clip) override { events.emplace_back(type, clip); }
    std::vector<std::pair<int, std::string>> events;
};

class Pobo : public kit::Fixture {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        scene_ = std::make_shared<dv::Scene>();
        eng::Director::get().runWithScene(scene_);
    }
    // Adds the character to the scene but runs no frame; the caller steps, and can set a position
    // before that.
    template <class T>
    std::shared_ptr<T> make(common::PoboParams p) {
        auto h = std::make_shared<T>(p);
        h->to(scene_);
        return h;
    }
    // The season-rule bones B + suffix show exactly for the given suffix.
    static void expectSeasonBones(eng::Armature& a, const std::vector<std::string>& names, const std::string& suffix,
                                  const std::string& season) {
        for (auto& b : names)
            for (auto& s : kSuffixes)
                if (a.hasBone(b + s)) {
                    // Reached just for variants that the armature has, as not every rule bone
                    // comes in all four. With "_d" expected, "fpb_ys_d" must be shown, and
                    // "fpb_ys", "fpb_ys_x" and "fpb_ys_s" hidden wherever they exist.
                    EXPECT_EQ(a.getBone(b + s).isShown(), s == suffix) << season << " " << b + s;
                }
    }
    std::shared_ptr<dv::Scene> scene_;
};

// One change of dress on the front view. `before` is worn first, so a bone that the new season
// fails to set would show up with its old state.
struct FrontRow {
    std::string season, before, suffix;
    bool hat;                     // shown
    std::string mao, maox;        // displays when shown
    bool bow, bag, scarf;
};

TEST_F(Pobo, FrontDressPerSeason) {
    const std::vector<FrontRow> rows{
        {"spring", "winter", "", true, "fpb_mao", "fpb_maox", true, true, false},
        {"summer", "winter", "_x", false, "", "", true, true, false},
        {"autumn", "winter", "", true, "fpb_mao", "fpb_maox", true, true, false},
        {"winter", "summer", "_d", true, "fpb_mao_d", "fypb_maox_d", false, true, true},
        {"home", "winter", "_s", false, "", "", true, false, false},
        // The hat is left as the dress before put it.
        {"leaf", "winter", "_s", true, "fpb_mao_d", "fypb_maox_d", true, true, false},
        {"leaf", "home", "_s", false, "", "", true, true, false},
    };
    for (auto& r : rows) {
        auto pobo = make<BasePobo>({.file = "bone/sj_fpbhz", .armatureName = "fpbhz"});
        step();
        // The earlier dress goes on after the first render, so both changes act on a finished
        // armature.
        pobo->initClothes(r.before);
        pobo->initClothes(r.season);
        SCOPED_TRACE(r.season + " after " + r.before);
        expectSeasonBones(*pobo, {"fpb_ys", "fpb_ys1", "fpb_ys2", "fpb_ysz", "fpb_zs", "fpb_zs1", "fpb_zs2", "fpb_zsz",
                                  "fpb_zdt", "fpb_ydt"},
                          r.suffix, r.season);
        EXPECT_EQ(pobo->getBone("fpb_st").displayFile(), "fpb_st" + r.suffix);
        EXPECT_EQ(pobo->getBone("fpb_mao").isShown(), r.hat);
        EXPECT_EQ(pobo->getBone("fpb_maox").isShown(), r.hat);
        // The display of a hidden bone is left unchecked, because the rows give none for it.
        if (r.hat) {
            EXPECT_EQ(pobo->getBone("fpb_mao").displayFile(), r.mao);
            EXPECT_EQ(pobo->getBone("fpb_maox").displayFile(), r.maox);
        }
        EXPECT_EQ(pobo->getBone("fpb_hdj").isShown(), r.bow);
        EXPECT_EQ(pobo->getBone("fpb_bao").isShown(), r.bag);
        EXPECT_EQ(pobo->getBone("fpb_yl").isShown(), r.scarf);
        EXPECT_EQ(pobo->getBone("fpb_yl1").isShown(), r.scarf);
        if (r.scarf) {
            EXPECT_EQ(pobo->getBone("fpb_yl").displayFile(), "fpb_yl_d");
            EXPECT_EQ(pobo->getBone("fpb_yl1").displayFile(), "fpb_yl1_d");
        }
        EXPECT_FALSE(pobo->getBone("fpb_wq").isShown());
        EXPECT_FALSE(pobo->getBone("fpb_zz").isShown());
        // Taken out before the next row, so the scene holds one character at a time.
        pobo->remove();
    }
}

struct SideRow {
    std::string season, before, suffix;
    bool winterHat;
    bool scarf;                    // shown
    std::string scarfDisplay;      // when shown
    std::string rightBag;          // display of "spb_ybao"
};

TEST_F(Pobo, SideDressPerSeason) {
    const std::vector<SideRow> rows{
        // Outside winter the scarf and the bags keep what the dress before gave them.
        {"spring", "winter", "", false, true, "spb_yl_d", "spb_ybao_d"},
        {"spring", "summer", "", false, false, "", "spb_ybao"},
        {"summer", "winter", "_x", false, false, "", "spb_ybao_d"},
        {"autumn", "winter", "", false, true, "spb_yl_d", "spb_ybao_d"},
        {"winter", "summer", "_d", true, true, "spb_yl_d", "spb_ybao_d"},
        {"leaf", "winter", "_s", false, true, "spb_yl_d", "spb_ybao_d"},
    };
    for (auto& r : rows) {
        // Here the earlier dress comes in as the start season and is put on by the first render,
        // unlike in the front test, which calls initClothes twice.
        auto pobo = make<BaseSidePobo>({.file = "bone/sj_spb", .armatureName = "spb", .season = r.before});
        step();
        pobo->initClothes(r.season);
        SCOPED_TRACE(r.season + " after " + r.before);
        expectSeasonBones(*pobo, {"spb_ys", "spb_ss", "spb_zs", "spb_zdt", "spb_ydt", "spb_mao", "spb_maox"}, r.suffix,
                          r.season);
        EXPECT_EQ(pobo->getBone("spb_st").displayFile(), "spb_st" + r.suffix);
        EXPECT_EQ(pobo->getBone("spb_mao_d1").isShown(), r.winterHat);
        // Summer takes the winter scarf off, while spring, autumn and leaf leave it as it was:
        // spring after winter still has it, spring after summer has none.
        EXPECT_EQ(pobo->getBone("spb_yl").isShown(), r.scarf);
        if (r.scarf) {
            EXPECT_EQ(pobo->getBone("spb_yl").displayFile(), r.scarfDisplay);
        }
        // The winter bag stays in every row that follows winter, summer included, although summer
        // hides the scarf.
        EXPECT_EQ(pobo->getBone("spb_ybao").displayFile(), r.rightBag);
        EXPECT_TRUE(pobo->getBone("spb_ybao").isShown());
        EXPECT_FALSE(pobo->getBone("spb_zbao").isShown());
        EXPECT_FALSE(pobo->getBone("spb_z_hdj").isShown());
        EXPECT_FALSE(pobo->getBone("spb_wq").isShown());
        EXPECT_TRUE(pobo->getBone("spb_y_hdj").isShown());  // never touched by the dress
        pobo->remove();
    }
}

TEST_F(Pobo, SpringAndAutumnGiveTheSameDressOnBothBases) {
    auto f1 = make<BasePobo>({.file = "bone/sj_fpbhz", .armatureName = "fpbhz"});
    auto f2 = make<BasePobo>({.file = "bone/sj_fpbhz", .armatureName = "fpbhz"});
    auto s1 = make<BaseSidePobo>({.file = "bone/sj_spb", .armatureName = "spb"});
    auto s2 = make<BaseSidePobo>({.file = "bone/sj_spb", .armatureName = "spb", .season = "winter"});
    step();
    f1->initClothes();
    f2->initClothes("winter");
    f2->initClothes("autumn");
    s2->initClothes("autumn");
    // The whole look must match, hat, bow and scarf included: on the front view autumn undoes
    // everything that winter changed.
    EXPECT_EQ(look(*f1, "bone/sj_fpbhz"), look(*f2, "bone/sj_fpbhz"));
    // The side scarf and bags keep their winter look in autumn; the rest matches.
    Look a = look(*s1, "bone/sj_spb"), b = look(*s2, "bone/sj_spb");
    // These three bones are dropped from both maps before the comparison, so a difference in any
    // other bone still fails.
    for (auto* kept : {"spb_yl", "spb_ybao", "spb_zbao"}) a.erase(kept), b.erase(kept);
    EXPECT_EQ(a, b);
}

TEST_F(Pobo, ASideHeroineWithoutSeasonShowsTheSpringDressFromItsFirstRender) {
    auto pobo = make<BaseSidePobo>({.file = "bone/sj_spb", .armatureName = "spb"});
    step();
    expectSeasonBones(*pobo, {"spb_ys", "spb_ss", "spb_zs", "spb_zdt", "spb_ydt", "spb_mao", "spb_maox"}, "", "spring");
    EXPECT_EQ(pobo->getBone("spb_st").displayFile(), "spb_st");
}

TEST_F(Pobo, AnUnknownSeasonChangesNothingAndMissingRuleBonesAreSkippedQuietly) {
    auto side = make<BaseSidePobo>({.file = "bone/sj_spb", .armatureName = "spb", .season = "winter"});
    step();
    Look before = look(*side, "bone/sj_spb");
    clearLog();
    side->initClothes("home");  // not a season of the side view
    // The unknown season must leave the complete winter look in place, not just part of it, and it
    // writes one log line that names the season.
    EXPECT_EQ(look(*side, "bone/sj_spb"), before);
    EXPECT_EQ(countLog("home"), 1);
    clearLog();
    // The first name has no variant in the armature. It must be passed over in silence and must
    // not stop the second from being handled.
    side->showSeasonBone("winter", {"spb_nothing", "spb_zs"});
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(side->getBone("spb_zs_d").isShown());
}

TEST_F(Pobo, TalkFourEndsWithBreathingAndTheOwnersMoveDown) {
    auto owner = std::make_shared<Owner>();
    owner->to(scene_);
    auto pobo = make<BaseSidePobo>({.file = "bone/sj_spb", .armatureName = "spb", .layer = owner.get()});
    step();
    pobo->speakBegin(4);
    EXPECT_EQ(pobo->currentClip(), "spb_sh4");
    pobo->speaking();
    EXPECT_EQ(pobo->currentClip(), "spb_sh4_2");
    pobo->speakEnd();
    // For talk 4 speakEnd leaves the clip alone; the change to breathing comes with
    // speakEndReally.
    EXPECT_EQ(pobo->currentClip(), "spb_sh4_2");
    pobo->speakEndReally();
    EXPECT_EQ(pobo->currentClip(), "spb_hx");
    EXPECT_EQ(owner->movedDown, 1);
}

TEST_F(Pobo, TalkWithoutItsPreconditions) {
    // Talk 4 with no owner layer: she still breathes; there is nobody to move down.
    auto lone = make<BaseSidePobo>({.file = "bone/sj_spb", .armatureName = "spb"});
    step();
    lone->speakBegin(4);
    lone->speakEndReally();
    EXPECT_EQ(lone->currentClip(), "spb_hx");
    // An owner layer that has gone: the same, and no call on it.
    auto gone = std::make_shared<Owner>();
    gone->to(scene_);
    auto orphan = make<BaseSidePobo>({.file = "bone/sj_spb", .armatureName = "spb", .layer = gone.get()});
    step();
    orphan->speakBegin(4);
    // The local shared pointer keeps the layer object in memory, so its counter can still be read.
    // What the character has to notice is that the layer has left the scene.
    gone->removeFromParent(true);
    orphan->speakEndReally();
    EXPECT_EQ(orphan->currentClip(), "spb_hx");
    EXPECT_EQ(gone->movedDown, 0);
    // speaking and speakEnd before any speakBegin.
    auto fresh = make<BaseSidePobo>({.file = "bone/sj_spb", .armatureName = "spb", .animName = "spb_hx"});
    step();
    // Without a current talk these calls have no clip to choose, so the breathing clip that was
    // given at the start runs on.
    fresh->speaking();
    fresh->speakEnd();
    fresh->speakEndReally();
    EXPECT_EQ(fresh->currentClip(), "spb_hx");
    EXPECT_FALSE(fresh->_speakID);
}

TEST_F(Pobo, TalkChainClips) {
    auto pobo = make<Side>({.file = "bone/sj_spb", .armatureName = "spb"});
    step();
    pobo->speakBegin(std::string_view("hello"));  // a text is talk 1
    EXPECT_EQ(pobo->_speakID, 1);
    EXPECT_EQ(pobo->currentClip(), "spb_sh1_1");
    // A new talk may begin while another is still open; from here the clips are those of talk 2.
    pobo->speakBegin(2);
    pobo->speaking();
    EXPECT_EQ(pobo->currentClip(), "spb_sh2_2");
    pobo->speakEndReally();
    EXPECT_EQ(pobo->currentClip(), "spb_sh2_3");
    // The end of that single run reaches the subclass as type 1.
    advance(1);
    ASSERT_FALSE(pobo->events.empty());
    EXPECT_EQ(pobo->events.back(), (std::pair<int, std::string>{1, "spb_sh2_3"}));

    int called = 0;
    pobo->speak(3, [&] { ++called; });
    EXPECT_EQ(pobo->currentClip(), "spb_sh3_1");
    // The callback is due between 2.9 and 3.1 s after the call, and the closing clip is set by
    // then too.
    advance(2.9f);
    EXPECT_EQ(called, 0);
    advance(0.2f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(pobo->currentClip(), "spb_sh3_3");
    EXPECT_EQ(pobo->_speakID, 2);  // speak leaves the current talk alone
}

TEST_F(Pobo, RenderPlacesAtTheHomePositionAndTakesNoTouches) {
    auto pobo = make<BasePobo>({.file = "bone/sj_fpb", .armatureName = "fpb", .iniP = eng::Vec2{300, 200}});
    auto other = make<BasePobo>({.file = "bone/sj_fpb", .armatureName = "fpb"});
    other->p(50, 60);
    step();
    // A given home position is applied by the first render. Without one, the position that the
    // caller set before the frame stays, as the other character shows.
    EXPECT_EQ(pobo->p(), (eng::Vec2{300, 200}));
    EXPECT_EQ(other->p(), (eng::Vec2{50, 60}));
    EXPECT_TRUE(pobo->isTouchBound());
    // The touch is bound, yet the character turns it down, so no touch is left live afterwards.
    tap(300, 300);  // refused: nothing holds the touch
    EXPECT_EQ(eng::Director::get().touch().liveTouches(), 0u);
}

TEST_F(Pobo, TheArmatureFilesReadCleanly) {
    for (auto [file, name] : {std::pair{"bone/sj_fpb", "fpb"}, {"bone/sj_fpbhz", "fpbhz"}, {"bone/sj_spb", "spb"},
                              {"bone/sj_bcpobo", "bcpobo"}}) {
        auto a = eng::Armature::create(file, name);
        scene_->addChild(a);
        EXPECT_TRUE(a->isLoaded()) << file;
    }
    step();
    // Each collected line becomes a failure with its own text, so anything the loader or the first
    // frame reports is seen.
    for (auto& line : logLines()) ADD_FAILURE() << line;
}

}  // namespace
