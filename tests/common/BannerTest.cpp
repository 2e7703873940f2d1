/*
 * Checks the PLATFORM setting and the banner decision that rests on it. Values go in as text
 * through host::setValue, common::isLoadAd reads the global settings, and the recorded dv::NV
 * calls show whether the banner was left alone or taken down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/constant/Banner.h"
#include "framework/Native.h"
#include "host/Settings.h"

namespace {

// Settings and the recorded native calls are global, so both are reset before and after a test to
// keep a platform from leaking into the next one.
class Banner : public ::testing::Test {
protected:
    void SetUp() override {
        host::settings() = host::defaults();
        dv::NV::clear();
    }
    void TearDown() override {
        host::settings() = host::defaults();
        dv::NV::clear();
    }
};

TEST_F(Banner, PlatformDefaultsToOtherAndTakesOnlyTheFourNames) {
    host::Settings s = host::defaults();
    EXPECT_EQ(s.PLATFORM, "other");
    std::string error;
    for (const char* name : {"android", "iphone", "ipad", "other"}) {
        EXPECT_TRUE(host::setValue(s, "PLATFORM", name, error)) << error;
        EXPECT_EQ(s.PLATFORM, name);
    }
    // Quotes around the value are stripped before the name is checked.
    EXPECT_TRUE(host::setValue(s, "PLATFORM", "\"ipad\"", error));
    EXPECT_EQ(s.PLATFORM, "ipad");
    EXPECT_FALSE(host::setValue(s, "PLATFORM", "windows", error));
    EXPECT_NE(error.find("windows"), std::string::npos);
    EXPECT_EQ(s.PLATFORM, "ipad");  // a bad value keeps the old one

    auto messages = host::parseSettings(s, "PLATFORM = android\n", "host.cfg");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(s.PLATFORM, "android");
}

TEST_F(Banner, KeepsTheBannerOnIpadsAndTallAndroidScreensAndHidesItOtherwise) {
    struct Row {
        const char* platform;
        const char* yFactor;
        bool keep;
    };
    // On android the limit lies between 1.185 and 1.186. An ipad keeps the banner even at 1, while
    // iphone and other hide it even at 1.2.
    const std::vector<Row> rows = {
        {"android", "1.185", false}, {"android", "1.186", true}, {"android", "1.2", true},
        {"android", "1", false},     {"iphone", "1.185", false}, {"iphone", "1.186", false},
        {"iphone", "1.2", false},    {"ipad", "1.185", true},    {"ipad", "1.186", true},
        {"ipad", "1.2", true},       {"ipad", "1", true},        {"other", "1.185", false},
        {"other", "1.186", false},   {"other", "1.2", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.platform) + " at Y_FACTOR " + r.yFactor);
        std::string error;
        ASSERT_TRUE(host::setValue(host::settings(), "PLATFORM", r.platform, error)) << error;
        ASSERT_TRUE(host::setValue(host::settings(), "Y_FACTOR", r.yFactor, error)) << error;
        dv::NV::clear();
        dv::NV::addAd();  // the banner is up before the test
        // isLoadAd acts as well as answers: on false it removes the banner, on true it must not
        // add a second one.
        EXPECT_EQ(common::isLoadAd(), r.keep);
        EXPECT_EQ(dv::NV::isAdShown(), r.keep);
        const std::vector<std::string> expected =
            r.keep ? std::vector<std::string>{"addAd"} : std::vector<std::string>{"addAd", "removeAd"};
        EXPECT_EQ(dv::NV::calls(), expected);
    }
}

}  // namespace
