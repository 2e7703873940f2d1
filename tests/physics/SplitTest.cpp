/*
 * Follows a cut food from stroke to pieces. A stroke leaves an entry and an exit mark on the
 * sprite; checkAndSliceObjects then walks the bodies, splits the sprites that carry both marks in
 * time, and puts two new sprites with bodies of their own on the layer. The whole food is parked
 * without a body, while a piece that is cut again is destroyed. A split also raises
 * common::CUTCOUNT and calls the feedback, and a cut that leaves too small a half does neither.
 */
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using Split = PhysicsTest;

float piecesArea(const std::vector<eng::PolygonSprite*>& ps) {
    float sum = 0;
    // The helper returns twice the area, hence the halving; the sum is in square metres.
    for (auto* p : ps) sum += eng::outlineDoubleArea(p->getOutline()) / 2;
    return sum;
}

TEST_F(Split, AStrokeAcrossASquareSplitsItIntoTwoPiecesThatMakeTheWhole) {
    // 4 m square, body origin at (300, 300) points: it covers (300..428, 300..428).
    auto s = food(square(4), {300, 300});
    ASSERT_TRUE(s);
    // Kept for comparing addresses further down. The pass destroys this body, so it must not be
    // dereferenced afterwards.
    b2Body* whole = s->getBody();
    // y = 364 is 64 points, or 2 m, above the origin, so the 4 m square falls into two halves of 4
    // x 2 = 8 square metres.
    stroke({250, 364}, {480, 364});
    ASSERT_TRUE(s->isEntered() && s->isExited());

    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);

    auto ps = pieces();
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_NEAR(piecesArea(ps), 16, 1e-3f);
    EXPECT_NEAR(area(ps[0]->getOutline()), 8, 1e-3f);
    EXPECT_NEAR(area(ps[1]->getOutline()), 8, 1e-3f);
    float mass = 0;
    for (auto* p : ps) {
        EXPECT_FALSE(p->isWhole());
        EXPECT_FALSE(p->isEntered() || p->isExited());
        EXPECT_EQ(p->getLocalZOrder(), 10);
        EXPECT_EQ(p->getTexture(), s->getTexture());
        EXPECT_EQ(p->getPosition(), (Vec2{300, 300}));  // on the old body's origin, same frame
        mass += p->getBody()->GetMass();
    }
    EXPECT_NEAR(mass, 2 * 16, 1e-3f);  // density 2 over the whole area
    // The count stands at 1 before any cut, and one split adds one.
    EXPECT_EQ(common::CUTCOUNT, 2);

    // The whole food stays with its owner, parked, without body or marks.
    EXPECT_EQ(s->getParent(), owner.get());
    EXPECT_EQ(s->getPosition(), (Vec2{-10012, -10012}));
    EXPECT_EQ(s->getBody(), nullptr);
    EXPECT_FALSE(s->isEntered() || s->isExited());
    EXPECT_EQ(s->getEntryPoint(), (Vec2{0, 0}));
    EXPECT_EQ(s->getExitPoint(), (Vec2{0, 0}));
    for (b2Body* b = world->bodyList(); b; b = b->GetNext()) EXPECT_NE(b, whole);
    EXPECT_EQ(world->bodyCount(), 2);

    // Feedback at the middle of the cut, in points.
    ASSERT_EQ(feedback.size(), 1u);
    // The cut runs from (300, 364) to (428, 364), so its middle is at x = 364.
    EXPECT_NEAR(feedback[0].x, 364, 0.01f);
    EXPECT_NEAR(feedback[0].y, 364, 0.01f);
}

TEST_F(Split, PiecesArePushedApartAlongTheCutsNormalsAndGetDampingTen) {
    auto s = food(square(4), {300, 300});
    // The whole food has no damping, so the 10 found on the pieces below was set by the split.
    ASSERT_EQ(s->getBody()->GetLinearDamping(), 0);
    stroke({250, 364}, {480, 364});  // left to right: half 1 lies above the cut
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    auto ps = pieces();
    ASSERT_EQ(ps.size(), 2u);
    b2Body* upper = ps[0]->getBody();
    b2Body* lower = ps[1]->getBody();
    EXPECT_NEAR(upper->GetLinearVelocity().x, 0, 1e-4f);
    // Read before any tick, since damping would already have slowed the pieces below 3 m/s.
    EXPECT_NEAR(upper->GetLinearVelocity().y, 3, 1e-4f);
    EXPECT_NEAR(lower->GetLinearVelocity().y, -3, 1e-4f);
    for (b2Body* b : {upper, lower}) {
        EXPECT_EQ(b->GetLinearDamping(), 10);
        EXPECT_EQ(b->GetAngularDamping(), 10);
    }
    float upperY = upper->GetWorldCenter().y, lowerY = lower->GetWorldCenter().y;
    for (int i = 0; i < 10; ++i) PHYSICSLAYER.tick(*world);
    EXPECT_GT(upper->GetWorldCenter().y, upperY);
    EXPECT_LT(lower->GetWorldCenter().y, lowerY);
    EXPECT_EQ(ps[0]->getPosition().y, upper->GetPosition().y * 32);

    // A piece of a piece keeps damping 10; the split piece leaves the layer.
    PHYSICSLAYER.clearSlices(*world);
    // Down through the upper piece, ending in the gap above the lower one.
    Vec2 c = ps[0]->getPosition();
    // Both pieces keep the old body's frame, in which the cut lies 64 points above the origin.
    // These are thus the upper piece's lower side and the lower piece's upper side, and their mean
    // is the middle of the gap.
    float gap = (c.y + 64 + ps[1]->getPosition().y + 64) / 2;
    // Holds the sprite alive after the layer lets go of it, so that its state can still be
    // checked.
    eng::Node::Ptr keep = ps[0]->ptr();
    stroke({c.x + 64, c.y + 200}, {c.x + 64, gap});
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    EXPECT_TRUE(keep->isDestroyed());
    EXPECT_EQ(keep->getParent(), nullptr);
    auto now = pieces();
    // Of two pieces one was replaced by two, and the lower one was not touched.
    ASSERT_EQ(now.size(), 3u);
    for (auto* p : now) EXPECT_EQ(p->getBody()->GetLinearDamping(), 10);
    EXPECT_EQ(common::CUTCOUNT, 3);
    EXPECT_EQ(world->bodyCount(), 3);
}

TEST_F(Split, AnErrorInTheFeedbackIsReportedAndTheSplitStillCompletes) {
    expectErrors();
    // The exception comes from inside the pass. The pieces, the parked food and the cut count must
    // still end up as after an undisturbed split.
    common::PhysicsLayer::setSplitFeedback([](float, float) { throw std::runtime_error("no particle"); });
    auto s = food(square(4), {300, 300});
    stroke({250, 364}, {480, 364});
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].message.find("no particle"), std::string::npos);
    EXPECT_EQ(pieces().size(), 2u);
    EXPECT_EQ(s->getBody(), nullptr);
    EXPECT_EQ(s->getPosition(), (Vec2{-10012, -10012}));
    EXPECT_EQ(common::CUTCOUNT, 2);
}

TEST_F(Split, FeedbackThatDestroysABodyDoesNotPullItFromUnderThePass) {
    auto other = food(square(2), {600, 100});  // older, so the walk reaches it after the cut one
    auto cut = food(square(4), {300, 300});
    // Box2D puts new bodies at the head of its list, so this destroys the body that follows the
    // one being cut. A walk that had saved it as its next pointer would continue into freed
    // memory.
    common::PhysicsLayer::setSplitFeedback([&](float, float) { world->destroyBody(other->getBody()); });
    stroke({250, 364}, {480, 364});
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    EXPECT_EQ(pieces().size(), 2u);
    EXPECT_EQ(other->getBody(), nullptr);
    EXPECT_EQ(world->bodyCount(), 2);
}

TEST_F(Split, BodiesCutInOnePassAreAllSplitAndDestroyedAfterTheWalk) {
    auto a = food(square(3), {200, 300});
    auto b = food(square(3), {400, 300});
    auto c = food(square(3), {600, 300});
    // The squares are 96 points wide and cover 200 to 296, 400 to 496 and 600 to 696, so this one
    // stroke enters and leaves all three.
    stroke({150, 340}, {730, 340});
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    EXPECT_EQ(pieces().size(), 6u);
    EXPECT_EQ(world->bodyCount(), 6);
    // Three splits on top of the starting 1.
    EXPECT_EQ(common::CUTCOUNT, 4);
    EXPECT_EQ(feedback.size(), 3u);
    for (auto& s : {a, b, c}) EXPECT_EQ(s->getBody(), nullptr);
    // New pieces carry no marks: a second pass splits nothing.
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    EXPECT_EQ(pieces().size(), 6u);
}

TEST_F(Split, AStaleEntryGoesWithItsExit) {
    auto s = food(square(4), {300, 300});
    stroke({250, 364}, {480, 364});
    ASSERT_TRUE(s->isEntered() && s->isExited());
    // Past the entry's time the pass drops the marks instead of splitting.
    while (eng::Director::get().time() <= s->getEntryTime()) eng::Director::get().step(1.0f / 60);
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    EXPECT_TRUE(pieces().empty());
    EXPECT_FALSE(s->isEntered());
    EXPECT_FALSE(s->isExited());

    // A new stroke that only goes in must not pair with the old exit.
    stroke({364, 250}, {364, 340});
    ASSERT_TRUE(s->isEntered());
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    EXPECT_TRUE(pieces().empty());
    EXPECT_EQ(common::CUTCOUNT, 1);

    // A fresh entry within its time is kept.
    eng::Director::get().step(1.0f / 60);
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    EXPECT_TRUE(s->isEntered());
}

TEST_F(Split, ACutThroughTwoVerticesTakesEachOnceAsACutPoint) {
    auto s = food(square(4), {300, 300});
    // Starts and ends outside the square, 20 points beyond either corner.
    stroke({280, 280}, {448, 448});  // the diagonal, corner to corner
    ASSERT_TRUE(s->isEntered() && s->isExited());
    EXPECT_EQ(s->getEntryPoint(), (Vec2{0, 0}));
    EXPECT_EQ(s->getExitPoint(), (Vec2{4, 4}));
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    auto ps = pieces();
    ASSERT_EQ(ps.size(), 2u);
    // The corners (0, 0) and (4, 4) are vertices and cut points at once. Each half must list them
    // one time, as a repeated point would give an edge of zero length.
    std::vector<Vec2> upper{{0, 4}, {0, 0}, {4, 4}}, lower{{0, 0}, {4, 0}, {4, 4}};
    EXPECT_EQ(ps[0]->getOutline(), upper);
    EXPECT_EQ(ps[1]->getOutline(), lower);
}

TEST_F(Split, AVertexOnTheCutLineGoesToTheSecondHalf) {
    auto s = food({{0, 0}, {4, 0}, {6, 2}, {4, 4}, {0, 4}}, {300, 300});
    // The marks are set by hand because a stroke leaves its exit on the outline, and this case
    // needs one inside it.
    s->setEntered(true);
    // Far enough ahead that the entry cannot expire.
    s->setEntryTime(1e9);
    s->setExited(true);
    s->setEntryPoint({0, 2});
    s->setExitPoint({3, 2});  // (6, 2) lies on the line beyond it
    ASSERT_TRUE(PHYSICSLAYER.splitPolygonSprite(*world, *layer, *s, 10));
    auto ps = pieces();
    ASSERT_EQ(ps.size(), 2u);
    // The cut lies at y = 2. The vertices above it, (4, 4) and (0, 4), form this half together
    // with the two cut points, while (6, 2), on neither side, belongs to the second.
    std::vector<Vec2> first{{0, 4}, {0, 2}, {3, 2}, {4, 4}};
    std::vector<Vec2> second{{0, 0}, {4, 0}, {6, 2}, {3, 2}, {0, 2}};
    EXPECT_EQ(ps[0]->getOutline(), first);
    EXPECT_EQ(ps[1]->getOutline(), second);
}

TEST_F(Split, ACutThatLeavesASliverSplitsNothingAndClearsTheMarks) {
    // The first stroke meets the left side at (300, 425) and the top at (303, 428), which leaves a
    // corner with legs of 3 points. In the second row the diagonal of a half is the root of 8 x 8
    // + 4 x 4, about 8.94 points.
    struct Row {
        const char* what;
        std::vector<Vec2> outline;
        Vec2 from, to;  // stroke, points
    } rows[] = {
        // A corner of 3 x 3 points: a triangle of 4.5 square points.
        {"small triangle", square(4), {297, 422}, {306, 431}},
        // A quarter-metre square halved: 8 x 4 point halves, no diagonal over 9 points.
        {"short diagonals", square(0.25f), {296, 304}, {312, 304}},
    };
    for (const auto& r : rows) {
        auto s = food(r.outline, {300, 300});
        stroke(r.from, r.to);
        ASSERT_TRUE(s->isEntered() && s->isExited()) << r.what;
        PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
        EXPECT_TRUE(pieces().empty()) << r.what;
        EXPECT_FALSE(s->isEntered() || s->isExited()) << r.what;
        EXPECT_NE(s->getBody(), nullptr) << r.what;
        EXPECT_EQ(common::CUTCOUNT, 1) << r.what;
        EXPECT_TRUE(feedback.empty()) << r.what;
        // The next row puts its food on the same spot, where its stroke would also mark this body.
        world->destroyBody(s->getBody());
    }
}

TEST_F(Split, AThirtyTwoVertexOutlineSplitsAcrossItsSeams) {
    auto s = food(regular(32, 3, {0, 0}), {400, 300});
    // Runs 1 m right of the centre and crosses several fan seams; the cut must follow the outline,
    // not the single fixtures.
    stroke({432, 180}, {432, 420});
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
    auto ps = pieces();
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_NEAR(piecesArea(ps), area(regular(32, 3, {0, 0})), 1e-3f);
    for (auto* p : ps) {
        // A half gains two cut points but must stay within the 32 vertices allowed for an outline.
        EXPECT_LE(p->getOutline().size(), 32u);
        for (b2Fixture* f = p->getBody()->GetFixtureList(); f; f = f->GetNext())
            EXPECT_LE(static_cast<b2PolygonShape*>(f->GetShape())->m_count, 8);
    }
}

}  // namespace
}  // namespace physics_test
