#include <gtest/gtest.h>

#include <limits>

#include "app/common/layer/PhysicsLayer.h"
#include "engine/physics/VertexString.h"

using common::tocstrvec2;
using eng::Vec2;

TEST(VertexString, Tocstrvec2WritesPointsJoinedByBars) {
    EXPECT_EQ(tocstrvec2({}), "");
    EXPECT_EQ(tocstrvec2({{1, 2}, {3.5f, -4}}), "1,2|3.5,-4");
    EXPECT_EQ(tocstrvec2({{0, 0}}), "0,0");
    // The first index counts from 1; past the end gives the empty text.
    EXPECT_EQ(tocstrvec2({{1, 2}, {3, 4}, {5, 6}}, 2), "3,4|5,6");
    EXPECT_EQ(tocstrvec2({{1, 2}, {3, 4}}, 3), "");
}

TEST(VertexString, NumbersUseAtMostFourteenDigitsAndExponentsOnlyAtTheExtremes) {
    struct Row {
        float value;
        const char* text;
    } rows[] = {
        {0.1f, "0.1"},               // the float's shortest decimal, not its binary noise
        {1.0f / 3, "0.33333334"},
        {-2.5f, "-2.5"},
        {1000000.0f, "1000000"},     // no exponent for ordinary large values
        {123456.5f, "123456.5"},
        {16777216.0f, "16777216"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},         // very small
        {1e20f, "1e+20"},            // very large
        {3.0e38f, "3e+38"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(eng::formatVertexNumber(r.value), r.text) << r.value;
        auto back = eng::parseVertexString(eng::formatVertexNumber(r.value) + ",0");
        ASSERT_TRUE(back.has_value()) << r.text;
        EXPECT_EQ(back->at(0).x, r.value) << r.text;
    }
}

TEST(VertexString, ParseReadsBackEveryFloatExactly) {
    std::vector<Vec2> points{{0.1f, -0.2f}, {1.0f / 3, 2.0f / 7}, {-1234.5678f, 9.87654e-6f}, {4.75f, 0.015625f}};
    auto back = eng::parseVertexString(tocstrvec2(points));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(back->at(i).x, points[i].x);
        EXPECT_EQ(back->at(i).y, points[i].y);
    }
    auto empty = eng::parseVertexString("");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(VertexString, ParseRefusesTextThatIsNotAVertexString) {
    const char* bad[] = {
        "1",           // no y
        "1,",          // empty y
        ",2",          // empty x
        "1,2|",        // separator after the last point
        "|1,2",        // before the first
        "1,2||3,4",    // empty point
        "1,2,3",       // three numbers
        "1;2",         // wrong separator
        "1, 2",        // blank
        "a,b",         // not numbers
        "1,2x",        // trailing text
        "nan,1",       // not finite
        "inf,1",
        "1e999,0",     // out of range
    };
    for (const char* t : bad) EXPECT_FALSE(eng::parseVertexString(t).has_value()) << t;
}
