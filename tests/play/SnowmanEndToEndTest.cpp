// The whole snowman from "select" back to "select": every gesture as a child makes it, the
// photo of the dressed snowman, and a second play that writes the photo anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/snowman/layer/EndingStage.h"
#include "engine/Sprite.h"
#include "engine/gfx/Png.h"
#include "engine/render/Headless.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "tests/kit/Kit.h"
#include "tests/play/SnowmanDriver.h"

namespace {

using eng::Vec2;

class SnowmanEndToEnd : public kit::Fixture {
protected:
    // A drawing context, as on a device: the snow grounds are painted and the photo is drawn
    // with the renderer that shows the game.
    static void SetUpTestSuite() { gl() = eng::Headless::create(1024, 768); }
    static void TearDownTestSuite() { gl().reset(); }
    static std::unique_ptr<eng::Headless>& gl() {
        static std::unique_ptr<eng::Headless> h;
        return h;
    }

    // The screen point of the face on the snowman: its outline place on the head, 10 lower.
    static Vec2 faceOnScreen(snowman::Main* m) { return m->_leftNode->convertToWorldSpace({-11.6f, 211.8f - 10}); }
    // The photo's pixel at a screen point; the photo is the rectangle (w/2 - 225, 0, 650, 500).
    static eng::Color4B photoAt(const eng::Image& img, Vec2 screen) {
        int x = static_cast<int>(screen.x - (dv::V::w_2() - 225)), y = static_cast<int>(500 - screen.y);
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The photo the frame shows, as the picture cache holds it.
    static eng::Color4B framedAt(const eng::Sprite* photo, Vec2 screen) {
        const auto& t = *photo->getTexture();
        int x = static_cast<int>(screen.x - (dv::V::w_2() - 225)), y = static_cast<int>(500 - screen.y);
        const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Plays to the moment the photo is framed (the ending has begun) and returns the layer.
    snowman::Main* playToTheFrame(snowplay::Driver& play, const snowplay::Choice& c) {
        if (!(play.fromSelect() && play.sweep() && play.pat() && play.gloves() && play.roll() && play.roll() &&
              play.decorate(c)))
            return nullptr;
        snowman::Main* m = snowplay::Driver::main();
        if (!play.until([&] { return findByClass("Photo") != nullptr; }, 4, "framed photo")) return nullptr;
        return m;
    }
};

TEST_F(SnowmanEndToEnd, PlaysFromSelectToTheHandBackWithThePhotoOfTheSnowman) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    dv::hotUpdate::clearCount();
    snowplay::Driver play;
    snowman::Main* m = playToTheFrame(play, {});
    ASSERT_TRUE(m) << play.failure;
    const Vec2 face = faceOnScreen(m);
    const size_t nativeCalls = dv::NV::calls().size();

    ASSERT_TRUE(play.ending()) << play.failure;
    const host::SceneEntryRecord* back = host::game().lastEntry();
    EXPECT_EQ(back->params, (dv::Params{.id = 11}));
    EXPECT_EQ(back->transition, "fade");
    EXPECT_EQ(back->seconds, 0.5f);
    EXPECT_EQ(back->colour, (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
    EXPECT_EQ(dv::NV::calls().size(), nativeCalls);  // the banner is left as it was

    // The photo: the rectangle's size, the snowman's dark face in it, no white flash and no
    // frame over it.
    eng::Image photo;
    ASSERT_TRUE(eng::readPng(snowman::snowmanPhotoPath(), photo));
    EXPECT_EQ(photo.width, 650);
    EXPECT_EQ(photo.height, 500);
    eng::Color4B at = photoAt(photo, face);
    EXPECT_LT(at.r, 80);
    EXPECT_LT(at.g, 80);
    EXPECT_EQ(at.a, 255);

    play.advance(1);
    EXPECT_EQ(eng::Director::get().getRunningScene()->getName(), "select");
}

TEST_F(SnowmanEndToEnd, ASecondPlayWritesThePhotoAgainAndTheFrameShowsTheNewOne) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    snowplay::Driver first;
    snowman::Main* m = playToTheFrame(first, {.face = 1});
    ASSERT_TRUE(m) << first.failure;
    const Vec2 face = faceOnScreen(m);
    ASSERT_TRUE(first.ending()) << first.failure;
    eng::Image before;
    ASSERT_TRUE(eng::readPng(snowman::snowmanPhotoPath(), before));

    // Another face this time: the file and the framed picture both show it.
    snowplay::Driver second;
    m = playToTheFrame(second, {.face = 2});
    ASSERT_TRUE(m) << second.failure;
    eng::Image after;
    ASSERT_TRUE(eng::readPng(snowman::snowmanPhotoPath(), after));
    EXPECT_NE(photoAt(after, face), photoAt(before, face));
    auto* framed = dynamic_cast<eng::Sprite*>(findByClass("Photo"));
    ASSERT_TRUE(framed);
    EXPECT_EQ(framedAt(framed, face), photoAt(after, face));
    ASSERT_TRUE(second.ending()) << second.failure;
}

}  // namespace
