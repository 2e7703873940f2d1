/*
 * Checks how the physics layer prepares a cut outline: the determinant that tells on which side of
 * a line a point lies, the sort by x, the arranging into a counter-clockwise outline, and the
 * final test of whether an outline is acceptable. The later steps build on the earlier ones, so a
 * failure near the top is the one to look at first. Expected orders are compared exactly, ties
 * included.
 */
#include <algorithm>
#include <random>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Points in design points, turned into metres for the kit.
std::vector<Vec2> pts(std::vector<Vec2> points) {
    // 32 points make a metre, so 100 points become 3.125.
    for (auto& p : points) p = p / 32;
    return points;
}

TEST(Arrange, DeterminantIsTwiceTheSignedTriangleArea) {
    // The triangle has base 4 and height 3, so its area is 6 and the determinant 12. Mirroring the
    // third point below the line only flips the sign.
    EXPECT_EQ(common::calculate_determinant_2x3(0, 0, 4, 0, 0, 3), 12);   // left of the line
    EXPECT_EQ(common::calculate_determinant_2x3(0, 0, 4, 0, 0, -3), -12); // right
    EXPECT_EQ(common::calculate_determinant_2x3(0, 0, 4, 0, 8, 0), 0);    // on it
    EXPECT_EQ(common::midpoint({1, 2}, {3, -6}), (Vec2{2, -2}));
}

TEST(Arrange, SortSwapsEntriesWithEqualX) {
    struct Row {
        std::vector<Vec2> in, out;
    } rows[] = {
        {{{0, 5}, {0, 7}}, {{0, 7}, {0, 5}}},
        {{{1, 0}, {2, 0}, {0, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        {{{1, 1}, {0, 0}, {1, 0}, {0, 1}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
    };
    for (auto& r : rows) {
        auto v = r.in;
        // The sort works in place and returns the caller's own vector, which the address
        // comparison pins down.
        EXPECT_EQ(&PHYSICSLAYER.sortVertices(v), &v);
        EXPECT_EQ(v, r.out);
    }
}

TEST(Arrange, ArrangesLeftmostThenLowerByRisingXThenRightmostThenUpperByFallingX) {
    struct Row {
        std::vector<Vec2> in, out;
    } rows[] = {
        {{{2, 0}, {0, 0}, {1, 2}}, {{0, 0}, {2, 0}, {1, 2}}},
        {{{1, 1}, {0, 0}, {1, 0}, {0, 1}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
        {{{3, 3}, {1, -2}, {5, 0}, {0, 0}, {2, 3}, {4, -1}},
         {{0, 0}, {1, -2}, {4, -1}, {5, 0}, {3, 3}, {2, 3}}},
    };
    // In the last row the line runs from (0, 0) to (5, 0). Below it come (1, -2) and (4, -1) by
    // rising x, then the right end, then (3, 3) and (2, 3) on the way back.
    for (auto& r : rows) EXPECT_EQ(PHYSICSLAYER.arrangeVertices(r.in, static_cast<int>(r.in.size())), r.out);
    // Only the first `count` entries take part.
    EXPECT_EQ(PHYSICSLAYER.arrangeVertices({{2, 0}, {0, 0}, {1, 2}, {9, 9}}, 3),
              (std::vector<Vec2>{{0, 0}, {2, 0}, {1, 2}}));
}

TEST(Arrange, AnyOrderOfAConvexOutlineComesOutCounterClockwiseAndAcceptable) {
    std::mt19937 rng(7);
    for (int n : {3, 5, 12, 32}) {
        std::vector<Vec2> v;
        for (int i = 0; i < n; ++i) {
            // The 0.3 turns the outline so that no two points mirror each other across the x axis.
            // No two then share an x, and the tie rule of the sort plays no part here.
            float a = 2 * eng::kPi * (static_cast<float>(i) + 0.3f) / static_cast<float>(n);
            v.push_back({2 + 1.5f * std::cos(a), 1 + std::sin(a)});
        }
        std::shuffle(v.begin(), v.end(), rng);
        auto out = PHYSICSLAYER.arrangeVertices(v, n);
        // Arranging may only reorder: no vertex may be lost, doubled or altered.
        EXPECT_TRUE(std::is_permutation(out.begin(), out.end(), v.begin())) << n;
        // A positive double area means the outline runs counter-clockwise.
        EXPECT_GT(eng::outlineDoubleArea(out), 0) << n;
        EXPECT_TRUE(PHYSICSLAYER.areVerticesAcceptable(out, n)) << n;
    }
}

// The angle rises from 0, so the points are already counter-clockwise; the radius is in points and
// the result in metres.
std::vector<Vec2> regularPoints(int n, float radiusPoints) {
    std::vector<Vec2> v;
    for (int i = 0; i < n; ++i) {
        float a = 2 * eng::kPi * static_cast<float>(i) / static_cast<float>(n);
        v.push_back(Vec2{std::cos(a), std::sin(a)} * radiusPoints);
    }
    return pts(v);
}

// Most refused rows break one rule and sit beside a row that just passes: 32 and 33 vertices,
// squares of 6 and 7, triangles of 18 and 21. The strip is only 1 point high but passes, as its
// diagonal is about 100.
TEST(Arrange, AcceptanceTests) {
    struct Row {
        const char* what;
        std::vector<Vec2> v;
        bool ok;
    } rows[] = {
        {"two vertices", pts({{0, 0}, {100, 0}}), false},
        {"a large triangle", pts({{0, 0}, {100, 0}, {0, 100}}), true},
        {"32 vertices", regularPoints(32, 100), true},
        {"33 vertices", regularPoints(33, 100), false},
        {"a repeated vertex", pts({{0, 0}, {100, 0}, {100, 0}, {0, 100}}), false},
        {"clockwise", pts({{0, 0}, {0, 100}, {100, 100}, {100, 0}}), false},
        {"flat", pts({{0, 0}, {50, 0}, {100, 0}}), false},
        {"not convex", pts({{0, 0}, {100, 0}, {30, 30}, {0, 100}}), false},
        {"collinear edge point", pts({{0, 0}, {50, 0}, {100, 0}, {100, 100}}), true},
        // Squares: the diagonal must be longer than 9 points.
        {"square of 6 (diagonal 8.5)", pts({{0, 0}, {6, 0}, {6, 6}, {0, 6}}), false},
        {"square of 7 (diagonal 9.9)", pts({{0, 0}, {7, 0}, {7, 7}, {0, 7}}), true},
        {"long thin strip", pts({{0, 0}, {100, 0}, {100, 1}, {0, 1}}), true},
        // Triangles: at least 20 square points.
        {"triangle of 18", pts({{0, 0}, {6, 0}, {0, 6}}), false},
        {"triangle of 21", pts({{0, 0}, {7, 0}, {0, 6}}), true},
    };
    for (auto& r : rows)
        EXPECT_EQ(PHYSICSLAYER.areVerticesAcceptable(r.v, static_cast<int>(r.v.size())), r.ok) << r.what;
    // A count beyond the array is refused rather than read past its end.
    EXPECT_FALSE(PHYSICSLAYER.areVerticesAcceptable(pts({{0, 0}, {100, 0}, {0, 100}}), 4));
}

}  // namespace
}  // namespace physics_test
