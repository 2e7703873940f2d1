// The whole snowman from "select" back to "select": every gesture as a child makes it, the
// photo of the dressed snowman, and a second play that writes the photo anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/snowman/layer/EndingStage.h"
#include "app/snowman/node/FrontPanda.h"
#include "app/snowman/node/WinterPanda.h"
#include "engine/Sprite.h"
#include "engine/audio/Mixer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/gfx/Png.h"
#include "engine/render/Headless.h"
#include "framework/Native.h"
#include "framework/SO.h"
#include "framework/Screen.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Kit.h"
#include "tests/play/SnowmanDriver.h"

namespace {

using eng::Vec2;

// With a drawing context, as on a device: the snow grounds are painted and the photo is drawn
// with the renderer that shows the game.
class SnowmanEndToEnd : public kit::DrawnSuite<kit::Fixture> {
protected:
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
    // Every clip of the play has its length in the sound table.
    for (const auto& line : logLines()) EXPECT_EQ(line.find("sound: unknown clip"), std::string::npos) << line;
}

// Glove 2 comes after the popup's voice line: the road waits out a long one.
TEST_F(SnowmanEndToEnd, TheRoadWaitsOutASixSecondGloveVoice) {
    // The kit's fixture puts the table's length back when the test ends.
    ASSERT_TRUE(eng::Mixer::get().knownLength("v237196"));
    eng::Mixer::get().setLength("v237196", 6.0);
    snowplay::Driver play;
    ASSERT_TRUE(play.fromSelect() && play.sweep() && play.pat()) << play.failure;
    EXPECT_TRUE(play.gloves()) << play.failure;
}

TEST_F(SnowmanEndToEnd, TheWinterHeroineStandsWhereTheFrontHeroineStood) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    snowplay::Driver play;
    ASSERT_TRUE(play.fromSelect() && play.sweep() && play.pat()) << play.failure;
    snowman::Main* m = snowplay::Driver::main();
    ASSERT_TRUE(m->_frontPobo && m->_winterPobo);
    // Each heroine drawn alone over nothing: the lowest drawn row is her feet.
    auto feetOf = [&](std::shared_ptr<eng::Node> pobo, const std::string& name) {
        const bool shown = pobo->isVisible();
        pobo->setVisible(true);
        const std::string path = (storeDir() / (name + ".png")).string();
        const float w = dv::V::w(), h = dv::V::h();
        EXPECT_TRUE(dv::SO::shot({.nodes = {pobo}, .rect = {0, 0, w, h}, .path = path}));
        pobo->setVisible(shown);
        eng::Image img;
        EXPECT_TRUE(eng::readPng(path, img));
        float lowest = -1, left = 1e9f, right = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 + 3] > 0) {
                    lowest = static_cast<float>(img.height - 1 - y);
                    left = std::min(left, static_cast<float>(x));
                    right = std::max(right, static_cast<float>(x));
                }
        return Vec2{(left + right) / 2 * w / static_cast<float>(img.width), lowest * h / static_cast<float>(img.height)};
    };
    const Vec2 front = feetOf(m->_frontPobo, "front"), winter = feetOf(m->_winterPobo, "winter");
    // The front heroine's figure stands 177 above her place (289, -128) in the stage frame.
    const Vec2 ground = m->_leftNode->convertToWorldSpace({289, 49});
    EXPECT_NEAR(front.y, ground.y, 3);
    EXPECT_NEAR(winter.y, front.y, 3) << "no jump when the winter heroine takes her place";
    EXPECT_NEAR(winter.x, front.x, 8);
}

TEST_F(SnowmanEndToEnd, TheFrameShowsThePhotoThroughItsWindowAndThePhotoHoldsTheHat) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    snowplay::Driver play;
    snowman::Main* m = playToTheFrame(play, {.hat = 1});
    ASSERT_TRUE(m) << play.failure;
    play.advance(0.3f);  // the frame has shrunk to 0.8
    eng::Image photo;
    ASSERT_TRUE(eng::readPng(snowman::snowmanPhotoPath(), photo));

    // The hat sits on the head inside the photographed rectangle, and the file holds its colour.
    eng::Sprite* hat = nullptr;
    for (auto* s : findAllOf<eng::Sprite>(m))
        if (s->getFile() == "snowman/UI/hat1.png" && s->getClassName() == "OrnamentPicture") hat = s;
    ASSERT_TRUE(hat);
    const eng::Rect box = hat->getBoundingBox();
    const Vec2 top = hat->getParent()->convertToWorldSpace({box.midX(), box.maxY()});
    const Vec2 low = hat->getParent()->convertToWorldSpace({box.midX(), box.minY() + box.size.height * 0.2f});
    EXPECT_LT(top.y, 500) << "the hat's top is in the photo";
    EXPECT_GT(low.x, dv::V::w_2() - 225);
    EXPECT_LT(low.x, dv::V::w_2() + 425);
    eng::Color4B hatPixel = photoAt(photo, low);
    EXPECT_NEAR(hatPixel.r, 85, 12);
    EXPECT_NEAR(hatPixel.g, 60, 12);
    EXPECT_NEAR(hatPixel.b, 90, 12);

    // The drawn frame: the photo's own pixels show through the window; the border is the frame.
    for (auto* p : findAllOf<eng::ParticleSystem>(m)) p->setVisible(false);  // ribbons over it
    auto* framed = dynamic_cast<eng::Sprite*>(findByClass("Photo"));
    ASSERT_TRUE(framed);
    gl()->renderer->renderFrame();
    eng::Image shown = gl()->renderer->readPixels();
    const float px = shown.width / dv::V::w();  // pixels a point
    auto drawnAt = [&](Vec2 world) {
        int x = static_cast<int>(world.x * px), y = shown.height - 1 - static_cast<int>(world.y * px);
        const uint8_t* q = &shown.rgba[(static_cast<size_t>(y) * static_cast<size_t>(shown.width) + static_cast<size_t>(x)) * 4];
        return eng::Color4B{q[0], q[1], q[2], q[3]};
    };
    auto close = [](eng::Color4B a, eng::Color4B b) {
        return std::abs(a.r - b.r) <= 10 && std::abs(a.g - b.g) <= 10 && std::abs(a.b - b.b) <= 10;
    };
    int matched = 0;
    const Vec2 points[] = {{325, 250}, {100, 100}, {550, 100}, {100, 400}, {550, 400}, {325, 420}};
    for (Vec2 p : points) {
        eng::Color4B drawn = drawnAt(framed->convertToWorldSpace(p));
        // The photo's pixel there, or one of its neighbours (the frame is scaled and turned).
        bool found = false;
        for (int dy = -3; dy <= 3 && !found; ++dy)
            for (int dx = -3; dx <= 3 && !found; ++dx) {
                int x = static_cast<int>(p.x) + dx, y = photo.height - 1 - static_cast<int>(p.y) + dy;
                const uint8_t* q = &photo.rgba[(static_cast<size_t>(y) * static_cast<size_t>(photo.width) + static_cast<size_t>(x)) * 4];
                found = close(drawn, {q[0], q[1], q[2], q[3]});
            }
        matched += found;
        EXPECT_TRUE(found) << "photo point " << p.x << "," << p.y;
    }
    EXPECT_EQ(matched, static_cast<int>(std::size(points)));
    auto* frame = findByClass("PhotoFrame");
    ASSERT_TRUE(frame);
    EXPECT_TRUE(close(drawnAt(frame->convertToWorldSpace({15, 291})), {150, 105, 70, 255})) << "the frame's border";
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
