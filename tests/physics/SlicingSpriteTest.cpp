/*
 * Covers a food sprite from its making up to the marks a stroke leaves on it, short of the split
 * itself. An outline becomes convex fixtures on a body, ticks copy the body's place to the sprite,
 * and ray casts set an entry and then an exit point on the sprite. The other tests look at point
 * queries, the walls, drawing from the outline, and the links between sprite and body when either
 * is destroyed first. Bodies and outlines are in metres and sprites in points, at 32 points a
 * metre.
 */
#include <set>

#include "engine/physics/PolygonSprite.h"
#include "engine/physics/SliceCallbacks.h"
#include "engine/render/Renderer.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

std::vector<Vec2> shapeOf(const b2Fixture* f) {
    // The cast is unchecked: callers must know that the fixture holds a polygon. The vertices come
    // back in the body's own frame, in metres.
    auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
    std::vector<Vec2> v;
    for (int i = 0; i < poly->m_count; ++i) v.push_back(eng::fromB2(poly->m_vertices[i]));
    return v;
}

using SlicingSprite = PhysicsTest;

TEST_F(SlicingSprite, ConvexPiecesOfAnOutlineHoldAtMostEightVerticesAndCoverIt) {
    // The sizes sit around multiples of the eight-vertex limit, and 32 is the largest outline a
    // food may have.
    for (int n : {3, 8, 9, 15, 16, 31, 32}) {
        auto outline = regular(n, 3, {4, 4});
        auto pieces = eng::convexPieces(outline);
        float sum = 0;
        // Seam vertices occur in several pieces, and the set folds them together. Its size equals
        // n only if no vertex was dropped and none was invented.
        std::set<std::pair<float, float>> used;
        for (const auto& p : pieces) {
            EXPECT_GE(p.size(), 3u) << n;
            EXPECT_LE(p.size(), 8u) << n;
            EXPECT_GT(area(p), 0) << n;
            sum += area(p);
            for (Vec2 v : p) used.insert({v.x, v.y});
        }
        EXPECT_NEAR(sum, area(outline), 1e-4f) << n;
        EXPECT_EQ(used.size(), static_cast<size_t>(n)) << n;  // every vertex belongs to a piece
    }
}

TEST_F(SlicingSprite, AThirtyTwoVertexFoodGetsFixturesOfAtMostEightVerticesAndKeepsItsOutline) {
    auto outline = regular(32, 3, {4, 4});
    auto s = food(outline, {300, 300});
    ASSERT_TRUE(s);
    b2Body* body = s->getBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(s->getOutline(), outline);
    int plain = 0, filtered = 0;
    float areaSum = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
        auto v = shapeOf(f);
        EXPECT_LE(v.size(), 8u);
        EXPECT_EQ(f->GetDensity(), 2);
        // The body carries every piece twice, once plain and once with category 2 and mask 1. Area
        // is summed over the plain ones, or the total would come out double.
        if (f->GetFilterData().categoryBits == 2) {
            EXPECT_EQ(f->GetFilterData().maskBits, 1);
            ++filtered;
        } else {
            ++plain;
            areaSum += area(v);
        }
    }
    // A fan over 32 vertices has 30 triangles, and a piece of 8 vertices takes 6 of them, which
    // gives 5 pieces.
    EXPECT_EQ(plain, 5);  // 32 vertices in a fan of 8-vertex pieces
    EXPECT_EQ(filtered, plain);
    EXPECT_NEAR(areaSum, area(outline), 1e-3f);
    EXPECT_TRUE(s->isWhole());
    EXPECT_EQ(eng::PhysicsWorld::spriteOf(body), s.get());
    // This is the picture's size; the outline itself is about 6 m, or 192 points, across.
    EXPECT_EQ(s->getContentSize(), (eng::Size{256, 256}));
}

TEST_F(SlicingSprite, CreateSpriteRefusesOutlinesItCannotMake) {
    // Each row must be refused with one log line and no body. The last row is well formed but one
    // vertex over the limit of 32.
    struct Row {
        std::string vertices;
        int count;
    } rows[] = {
        {"", 0},
        {"0,0|1,0", 2},
        {"0,0|1,0|1,1", 2},          // a count below 3
        {"0,0|1,0|1,1", 4},          // a count that does not match
        {"0,0|1,0|x,1", 3},          // not a vertex string
        {tocstrvec2(regular(33, 3, {4, 4})), 33},
    };
    const int before = world->bodyCount();
    for (const auto& r : rows) {
        clearLog();
        EXPECT_FALSE(PHYSICSLAYER.createSprite(*world, kPicture, r.vertices, r.count, {}, Vec2{300, 300}))
            << r.vertices;
        EXPECT_EQ(logLines().size(), 1u) << r.vertices;
    }
    EXPECT_EQ(world->bodyCount(), before);
}

TEST_F(SlicingSprite, WithoutAPositionTheFoodStartsAtTheScreenCentreAndFollowsItsBody) {
    auto s = PHYSICSLAYER.createSprite(*world, kPicture, tocstrvec2(square(4)), 4, {});
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->getPosition().x, 480, 1e-3f);  // (W/2, H/2) of the 960 x 720 screen
    EXPECT_NEAR(s->getPosition().y, 360, 1e-3f);
    b2Body* b = s->getBody();
    // Set in metres: (10, 5) is (320, 160) in points. The sprite does not learn of it until the
    // tick below.
    b->SetTransform({10, 5}, 0.5f);
    b->SetLinearVelocity({6, 0});
    PHYSICSLAYER.tick(*world);
    EXPECT_NEAR(s->getPosition().x, b->GetPosition().x * 32, 1e-3f);
    // The velocity has carried the body past its starting 320 points within the tick.
    EXPECT_GT(s->getPosition().x, 320.0f);
    EXPECT_NEAR(s->getPosition().y, 160, 1e-3f);
    // The sign flips between body angle and sprite rotation: 0.5 radians becomes about -28.65
    // degrees.
    EXPECT_NEAR(s->getRotation(), -eng::radToDeg(0.5f), 1e-3f);
}

TEST_F(SlicingSprite, AStrokeAcrossFixtureSeamsMarksOnlyTheOutline) {
    // Radius 3 m about the body's origin at (400, 300) points. The fan's seams all meet at the
    // rightmost vertex, so a vertical stroke 1 m right of the centre crosses four of them.
    auto outline = regular(32, 3, {0, 0});
    auto s = food(outline, {400, 300});
    ASSERT_TRUE(s);
    // About 2.986 m. A point on the outline lies between this and 3 m from the centre, so the two
    // length checks below reject a mark left on a seam deeper inside.
    const float inner = 3 * std::cos(eng::kPi / 32);  // nearest the outline comes to the centre

    // Into the food and up across the seams, stopping inside: an entry and no exit.
    stroke({432, 180}, {432, 385}, 6);
    EXPECT_TRUE(s->isEntered());
    EXPECT_FALSE(s->isExited());
    Vec2 entry = s->getEntryPoint();
    // The stroke's x of 432 is 32 points right of the body's origin, which is 1 m.
    EXPECT_NEAR(entry.x, 1, 1e-4f);
    EXPECT_LT(entry.y, -2.7f);
    EXPECT_GE(entry.length(), inner - 1e-4f);
    EXPECT_LE(entry.length(), 3 + 1e-4f);

    // On out of the far side: the exit is on the outline opposite the entry.
    stroke({432, 385}, {432, 420}, 6);
    ASSERT_TRUE(s->isExited());
    Vec2 exit = s->getExitPoint();
    EXPECT_NEAR(exit.x, 1, 1e-4f);
    EXPECT_GT(exit.y, 2.7f);
    EXPECT_GE(exit.length(), inner - 1e-4f);
    EXPECT_LE(exit.length(), 3 + 1e-4f);

    // Further crossings change nothing until the marks are cleared.
    stroke({400, 200}, {400, 400}, 6);
    EXPECT_EQ(s->getEntryPoint(), entry);
    EXPECT_EQ(s->getExitPoint(), exit);
    PHYSICSLAYER.clearSlices(*world);
    EXPECT_FALSE(s->isEntered());
    EXPECT_FALSE(s->isExited());
    EXPECT_EQ(s->getEntryPoint(), entry);  // points stay
}

TEST_F(SlicingSprite, AStrokeBackOutNearItsEntryIsNoExit) {
    auto s = food(regular(16, 3, {0, 0}), {400, 300});
    ASSERT_TRUE(s);
    // One cast in and the same cast back: both cross the outline at the same point.
    auto rp = PHYSICSLAYER.initRayCastPoint(250, 300);
    // The pair returned by one call must go into the next, as it carries the ray's last position
    // forward.
    rp = PHYSICSLAYER.moveRayCastPoint(*world, callback, rp.start, rp.end, 350, 300);
    rp = PHYSICSLAYER.moveRayCastPoint(*world, callback, rp.start, rp.end, 250, 300.4f);
    EXPECT_TRUE(s->isEntered());
    EXPECT_FALSE(s->isExited());
}

TEST_F(SlicingSprite, RayPointsMoveOnlyAfterMoreThanFivePoints) {
    auto rp = PHYSICSLAYER.initRayCastPoint(100, 100);
    EXPECT_EQ(rp.start, (Vec2{100, 100}));
    EXPECT_EQ(rp.end, (Vec2{100, 100}));
    // The offset (3, 4) has length 5, which is not over the limit, so the pair comes back
    // unchanged.
    auto same = PHYSICSLAYER.moveRayCastPoint(*world, callback, {100, 100}, {90, 90}, 103, 104);  // exactly 5
    EXPECT_EQ(same.start, (Vec2{100, 100}));
    EXPECT_EQ(same.end, (Vec2{90, 90}));
    // An offset of (3, 4.1) is about 5.08 long: the new point becomes the start and the old start
    // becomes the end.
    auto moved = PHYSICSLAYER.moveRayCastPoint(*world, callback, {100, 100}, {90, 90}, 103, 104.1f);
    EXPECT_EQ(moved.start, (Vec2{103, 104.1f}));
    EXPECT_EQ(moved.end, (Vec2{100, 100}));
}

TEST_F(SlicingSprite, PointQueryFindsTheBodyUnderAPoint) {
    auto s = food(regular(32, 2, {0, 0}), {400, 300});
    ASSERT_TRUE(s);
    auto at = [&](Vec2 points) {
        Vec2 m = common::PhysicsLayer::toMeters(points);
        eng::PointQueryCallback q(m);
        // The query takes an area, so the point is widened to a box 0.002 m on a side.
        world->queryAABB(q, m - Vec2{0.001f, 0.001f}, m + Vec2{0.001f, 0.001f});
        return q.fixture() ? q.fixture()->GetBody() : nullptr;
    };
    EXPECT_EQ(at({400, 300}), s->getBody());
    EXPECT_EQ(at({340, 290}), s->getBody());  // inside, in another fan piece
    EXPECT_EQ(at({400, 380}), nullptr);       // inside the box, outside the outline
    EXPECT_EQ(at({100, 100}), nullptr);
}

TEST_F(SlicingSprite, WallsAreFourEdgesOnTheCorners) {
    b2Body* edge = PHYSICSLAYER.createWorldEdge(*world, {144, 60}, {144, 450}, {858, 450}, {858, 60});
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->GetType(), b2_staticBody);
    // The set makes the order of the fixtures irrelevant, but the order of the two ends within an
    // edge still counts.
    std::set<std::vector<float>> edges;
    for (b2Fixture* f = edge->GetFixtureList(); f; f = f->GetNext()) {
        ASSERT_EQ(f->GetType(), b2Shape::e_edge);
        auto* e = static_cast<b2EdgeShape*>(f->GetShape());
        // The corners are whole points, so dividing by 32 and multiplying back loses nothing and
        // exact comparison works.
        edges.insert({e->m_vertex1.x * 32, e->m_vertex1.y * 32, e->m_vertex2.x * 32, e->m_vertex2.y * 32});
    }
    std::set<std::vector<float>> expected{
        {144, 60, 858, 60}, {144, 450, 858, 450}, {144, 60, 144, 450}, {858, 450, 858, 60}};
    EXPECT_EQ(edges, expected);

    // A food pushed at a wall stays inside.
    auto s = food(square(2), {700, 200});
    // 40 m/s is 1280 points a second, while the food's right side starts only 94 points from the
    // wall at 858.
    s->getBody()->SetLinearVelocity({40, 0});
    for (int i = 0; i < 60; ++i) PHYSICSLAYER.tick(*world);
    // The square's origin is its lower left corner, so its right side is 64 points further on. Two
    // points of overlap with the wall are allowed.
    EXPECT_LT(s->getPosition().x + 64, 860.0f);
}

struct RecordingRenderer : eng::NullRenderer {
    struct Call {
        // Borrowed, not owned: compare it while the sprite's texture is still alive.
        const eng::Texture* texture;
        std::vector<Vec2> points, uvs;
        eng::Color4B color;
    };
    std::vector<Call> calls;
    // The transform is not recorded, so the stored points are in the sprite's own frame.
    void drawTexturedPolygon(const eng::Texture& t, const eng::Affine&, const std::vector<Vec2>& pts,
                             const std::vector<Vec2>& uvs, eng::Color4B c) override {
        calls.push_back({&t, pts, uvs, c});
    }
};

TEST_F(SlicingSprite, DrawsItsOutlineMappedOnThePictureAlsoWithoutABody) {
    auto s = food({{0, 0}, {4, 0}, {4, 2}, {1, 3}}, {300, 300});
    ASSERT_TRUE(s);
    s->setOpacity(128);
    RecordingRenderer r;
    s->visit(r, {}, 255);
    ASSERT_EQ(r.calls.size(), 1u);
    std::vector<Vec2> pts{{0, 0}, {128, 0}, {128, 64}, {32, 96}};
    // Texture coordinates are points over the 256 point picture: (1, 3) m is (32, 96) points and
    // gives (0.125, 0.375).
    std::vector<Vec2> uvs{{0, 0}, {0.5f, 0}, {0.5f, 0.25f}, {0.125f, 0.375f}};
    EXPECT_EQ(r.calls[0].points, pts);
    EXPECT_EQ(r.calls[0].uvs, uvs);
    EXPECT_EQ(r.calls[0].texture, s->getTexture().get());
    EXPECT_EQ(r.calls[0].color.a, 128);

    // Destroying the body must clear the sprite's pointer to it. Drawing goes on because it uses
    // the sprite's own outline.
    world->destroyBody(s->getBody());
    EXPECT_EQ(s->getBody(), nullptr);
    r.calls.clear();
    s->visit(r, {}, 255);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].points, pts);
}

TEST_F(SlicingSprite, NeitherSideKeepsAPointerToTheOtherOnceItIsGone) {
    auto a = food(square(2), {300, 300});
    // Made directly instead of through food(), which also hands the sprite to an owner, so that
    // the reset below really destroys it.
    auto b = PHYSICSLAYER.createSprite(*world, kPicture, tocstrvec2(square(2)), 4, {}, Vec2{500, 300});
    ASSERT_TRUE(b);
    b2Body* bodyB = b->getBody();

    // The sprite goes first: its body is left without a sprite, and ticks skip it.
    b.reset();
    EXPECT_EQ(eng::PhysicsWorld::spriteOf(bodyB), nullptr);
    PHYSICSLAYER.tick(*world);
    PHYSICSLAYER.clearSlices(*world);
    PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);

    // The world goes first: the sprite forgets its body and still draws.
    world.reset();
    EXPECT_EQ(a->getBody(), nullptr);
    RecordingRenderer r;
    a->visit(r, {}, 255);
    EXPECT_EQ(r.calls.size(), 1u);
}

}  // namespace
}  // namespace physics_test
