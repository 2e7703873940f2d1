#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/warmsoupmake/layer/ButtonLayer.h"
#include "app/warmsoupmake/layer/CutLayer.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Bar.h"
#include "app/warmsoupmake/node/Board.h"
#include "app/warmsoupmake/node/Cutmeat.h"
#include "app/warmsoupmake/node/Cutpotato.h"
#include "app/warmsoupmake/node/Knife.h"
#include "app/warmsoupmake/node/Peelpotato.h"
#include "app/warmsoupmake/node/Plate.h"
#include "app/warmsoupmake/node/Pot.h"
#include "app/warmsoupmake/node/Spoon.h"
#include "app/warmsoupmake/node/Stove.h"
#include "app/warmsoupmake/node/Strippingcorn.h"
#include "app/warmsoupmake/node/Ui.h"
#include "app/warmsoupmake/node/Vegetables.h"
#include "app/warmsoupmake/scene/WarmsoupmakeScene.h"
#include "engine/audio/Mixer.h"
#include "engine/nodes/MotionStreak.h"
#include "framework/Framework.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace {

using eng::Vec2;
using warmsoupmake::Main;
using warmsoupmake::Stage;

class MakingHub : public kit::Fixture {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        dv::NV::clear();
    }
    void enter(const dv::Params& p = {}) {
        host::game().enterScene("warmsoupmake", p);
        step();
    }
    // A window taller than the base: V = 960 x 740, Y_OFFSET 50.
    static void tallWindow() {
        host::fitWindow(host::settings(), 960, 740);
        host::apply(host::settings());
        ASSERT_FLOAT_EQ(host::settings().Y_OFFSET, 50);
    }
    [[nodiscard]] dv::Scene* scene() const { return dynamic_cast<dv::Scene*>(eng::Director::get().getRunningScene()); }
    [[nodiscard]] Main* main() const { return scene() ? scene()->getMainLayer<Main>() : nullptr; }
    template <class T>
    [[nodiscard]] size_t count() const {
        return findAllOf<T>(main()->_viewNode.get()).size();
    }
    template <class T>
    [[nodiscard]] T* one() const {
        auto all = findAllOf<T>(main()->_viewNode.get());
        return all.size() == 1 ? all.front() : nullptr;
    }
    [[nodiscard]] static std::vector<std::string> played(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& c : eng::Mixer::get().history())
            if (std::find(names.begin(), names.end(), c) != names.end()) out.push_back(c);
        return out;
    }
    template <class T>
    static T* live(const std::weak_ptr<T>& w) {
        auto p = w.lock();
        return p && !p->isDestroyed() ? p.get() : nullptr;
    }
};

// ---- the start ----------------------------------------------------------------------------

struct StartRow {
    std::optional<int> quickIndex;
    Stage stage;
    bool board;
    int menus;  // 0, or 1 food menu, or -1 one flavour menu
    std::vector<int> curFoods;
    std::string voice;  // the one voice that speaks at once, or none
    std::vector<std::string> nodes;  // classes in the view node, one each
};

TEST_F(MakingHub, EachQuickIndexStartsItsStage) {
    const std::vector<StartRow> rows{
        {std::nullopt, Stage::Menu, true, 1, {1, 2, 3, 4}, "v237200", {}},
        {1, Stage::Cabbage, true, 0, {2, 3, 4}, "v237218", {"Vegetables", "Plate"}},
        {2, Stage::Corn, true, 0, {1, 3, 4}, "v237219", {"Strippingcorn", "Plate"}},
        {3, Stage::Meat, true, 0, {1, 2, 4}, "v237220", {}},
        {4, Stage::Peeling, true, 0, {1, 2, 3, 4}, "v237221", {"Peelpotato", "Knife"}},
        {5, Stage::Pot, false, 0, {1, 2, 3, 4}, "", {"Pot", "Stove", "Plate"}},
        {6, Stage::Flavour, false, -1, {1, 2, 3, 4, 5}, "", {"Pot", "Stove"}},
        {7, Stage::Stirring, false, 0, {1, 2, 3, 4}, "", {"Pot", "Stove", "Spoon"}},
        {0, Stage::Start, false, 0, {1, 2, 3, 4}, "", {}},
        {8, Stage::Start, false, 0, {1, 2, 3, 4}, "", {}},
    };
    const std::vector<std::string> voices{"v237200", "v237218", "v237219", "v237220", "v237221"};
    for (const auto& row : rows) {
        eng::Director::reset();
        dv::NV::clear();
        enter({.quickIndex = row.quickIndex});
        const std::string at = row.quickIndex ? std::to_string(*row.quickIndex) : "none";
        ASSERT_TRUE(main()) << at;
        auto* s = dynamic_cast<warmsoupmake::Warmsoupmake*>(scene());
        EXPECT_EQ(s->_quickIndex, row.quickIndex);
        EXPECT_EQ(s->getLayerNames(), (std::vector<std::string>{"main", "button"}));
        EXPECT_TRUE(scene()->getButtonLayer<warmsoupmake::Button>());
        EXPECT_EQ(main()->stage(), row.stage) << at;
        EXPECT_EQ(count<warmsoupmake::Board>(), row.board ? 1u : 0u) << at;
        auto menus = findAllOf<warmsoupmake::Ui>(main()->_viewNode.get());
        EXPECT_EQ(menus.size(), row.menus == 0 ? 0u : 1u) << at;
        if (!menus.empty()) {
            EXPECT_EQ(menus[0]->_isFlavour, row.menus < 0) << at;
            EXPECT_EQ(menus[0]->_pendingFood, &main()->_curFoods) << at;
            EXPECT_TRUE(menus[0]->_clickMove && menus[0]->_isautoMove) << at;
            EXPECT_EQ(live(main()->_ui), menus[0]);
        }
        EXPECT_EQ(main()->_curFoods, row.curFoods) << at;
        EXPECT_EQ(played(voices), row.voice.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.voice})
            << at;
        for (const auto& cls : row.nodes) EXPECT_EQ(findAll(cls, main()->_viewNode.get()).size(), 1u) << at << " " << cls;
        if (row.stage == Stage::Meat) {
            EXPECT_TRUE(live(main()->_cutFruitLayer)) << at;
            EXPECT_EQ(live(main()->_cutFruitLayer)->_cutCount, 5);
        }
        // Neither quick start at the flavours or the stirring hides the banner.
        const auto& calls = dv::NV::calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "removeAd"), row.stage == Stage::Pot ? 1 : 0) << at;
    }
}

TEST_F(MakingHub, TheKitchenAndTheViewNodeSitBelowTheCentreByYOffset) {
    tallWindow();
    enter();
    EXPECT_EQ(main()->_viewNode->getPosition(), (Vec2{480, 370 - 50}));
    EXPECT_TRUE(main()->_viewNode->isTouchBound());
    EXPECT_EQ(live(main()->_board)->getPosition(), (Vec2{15, -87}));
    EXPECT_FLOAT_EQ(live(main()->_board)->scale(), 0.9f);
    auto* ui = live(main()->_ui);
    // Put in off the right edge at Y_OFFSET, it slides in at that height.
    EXPECT_FLOAT_EQ(ui->py(), 50);
    EXPECT_GT(ui->px(), 480 - 120);
    advance(0.3f);
    EXPECT_EQ(ui->getPosition(), (Vec2{480 - 120, 50}));
    EXPECT_EQ(ui->z(), 2);
    // The two gloves sway about their tops, each with its own pace.
    std::vector<eng::Sprite*> gloves;
    for (auto* s : findAllOf<eng::Sprite>(main()))
        if (s->getFile() == "warmsoupmake/bg/part/3.png" || s->getFile() == "warmsoupmake/bg/part/4.png") gloves.push_back(s);
    ASSERT_EQ(gloves.size(), 2u);
    for (auto* g : gloves) EXPECT_EQ(g->getAnchorPoint(), (Vec2{0.5f, 1}));
    float lo = 0, hi = 0;
    for (int f = 0; f < 400; ++f) {
        step();
        lo = std::min(lo, gloves[0]->getRotation());
        hi = std::max(hi, gloves[0]->getRotation());
    }
    EXPECT_NEAR(lo, -3, 0.2f);
    EXPECT_NEAR(hi, 3, 0.2f);
}

// ---- the foods ----------------------------------------------------------------------------

TEST_F(MakingHub, EachNewMenuOffersOnlyTheFoodsLeftAndScrollsOnlyWithMoreThanThree) {
    enter();
    const std::vector<int> order{3, 1, 4, 2};
    std::vector<int> left{1, 2, 3, 4};
    for (int id : order) {
        if (id == 4) {
            main()->chooseFinish(4);
            main()->makeFood(4);  // the peeler, when both sides are peeled
        } else {
            main()->chooseFinish(id);
        }
        std::erase(left, id);
        EXPECT_EQ(main()->_curFoods, left);
        EXPECT_EQ(main()->_foodIndex, id);
        if (left.empty()) break;
        main()->removeCutpart();
        main()->loadUI();
        auto* ui = live(main()->_ui);
        ASSERT_TRUE(ui);
        EXPECT_EQ(*ui->_pendingFood, left);
        EXPECT_FALSE(ui->_clickMove || ui->_isautoMove);
        EXPECT_EQ(main()->stage(), Stage::Menu);
    }
    main()->initFlavor();
    EXPECT_EQ(main()->stage(), Stage::Pot);
}

TEST_F(MakingHub, ChoosingCabbageOrCornBringsTheFoodAndThePlateAndFreesTheFoodHalfASecondLater) {
    for (int id : {1, 2}) {
        eng::Director::reset();
        host::apply(host::settings());  // a fresh director has the engine's own screen size
        enter();
        std::weak_ptr<eng::Node> menu = main()->_ui;
        main()->chooseFinish(id);
        EXPECT_FALSE(eng::alive(menu));
        auto* plate = live(main()->_plate);
        ASSERT_TRUE(plate);
        EXPECT_EQ(plate->getPosition(), (Vec2{-480 - 300, -87}));
        EXPECT_EQ(main()->_platePos, plate->getPosition());
        EXPECT_EQ(plate->z(), 1);
        EXPECT_TRUE(plate->isTouchBound());
        bool* lock = nullptr;
        if (id == 1) {
            auto* cabbage = one<warmsoupmake::Vegetables>();
            ASSERT_TRUE(cabbage);
            EXPECT_EQ(cabbage->getPosition(), (Vec2{15, -87}));
            lock = &cabbage->_lock;
        } else {
            auto* corn = one<warmsoupmake::Strippingcorn>();
            ASSERT_TRUE(corn);
            EXPECT_FALSE(corn->_isshow);
            lock = &corn->_lock;
        }
        advance(0.5f - kit::kFrame);
        EXPECT_TRUE(*lock) << id;
        advance(2 * kit::kFrame);
        EXPECT_FALSE(*lock) << id;
    }
}

TEST_F(MakingHub, ThePotatoIsPeeledBeforeItsCuttingAndBothCutFoodsSitOnTheBoard) {
    tallWindow();
    enter();
    const float y = host::settings().Y_OFFSET;
    main()->chooseFinish(4);
    EXPECT_TRUE(live(main()->_ui));  // the menu stays, out of sight
    auto* potato = live(main()->_pellPotato);
    ASSERT_TRUE(potato);
    EXPECT_EQ(potato->getPosition(), (Vec2{15, -77}));
    EXPECT_TRUE(potato->isTouchBound());
    auto* knife = live(main()->_knife);
    ASSERT_TRUE(knife);
    EXPECT_EQ(knife->getPosition(), (Vec2{480 + 100, -19.2f}));
    EXPECT_FLOAT_EQ(knife->_initScale, 0.8f);
    EXPECT_FALSE(live(main()->_cutFruitLayer));
    EXPECT_EQ(main()->stage(), Stage::Peeling);

    main()->makeFood(4);
    step();
    EXPECT_EQ(main()->stage(), Stage::Potato);
    auto* cut = live(main()->_cutFruitLayer);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->_cutCount, 4);
    EXPECT_EQ(cut->z(), 10);
    EXPECT_EQ(played({"sfx23726034"}).size(), 1u);
    // The streak came first, so the cutting layer took it.
    auto streak = main()->_streak.lock();
    ASSERT_TRUE(dynamic_cast<eng::MotionStreak*>(streak.get()));
    EXPECT_EQ(streak->getLocalZOrder(), 1999);
    // The body to cut: asked for once, on the board (through the lowered view node).
    auto fruit = main()->_cutFruit.lock();
    auto* cp = dynamic_cast<warmsoupmake::Cutpotato*>(fruit.get());
    ASSERT_TRUE(cp);
    EXPECT_EQ(cp->_image, "warmsoupmake/UI/potato2.png");
    EXPECT_EQ(cp->getPosition(), (Vec2{480 + 15, 370 - y - 87}));
    EXPECT_EQ(cp->getParent(), main());
    EXPECT_EQ(cp->z(), 5);
    EXPECT_TRUE(main()->_world.lock());

    // The meat afterwards counts to 5 with a new streak.
    main()->removeCutpart();
    main()->chooseFinish(3);
    step();
    EXPECT_NE(main()->_streak.lock(), streak);
    EXPECT_EQ(live(main()->_cutFruitLayer)->_cutCount, 5);
    auto* meat = dynamic_cast<warmsoupmake::Cutmeat*>(main()->_cutFruit.lock().get());
    ASSERT_TRUE(meat);
    EXPECT_EQ(meat->_image, "warmsoupmake/UI/meat.png");
    EXPECT_EQ(meat->getPosition(), (Vec2{480 + 15, 370 - y - 87}));
    // Other foods have no body to cut.
    main()->_foodIndex = 1;
    EXPECT_FALSE(main()->loadCutFruit());
}

TEST_F(MakingHub, CutOverTagsThePlateAndRemoveCutpartTearsTheCuttingDown) {
    enter({.quickIndex = 3});
    auto cut = main()->_cutFruitLayer.lock();
    ASSERT_TRUE(cut && cut->getWorld());
    std::weak_ptr<eng::Node> fruit = main()->_cutFruit;
    ASSERT_TRUE(eng::alive(fruit));
    main()->cutOver();
    auto* plate = live(main()->_plate);
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->_id, 3);
    main()->cutOver();  // a plate there: the same plate comes in again
    EXPECT_EQ(live(main()->_plate), plate);
    EXPECT_EQ(count<warmsoupmake::Plate>(), 1u);

    main()->removeCutpart();
    EXPECT_FALSE(cut->getWorld());
    EXPECT_FALSE(main()->_world.lock());
    EXPECT_TRUE(cut->isDestroyed());
    EXPECT_FALSE(eng::alive(fruit));
    EXPECT_FALSE(live(main()->_cutFruitLayer));
    main()->removeCutpart();  // nothing left: nothing happens
}

TEST_F(MakingHub, LeavingByTheBackKeyDuringACuttingStopsThePhysicsTick) {
    enter({.quickIndex = 4});
    main()->makeFood(4);
    step();
    auto cut = main()->_cutFruitLayer.lock();
    ASSERT_TRUE(cut && cut->getWorld());
    eng::Director::get().backKey();
    step();
    EXPECT_EQ(host::game().lastEntry()->name, "select");
    step();
    EXPECT_FALSE(cut->getWorld());
}

TEST_F(MakingHub, ManyPiecesLandingTogetherMakeOneSparkleAndOneSound) {
    enter({.quickIndex = 1});
    for (int i = 0; i < 5; ++i) main()->playPutParticle();
    auto sparkles = [&] {
        int n = 0;
        for (auto* p : findAllOf<eng::ParticleSystem>(main()->_viewNode.get())) n += p->getFile() == "particle/caiye.plist";
        return n;
    };
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(live(main()->_particle)->getPosition(), (Vec2{-342, -87}));
    EXPECT_EQ(played({"sfx23728034"}).size(), 1u);
    advance(0.7f);
    main()->playPutParticle();  // the sound still blocks; the sparkle still shows
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(played({"sfx23728034"}).size(), 1u);
    advance(0.4f);  // 1.1 s: the sparkle went, the sound's 0.8 s are over
    EXPECT_EQ(sparkles(), 0);
    main()->playPutParticle();
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(played({"sfx23728034"}).size(), 2u);
}

// ---- pot, flavours, stirring --------------------------------------------------------------

TEST_F(MakingHub, ThePotStageClearsTheViewNodeAndBringsPotStoveAndSoupPlate) {
    enter({.quickIndex = 2});
    auto kernel = dv::D::img("warmsoupmake/UI/corn.png");  // a kernel on the plate
    kernel->to(main()->_viewNode, 10);
    main()->_corns.push_back(kernel);
    main()->initFlavor();
    EXPECT_TRUE(kernel->isDestroyed());
    EXPECT_EQ(count<warmsoupmake::Board>(), 0u);
    EXPECT_EQ(count<warmsoupmake::Strippingcorn>(), 0u);
    auto* pot = one<warmsoupmake::Pot>();
    ASSERT_TRUE(pot);
    EXPECT_EQ(pot->getPosition(), (Vec2{-51.9f, -39.2f}));
    EXPECT_EQ(pot->_image, "warmsoupmake/pot/1.png");
    auto* stove = one<warmsoupmake::Stove>();
    ASSERT_TRUE(stove);
    EXPECT_EQ(stove->getPosition(), (Vec2{7, -87}));
    auto* plate = one<warmsoupmake::Plate>();
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->_id, 1);
    EXPECT_EQ(plate->z(), 70);
    EXPECT_EQ(plate->getPosition(), (Vec2{480 + 300, 122}));
    EXPECT_EQ(main()->_soupPlatePos, plate->getPosition());
    EXPECT_FALSE(dv::NV::isAdShown());
    EXPECT_EQ(dv::NV::calls(), (std::vector<std::string>{"removeAd"}));
}

TEST_F(MakingHub, TheFireSoundPlaysItsLightingOnceThenLoopsTheBurningUntilItIsLetGo) {
    enter({.quickIndex = 5});
    main()->subsectionEffect(2);
    auto& mixer = eng::Mixer::get();
    const dv::SoundHandle h = main()->_handle;
    ASSERT_TRUE(mixer.isPlaying(h));
    EXPECT_EQ(mixer.clipName(h), "sfx23723117");
    double highest = 0, lowestAfterWrap = 100;
    bool wrapped = false;
    double last = 0;
    for (int f = 0; f < 60 * 30; ++f) {
        step();
        double pos = mixer.position(h);
        if (pos < last) wrapped = true;
        if (wrapped) lowestAfterWrap = std::min(lowestAfterWrap, pos);
        highest = std::max(highest, pos);
        last = pos;
    }
    EXPECT_TRUE(mixer.isPlaying(h));
    EXPECT_TRUE(wrapped);
    EXPECT_LE(highest, 8.41 + 0.02);
    EXPECT_GE(lowestAfterWrap, 2.025);
    EXPECT_LE(lowestAfterWrap, 2.025 + 0.02);
    // A new fire sound replaces the old; segment 1 loops the lighting.
    main()->subsectionEffect(1);
    EXPECT_FALSE(mixer.isPlaying(h));
    const dv::SoundHandle h1 = main()->_handle;
    highest = 0;
    for (int f = 0; f < 60 * 5; ++f) {
        step();
        highest = std::max(highest, mixer.position(h1));
    }
    EXPECT_LE(highest, 2.024 + 0.02);
    EXPECT_GE(mixer.position(h1), 0.11);
    // Let go, it plays out to its end (9 s) and stops.
    main()->subsectionEffect(2);
    const dv::SoundHandle h2 = main()->_handle;
    advance(8);
    main()->stopSubsectionEffect();
    advance(1.1f);
    EXPECT_FALSE(mixer.isPlaying(h2));
    main()->stopSubsectionEffect();  // nothing to clear: nothing happens
}

TEST_F(MakingHub, LeavingWithTheFireBurningStopsItsSound) {
    for (int quick : {5, 6, 7}) {
        eng::Director::reset();
        enter({.quickIndex = quick});
        main()->subsectionEffect(2);  // the stove's fire
        const dv::SoundHandle h = main()->_handle;
        advance(3);
        host::game().enterScene("select", {.id = 10}, "fade", 0.5f, eng::Color3B{255, 255, 255});
        step();
        EXPECT_FALSE(eng::Mixer::get().isPlaying(h)) << quick;
    }
}

TEST_F(MakingHub, AfterTheSecondFlavourATapOnTheTickStartsTheStirring) {
    enter({.quickIndex = 6});
    auto flavour = [&](int id) {
        main()->isLoadOK();
        main()->curflavourFinish(id);
    };
    flavour(1);
    auto* menu = live(main()->_ui);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->_isFlavour);
    EXPECT_TRUE(menu->_clickMove);
    EXPECT_EQ(main()->_curFoods, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FALSE(live(main()->_okBtn));
    flavour(2);
    auto* ok = live(main()->_okBtn);
    ASSERT_TRUE(ok);
    EXPECT_EQ(played({"sfx23726037"}).size(), 1u);
    EXPECT_EQ(ok->z(), 69);
    EXPECT_EQ(ok->_pos, (Vec2{650 - 480, 780 + 40 - 360}));
    const auto heldMenu = main()->_ui.lock();  // held: it goes once it has slid out
    menu = heldMenu.get();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->_clickMove);
    EXPECT_EQ(*menu->_pendingFood, (std::vector<int>{3, 4, 5}));
    main()->loadOkBtn();  // once only
    EXPECT_EQ(live(main()->_okBtn), ok);
    EXPECT_EQ(findAll("Okbtn").size(), 1u);

    advance(1);  // swung in
    ASSERT_TRUE(ok->button);
    tap(center(ok->button.get()));
    EXPECT_EQ(count<warmsoupmake::Spoon>(), 1u);
    auto* spoon = one<warmsoupmake::Spoon>();
    // Put in above the screen at (-50, H/2 + 200), it is coming down.
    EXPECT_FLOAT_EQ(spoon->px(), -50);
    EXPECT_GT(spoon->py(), 360 + 150);
    EXPECT_FLOAT_EQ(spoon->scale(), 0.8f);
    EXPECT_EQ(spoon->z(), 33);
    advance(0.6f);
    EXPECT_TRUE(menu->_lock);
    EXPECT_TRUE(menu->isDestroyed()) << "slid out and removed";
    EXPECT_FALSE(live(main()->_ui));
    EXPECT_EQ(played({"sfx23726038"}).size(), 1u);
    EXPECT_EQ(count<warmsoupmake::Spoon>(), 1u);
    EXPECT_EQ(main()->stage(), Stage::Stirring);
}

TEST_F(MakingHub, AThirdFlavourLocksTheTickWhichLeavesAndTheStirringStartsOnce) {
    enter({.quickIndex = 6});
    for (int id : {1, 2}) {
        main()->isLoadOK();
        main()->curflavourFinish(id);
    }
    advance(1);
    auto* ok = live(main()->_okBtn);
    ASSERT_TRUE(ok);
    ok->_lock = true;  // the third flavour is taken
    main()->isLoadOK();  // ... and done: the tick leaves and only locks the menu
    EXPECT_EQ(played({"sfx23726038"}).size(), 1u);
    EXPECT_TRUE(live(main()->_ui)->_lock);
    EXPECT_EQ(count<warmsoupmake::Spoon>(), 0u);
    main()->curflavourFinish(4);  // it has left
    EXPECT_FALSE(live(main()->_ui));
    EXPECT_EQ(count<warmsoupmake::Spoon>(), 1u);
    EXPECT_EQ(main()->_curFoods, (std::vector<int>{3, 5}));
    EXPECT_EQ(main()->stage(), Stage::Stirring);
    advance(2);
    EXPECT_EQ(count<warmsoupmake::Spoon>(), 1u);
    EXPECT_EQ(count<warmsoupmake::Ui>(), 0u);
}

TEST_F(MakingHub, TheStirringBringsItsBarAndTheFinishShowsOnceThenDims) {
    enter({.quickIndex = 7});
    main()->loadBar();
    auto* bar = live(main()->_bar);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getPosition(), (Vec2{-480 - 200, -40}));
    EXPECT_EQ(bar->_image, "warmsoupmake/bar/bottom.png");
    EXPECT_EQ(bar->z(), 4);

    auto* pot = live(main()->_pot);
    pot->_falseUp = dv::D::img("warmsoupmake/pot/1.png");
    pot->_falseUp->to(pot).hide();
    auto rim = dv::D::img("warmsoupmake/pot/1.png");
    rim->to(main()->_viewNode, 50);
    main()->_up = rim;
    main()->soupFinish();
    main()->soupFinish();
    EXPECT_EQ(played({"sfx23728038"}).size(), 1u);
    auto* sparkle = live(main()->_finishParticle);
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->getFile(), "particle/zhuwanla.plist");
    EXPECT_EQ(sparkle->getPosition(), (Vec2{-51.9f, -39.2f}));
    EXPECT_EQ(main()->stage(), Stage::Finish);
    advance(1.05f);
    EXPECT_FALSE(live(main()->_finishParticle));
    EXPECT_TRUE(pot->_falseUp->isVisible());
    EXPECT_FALSE(rim->isVisible());

    main()->loadMask();
    auto* mask = live(main()->_mask);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->getContentSize(), (eng::Size{1920, 1440}));
    EXPECT_EQ(mask->getPosition(), (Vec2{480, 360}));
    EXPECT_EQ(mask->getLocalZOrder(), 0);
    EXPECT_EQ(mask->getOpacity(), 0);
    advance(0.35f);
    EXPECT_EQ(mask->getOpacity(), 150);
}

}  // namespace
