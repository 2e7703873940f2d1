#include "tests/app/common/CutFruitFixture.h"

namespace cutfruittest {
namespace {

TEST_F(CutFruit, RenderingBuildsTheWalledWorldForTheOwnerAndAsksForTheFoodOnce) {
    host::settings().X_OFFSET = 20;
    CUTCOUNT = 4;  // a cutting left midway
    enterCutting();
    EXPECT_EQ(CUTCOUNT, 1);
    EXPECT_EQ(owner->loads, 1);
    EXPECT_EQ(owner->cut->getLocalZOrder(), 10);
    EXPECT_TRUE(owner->cut->isCutting());
    ASSERT_TRUE(owner->cut->getWorld());
    // The owner's world was set before the food was asked for.
    EXPECT_EQ(owner->worldAtLoad, owner->cut->getWorld().get());
    EXPECT_EQ(owner->_world.lock(), owner->cut->getWorld());

    // Four walls on the rectangle (164, 60)..(878, 450), moved by X_OFFSET.
    std::vector<std::pair<Vec2, Vec2>> walls;
    for (b2Body* b = owner->cut->getWorld()->bodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_staticBody)
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                auto* e = static_cast<b2EdgeShape*>(f->GetShape());
                walls.push_back({eng::fromB2(e->m_vertex1) * 32, eng::fromB2(e->m_vertex2) * 32});
            }
    std::sort(walls.begin(), walls.end(), [](auto& a, auto& b) {
        return std::tie(a.first.x, a.first.y, a.second.x, a.second.y) < std::tie(b.first.x, b.first.y, b.second.x, b.second.y);
    });
    std::vector<std::pair<Vec2, Vec2>> want{{{164, 60}, {164, 450}}, {{164, 60}, {878, 60}},
                                            {{164, 450}, {878, 450}}, {{878, 450}, {878, 60}}};
    ASSERT_EQ(walls.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(walls[i].first.x, want[i].first.x, 1e-3f);
        EXPECT_NEAR(walls[i].first.y, want[i].first.y, 1e-3f);
        EXPECT_NEAR(walls[i].second.x, want[i].second.x, 1e-3f);
        EXPECT_NEAR(walls[i].second.y, want[i].second.y, 1e-3f);
    }
}

TEST_F(CutFruit, ASwipeFromOutsideToOutsideSplitsOnceAtTheNextTickAndPushesThePiecesApart) {
    const Vec2 from{300, 280}, to{720, 280};
    down(0, from);
    step();
    // Moves of 10 points: the far side of the outline (x 659) is crossed by the move to 660,
    // and the slice pass of that very frame makes the cut.
    for (float x = 310; x <= 720; x += 10) {
        move(0, {x, 280});
        step();
        ASSERT_EQ(CUTCOUNT, x < 660 ? 1 : 2) << "after the move to x " << x;
    }
    up(0, to);
    step();
    // The blade trail ran along the stroke; the next stroke starts it afresh at its finger.
    auto* trail = findOf<eng::MotionStreak>(owner);
    ASSERT_TRUE(trail);
    EXPECT_GT(trail->points().size(), 10u);
    down(0, {100, 100});
    step();
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points().front().position, (Vec2{100, 100}));
    up(0, {100, 100});
    step();
    advance(1);

    EXPECT_EQ(CUTCOUNT, 2);
    auto ps = pieces();
    ASSERT_EQ(ps.size(), 2u);
    // Feedback once, at the middle of the cut, through the running scene's main layer.
    ASSERT_EQ(food().particles.size(), 1u);
    EXPECT_NEAR(food().particles[0].x, 512, 1);
    EXPECT_NEAR(food().particles[0].y, 280, 1);
    // The whole food is parked without a body; the two pieces make it up.
    EXPECT_EQ(owner->whole->getPosition(), (Vec2{-10012, -10012}));
    EXPECT_EQ(owner->whole->getBody(), nullptr);
    EXPECT_NEAR(areaOf(ps[0]) + areaOf(ps[1]), areaOf(owner->whole.get()), 1e-2f);
    // Damping 10, and pushed apart across the cut: the upper piece has risen, the lower sunk.
    for (auto* p : ps) {
        ASSERT_TRUE(p->getBody());
        EXPECT_EQ(p->getBody()->GetLinearDamping(), 10);
        EXPECT_EQ(p->getBody()->GetAngularDamping(), 10);
        EXPECT_EQ(p->getLocalZOrder(), 10);
        bool upper = eng::fromB2(p->getBody()->GetWorldCenter()).y * 32 > 280;
        if (upper) EXPECT_GT(p->getPosition().y, kFoodCorner.y + 3);
        else EXPECT_LT(p->getPosition().y, kFoodCorner.y - 3);
    }
}

TEST_F(CutFruit, AStrokeWithAnEndInsideTheFoodIsCarriedAcrossIt) {
    struct Case {
        const char* what;
        Vec2 from, to;
    } cases[] = {
        {"stops inside: walks on", {300, 200}, {500, 260}},
        {"begins inside: walks back", {520, 300}, {720, 380}},
        {"both ends inside: one screen-wide cut", {450, 200}, {560, 340}},
        {"both ends inside, steep", {500, 200}, {530, 340}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enterCutting();
        ASSERT_EQ(CUTCOUNT, 1);
        const float whole = areaOf(owner->whole.get());
        int n = static_cast<int>(std::ceil(c.from.distance(c.to) / 10));
        down(0, c.from);
        step();
        for (int i = 1; i <= n; ++i) {
            move(0, c.from + (c.to - c.from) * (static_cast<float>(i) / n));
            step();
        }
        EXPECT_EQ(CUTCOUNT, 1) << "nothing is cut before the finger lifts";
        up(0, c.to);
        step();
        EXPECT_EQ(CUTCOUNT, 2);
        auto ps = pieces();
        ASSERT_EQ(ps.size(), 2u);
        // One cut right through the food along the stroke's line.
        ASSERT_EQ(food().particles.size(), 1u);
        EXPECT_TRUE(onLine(food().particles[0], c.from, c.to));
        EXPECT_NEAR(areaOf(ps[0]) + areaOf(ps[1]), whole, 1e-2f);
        EXPECT_GT(std::min(areaOf(ps[0]), areaOf(ps[1])), whole / 5);
    }
}

// Strokes as a child draws them: 260 points long, bowed sideways by `bulge` points at the
// middle, a move every 10 points. Each kind of stroke from five points inside the food in
// eight directions, and each cuts the food in two.
TEST_F(CutFruit, CurvedStrokesCutLikeStraightOnesWhereverTheyBeginOrEnd) {
    const Vec2 inside[] = {{512, 273}, {460, 240}, {570, 300}, {480, 320}, {550, 220}};
    enum Kind { BeginsInside, EndsInside, Crosses };
    for (Kind kind : {BeginsInside, EndsInside, Crosses}) {
        for (float bulge : {0.0f, 3.0f, 6.0f, 10.0f, 15.0f}) {
            int cut = 0;
            std::string missed;
            for (Vec2 p : inside) {
                for (int k = 0; k < 8; ++k) {
                    const float a = static_cast<float>(k) * 3.14159265f / 4;
                    const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
                    Vec2 from = p, to = p + dir * 260;
                    if (kind == EndsInside) std::swap(from, to);
                    if (kind == Crosses) from = p - dir * 260;
                    enterCutting();
                    const float whole = areaOf(owner->whole.get());
                    const int n = static_cast<int>(std::ceil(from.distance(to) / 10));
                    down(0, from);
                    step();
                    Vec2 at = from;
                    for (int i = 1; i <= n; ++i) {
                        const float t = static_cast<float>(i) / static_cast<float>(n);
                        at = from + (to - from) * t + side * (bulge * std::sin(3.14159265f * t));
                        move(0, at);
                        step();
                    }
                    up(0, at);
                    step();
                    auto ps = pieces();
                    const bool two = CUTCOUNT == 2 && ps.size() == 2u;
                    if (two && std::fabs(areaOf(ps[0]) + areaOf(ps[1]) - whole) < 1e-2f) {
                        ++cut;
                    } else {
                        missed += " (" + std::to_string(static_cast<int>(p.x)) + "," +
                                  std::to_string(static_cast<int>(p.y)) + ") at " + std::to_string(k * 45) + ";";
                    }
                }
            }
            EXPECT_EQ(cut, 40) << "kind " << kind << ", bulge " << bulge << ": missed" << missed;
        }
    }
}

TEST_F(CutFruit, TheHintSweepsAfterThreeSecondsAndATapCutsNothingAndBringsItBack) {
    EXPECT_FALSE(hand());
    advance(2.9f);
    EXPECT_FALSE(hand());
    advance(0.2f);
    auto shown = std::dynamic_pointer_cast<eng::Sprite>(hand());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getParent(), owner);
    EXPECT_EQ(shown->getLocalZOrder(), 6000);
    EXPECT_EQ(shown->getAnchorPoint(), (Vec2{0.1f, 0.8f}));
    // 150 points left of the food node, starting its press.
    EXPECT_NEAR(shown->getPosition().x, kFoodCentre.x - 150, 11);
    EXPECT_NEAR(shown->getPosition().y, kFoodCentre.y, 11);
    // Pressed and swept 350 points to the right.
    advance(0.3f + 0.5f + 0.8f);
    EXPECT_NEAR(shown->getPosition().x, kFoodCentre.x - 150 - 10 + 350, 2);
    EXPECT_NEAR(shown->getPosition().y, kFoodCentre.y + 10, 2);
    EXPECT_EQ(shown->getFile(), "common/guide/hand_3.png");
    advance(0.55f);
    EXPECT_EQ(shown->getFile(), "common/guide/hand_1.png");
    EXPECT_FALSE(shown->isVisible());

    auto* trail = findOf<eng::MotionStreak>(owner);
    ASSERT_TRUE(trail);
    down(0, kFoodCentre);
    step();
    EXPECT_TRUE(shown->isDestroyed());
    EXPECT_EQ(trail->getPosition(), kFoodCentre);
    move(0, kFoodCentre + Vec2{3, 0});  // no cast within 5 points
    step();
    EXPECT_EQ(trail->getPosition(), (kFoodCentre + Vec2{3, 0}));
    up(0, (kFoodCentre + Vec2{3, 0}));
    step();
    EXPECT_FALSE(hand());
    EXPECT_EQ(CUTCOUNT, 1);
    EXPECT_TRUE(pieces().empty());
    EXPECT_TRUE(owner->whole->getBody());

    advance(2.9f);
    EXPECT_FALSE(hand());
    advance(0.2f);
    EXPECT_TRUE(hand());
}

TEST_F(CutFruit, TheHintHandIsTheOwnersOneGuideHand) {
    advance(3.1f);
    auto shown = hand();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getParent(), owner);
    // The scene's own guide removal takes the cutting hint away too: no hand stays on screen.
    common::PMethod.removeGuide(owner);
    EXPECT_TRUE(shown->isDestroyed());
    EXPECT_FALSE(hand());
    advance(5);
    EXPECT_FALSE(hand()) << "the hint stays armed: no second hand before the next stroke";
    for (auto* s : findAllOf<eng::Sprite>(owner))
        EXPECT_NE(s->getFile().rfind("common/guide/hand_", 0), 0u) << "a hand is left on screen";

    // A stroke re-arms it; the hand comes back 3 s later, in the same slot.
    tap(100, 100);
    advance(3.1f);
    ASSERT_TRUE(hand());
    EXPECT_EQ(hand()->getParent(), owner);
    // A guide hand the scene makes on the owner takes the slot; the layer's next stroke
    // removes the hand in the slot.
    auto sceneHand = common::PMethod.addHandMove(owner->whole, owner, 0, 0, {100, 0});
    ASSERT_TRUE(sceneHand);
    EXPECT_EQ(hand(), sceneHand);
    tap(100, 100);
    EXPECT_TRUE(sceneHand->isDestroyed());
    common::PMethod.removeGuide(owner);
}

}  // namespace
}  // namespace cutfruittest
