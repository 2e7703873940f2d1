// The photo and the ending, from quick start 5: the time line from loadEnding to the
// hand-back, and a photo that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/snowman/layer/EndingStage.h"
#include "framework/Native.h"
#include "tests/app/snowman/SnowmanFixture.h"

namespace snowman::test {
namespace {

namespace fs = std::filesystem;

class Ending : public SnowmanFixture {
protected:
    void SetUp() override {
        SnowmanFixture::SetUp();
        enter({.quickType = 5});
        m = main();
        ASSERT_TRUE(m);
        advance(1);
        dv::hotUpdate::clearCount();
        host::game().clearEntries();
    }
    // Steps until `n` frames have passed since the ending began.
    void toFrame(int n) {
        while (elapsed < n) {
            step();
            ++elapsed;
        }
    }
    void begin() {
        m->ending().loadEnding();
        elapsed = 0;
    }
    int elapsed = 0;
    [[nodiscard]] bool handedBack() const {
        const auto* e = host::game().lastEntry();
        return e && e->name == "select";
    }
    Main* m = nullptr;
};

TEST_F(Ending, PhotoFlashFrameAndHandBackFollowTheTimeLine) {
    const std::string photo = snowmanPhotoPath();
    ASSERT_FALSE(fs::exists(photo));
    begin();
    toFrame(29);  // 0.48 s
    EXPECT_FALSE(fs::exists(photo));
    EXPECT_FALSE(findByClass("Flash"));
    toFrame(31);  // 0.52 s: the photo, the flash and the ribbons
    EXPECT_TRUE(fs::exists(photo));
    EXPECT_TRUE(m->ending().photoTaken());
    ASSERT_TRUE(findByClass("Flash"));
    EXPECT_EQ(findByClass("Flash")->getLocalZOrder(), 50);
    ASSERT_EQ(m->ending().endParticles().size(), 7u);
    for (auto& p : m->ending().endParticles()) EXPECT_EQ(p.lock()->getLocalZOrder(), 99999);
    EXPECT_FALSE(findByClass("PhotoFrame"));

    toFrame(53);  // 0.88 s
    EXPECT_FALSE(findByClass("PhotoFrame"));
    toFrame(55);  // 0.92 s: the framed photo, the flash gone
    eng::Node* frame = findByClass("PhotoFrame");
    ASSERT_TRUE(frame);
    EXPECT_FALSE(findByClass("Flash"));
    eng::Node* framed = findByClass("Photo", frame);
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(framed->getRotation(), 2.8f);
    EXPECT_EQ(framed->getPosition(), (eng::Vec2{338.6f, 291.4f}));
    toFrame(70);
    EXPECT_FLOAT_EQ(frame->getScaleX(), 0.8f);

    const size_t nativeCalls = dv::NV::calls().size();
    toFrame(329);  // 5.48 s
    EXPECT_FALSE(handedBack());
    EXPECT_EQ(dv::hotUpdate::resetCount(), 0);
    toFrame(331);  // 5.52 s
    ASSERT_TRUE(handedBack());
    const auto* back = host::game().lastEntry();
    EXPECT_EQ(back->params, (dv::Params{.id = 11}));
    EXPECT_EQ(back->transition, "fade");
    EXPECT_EQ(back->seconds, 0.5f);
    EXPECT_EQ(back->colour, (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
    EXPECT_EQ(dv::NV::calls().size(), nativeCalls);
    EXPECT_TRUE(m->ending().endParticles().empty());
    EXPECT_TRUE(m->_bgParticle.expired());
}

TEST_F(Ending, APhotoThatCannotBeWrittenLeavesTheFrameEmptyAndTheHandBackOnTime) {
    // A folder stands where the photo would go: the file cannot be written, and what is
    // there is no photo of this play.
    fs::create_directories(snowmanPhotoPath());
    begin();
    toFrame(60);
    EXPECT_FALSE(m->ending().photoTaken());
    eng::Node* frame = findByClass("PhotoFrame");
    ASSERT_TRUE(frame);
    EXPECT_FALSE(findByClass("Photo", frame));
    toFrame(329);
    EXPECT_FALSE(handedBack());
    toFrame(331);
    EXPECT_TRUE(handedBack());
}

}  // namespace
}  // namespace snowman::test
