/*
 * Checks how the making scene starts and how its main layer moves from food to food. A quick index
 * picks the starting stage; without one the food menu opens. From there a choice brings the food
 * with its plate or its cutting, removeCutpart clears up and loadUI offers what is left, with the
 * potato peeled before it is cut. The tests call these steps directly and check the shared list of
 * foods left, the nodes brought in, the sounds, and that the cutting's physics world goes away.
 */
#include <gtest/gtest.h>

#include "tests/app/warmsoupmake/MakingHubKit.h"

namespace {

using makinghubkit::MakingHub;
using eng::Vec2;
using warmsoupmake::Stage;

// ---- the start ----------------------------------------------------------------------------

struct StartRow {
    // No value means the scene was entered without a quick index, which opens the menu; that is a
    // different case from 0, which stays at Start.
    std::optional<int> quickIndex;
    Stage stage;
    bool board;
    int menus;  // 0, or 1 food menu, or -1 one flavour menu
    std::vector<int> curFoods;
    std::string voice;  // the one voice that speaks at once, or none
    std::vector<std::string> nodes;  // classes in the view node, one each
};

TEST_F(MakingHub, EachQuickIndexStartsItsStage) {
    // Starting at food 1, 2 or 3 takes that food off the list at once. Food 4 stays on it while it
    // is being peeled. 0 and 8 lie just outside the known stages and bring neither board nor
    // nodes.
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
        // Each row needs a clean start: the voices are compared as a whole list, and a removeAd
        // left from the pot row would be counted for the rows after it.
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
            // The addresses are compared, not the contents: the menu reads the layer's own list,
            // so a food taken off there is gone from the menu too.
            EXPECT_EQ(menus[0]->_pendingFood, &main()->curFoods()) << at;
            EXPECT_TRUE(menus[0]->_clickMove && menus[0]->_isautoMove) << at;
            EXPECT_EQ(live(main()->_ui), menus[0]);
        }
        EXPECT_EQ(main()->curFoods(), row.curFoods) << at;
        // Compared as a list, so one voice too many fails as well as the wrong one.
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
    // Half the window's height, 370, less the offset of 50 puts the view node at y = 320.
    EXPECT_EQ(main()->_viewNode->getPosition(), (Vec2{480, 370 - 50}));
    EXPECT_TRUE(main()->_viewNode->isTouchBound());
    EXPECT_EQ(live(main()->_board)->getPosition(), (Vec2{15, -87}));
    EXPECT_FLOAT_EQ(live(main()->_board)->scale(), 0.9f);
    auto* ui = live(main()->_ui);
    // Put in off the right edge at Y_OFFSET, it slides in at that height.
    EXPECT_FLOAT_EQ(ui->py(), 50);
    // Still to the right of its resting place at x = 360, so the slide is under way and not
    // finished.
    EXPECT_GT(ui->px(), 480 - 120);
    advance(0.3f);
    EXPECT_EQ(ui->getPosition(), (Vec2{480 - 120, 50}));
    EXPECT_EQ(ui->z(), 2);
    // The two gloves sway about their tops, each with its own pace.
    std::vector<eng::Sprite*> gloves;
    for (auto* s : findAllOf<eng::Sprite>(main()))
        if (s->getFile() == "warmsoupmake/bg/part/3.png" || s->getFile() == "warmsoupmake/bg/part/4.png") gloves.push_back(s);
    // Fatal, because gloves[0] is read below.
    ASSERT_EQ(gloves.size(), 2u);
    // An anchor at the middle of the top edge makes each glove turn about the point it hangs from.
    for (auto* g : gloves) EXPECT_EQ(g->getAnchorPoint(), (Vec2{0.5f, 1}));
    // Both start at 0, so the glove has to swing to each side for the two checks to hold. Only the
    // first glove is measured.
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
    // The list shrinks to {1, 2, 4}, then {2, 4}, then {2}, then nothing. Taking the foods out of
    // order shows that the id is removed and not the first entry.
    const std::vector<int> order{3, 1, 4, 2};
    std::vector<int> left{1, 2, 3, 4};
    for (int id : order) {
        if (id == 4) {
            main()->chooseFinish(4);
            // Choosing the potato only starts the peeling; it comes off the list here, when it
            // goes on to be cut.
            main()->makeFood(4);  // the peeler, when both sides are peeled
        } else {
            main()->chooseFinish(id);
        }
        std::erase(left, id);
        EXPECT_EQ(main()->curFoods(), left);
        EXPECT_EQ(main()->_foodIndex, id);
        // With nothing left there is no menu to load; the pot comes next.
        if (left.empty()) break;
        // What the last food left behind is cleared before the next menu is loaded.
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
        // Taken before the choice, since _ui may no longer lead to the old menu afterwards.
        std::weak_ptr<eng::Node> menu = main()->_ui;
        main()->chooseFinish(id);
        EXPECT_FALSE(eng::alive(menu));
        auto* plate = live(main()->_plate);
        ASSERT_TRUE(plate);
        // 300 past the left edge, x = -780. The same start is kept in _platePos.
        EXPECT_EQ(plate->getPosition(), (Vec2{-480 - 300, -87}));
        EXPECT_EQ(main()->_platePos, plate->getPosition());
        EXPECT_EQ(plate->z(), 1);
        EXPECT_TRUE(plate->isTouchBound());
        // The two foods are different classes, so a pointer to the lock lets one timing check
        // serve both.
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
        // The two checks close in on half a second: one frame before it the food is still locked,
        // one frame after it the lock is off.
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

    // Stands for the peeler reporting that it is done; only now does the cutting layer exist.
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
    // The body is a child of the main layer, not of the view node, so the board's place (15, -87)
    // is moved by the view node's (480, 320): it comes to (495, 233).
    EXPECT_EQ(cp->getPosition(), (Vec2{480 + 15, 370 - y - 87}));
    EXPECT_EQ(cp->getParent(), main());
    EXPECT_EQ(cp->z(), 5);
    EXPECT_TRUE(main()->_world.lock());

    // The meat afterwards counts to 5 with a new streak.
    main()->removeCutpart();
    main()->chooseFinish(3);
    step();
    // The old streak is still held by the local pointer, so its address cannot be used again and
    // the comparison is sound.
    EXPECT_NE(main()->_streak.lock(), streak);
    EXPECT_EQ(live(main()->_cutFruitLayer)->_cutCount, 5);
    auto* meat = dynamic_cast<warmsoupmake::Cutmeat*>(main()->_cutFruit.lock().get());
    ASSERT_TRUE(meat);
    EXPECT_EQ(meat->_image, "warmsoupmake/UI/meat.png");
    EXPECT_EQ(meat->getPosition(), (Vec2{480 + 15, 370 - y - 87}));
    // Other foods have no body to cut.
    main()->_foodIndex = 1;
    // loadCutFruit goes by _foodIndex, and only the meat and the potato have a body.
    EXPECT_FALSE(main()->loadCutFruit());
}

TEST_F(MakingHub, CutOverTagsThePlateAndRemoveCutpartTearsTheCuttingDown) {
    enter({.quickIndex = 3});
    // Held, so that the layer can still be asked for its world after it has been destroyed.
    auto cut = main()->_cutFruitLayer.lock();
    ASSERT_TRUE(cut && cut->getWorld());
    std::weak_ptr<eng::Node> fruit = main()->_cutFruit;
    ASSERT_TRUE(eng::alive(fruit));
    main()->cutOver();
    auto* plate = live(main()->_plate);
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->_id, 3);
    main()->cutOver();  // a plate there: the same plate comes in again
    // Calling cutOver again reuses the plate instead of adding another beside it.
    EXPECT_EQ(live(main()->_plate), plate);
    EXPECT_EQ(count<warmsoupmake::Plate>(), 1u);

    main()->removeCutpart();
    EXPECT_FALSE(cut->getWorld());
    // Nothing else may hold on to the world: once the cutting layer lets it go, the weak pointer
    // is empty.
    EXPECT_FALSE(main()->_world.lock());
    EXPECT_TRUE(cut->isDestroyed());
    EXPECT_FALSE(eng::alive(fruit));
    EXPECT_FALSE(live(main()->_cutFruitLayer));
    main()->removeCutpart();  // nothing left: nothing happens
}

TEST_F(MakingHub, LeavingByTheBackKeyDuringACuttingStopsThePhysicsTick) {
    enter({.quickIndex = 4});
    // Goes from the peeling to the cutting, since a world exists only there.
    main()->makeFood(4);
    step();
    auto cut = main()->_cutFruitLayer.lock();
    ASSERT_TRUE(cut && cut->getWorld());
    eng::Director::get().backKey();
    step();
    EXPECT_EQ(host::game().lastEntry()->name, "select");
    // One more step after the change of scene, and the held layer must have given up its world.
    step();
    EXPECT_FALSE(cut->getWorld());
}

TEST_F(MakingHub, ManyPiecesLandingTogetherMakeOneSparkleAndOneSound) {
    enter({.quickIndex = 1});
    for (int i = 0; i < 5; ++i) main()->playPutParticle();
    auto sparkles = [&] {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, so particles from other files are not
        // counted.
        for (auto* p : findAllOf<eng::ParticleSystem>(main()->_viewNode.get())) n += p->getFile() == "particle/caiye.plist";
        return n;
    };
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(live(main()->_particle)->getPosition(), (Vec2{-342, -87}));
    EXPECT_EQ(played({"sfx23728034"}).size(), 1u);
    // 0.7 is inside both the sound's 0.8 and the sparkle's life, so the next call adds neither.
    advance(0.7f);
    main()->playPutParticle();  // the sound still blocks; the sparkle still shows
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(played({"sfx23728034"}).size(), 1u);
    advance(0.4f);  // 1.1 s: the sparkle went, the sound's 0.8 s are over
    EXPECT_EQ(sparkles(), 0);
    // Sounds again at 1.1, which shows that the blocked call at 0.7 did not start the 0.8 afresh;
    // otherwise it would hold until 1.5.
    main()->playPutParticle();
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(played({"sfx23728034"}).size(), 2u);
}

}  // namespace
