// The kit's fixture gives every test the shipped table of clip lengths, whatever the test
// before it changed (the table belongs to the process, not to a director).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/Mixer.h"
#include "tests/kit/Kit.h"

namespace {

// One test's fixture, without the test.
struct EarlierTest : kit::Fixture {
    void TestBody() override {}
};

TEST(KitFixture, ATestsOwnClipLengthsEndWithTheTest) {
    auto& mixer = eng::Mixer::get();
    const auto shipped = mixer.knownLength("v237194");
    ASSERT_TRUE(shipped.has_value());
    const auto empty = std::filesystem::path(::testing::TempDir()) / "kit-empty-lengths.json";
    std::ofstream(empty) << R"({"sounds": {}})";
    for (int change = 0; change < 3; ++change) {
        SCOPED_TRACE(change);
        {
            EarlierTest earlier;
            if (change == 0) mixer.setLength("v237194", *shipped + 5);
            if (change == 1) {
                ASSERT_TRUE(mixer.loadLengths(empty.string()));
                ASSERT_FALSE(mixer.knownLength("v237194").has_value());
            }
            if (change == 2) mixer.setLength("v-test-only", 2);
        }
        EXPECT_EQ(mixer.knownLength("v237194"), shipped);
        EXPECT_FALSE(mixer.knownLength("v-test-only").has_value());
    }
    std::filesystem::remove(empty);
}

}  // namespace
