// What the front end draws: "select" titles its six buttons in plain words on a plain ground,
// and the stand-in of "riceshelling" says that the shelling goes on in another module and
// leaves for "select" by its back button or the back key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "host/Game.h"
#include "host/RiceShellingScene.h"
#include "host/SelectScene.h"
#include "host/TextPicture.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Kit.h"

namespace {

using eng::Color4B;

// gl() can test false where no context could be made, and frame() uses it unchecked, so a test
// asserts it first. The other helpers read the returned image, so one frame serves several checks.
class FrontEndDrawn : public kit::DrawnSuite<kit::Fixture> {
protected:
    // The frame over a magenta clear colour, which no picture of the front end uses.
    static eng::Image frame() {
        // The clear colour has to be set before the frame is rendered: pixels that nothing is
        // drawn on keep it, and uncovered() counts those.
        gl()->renderer->setClearColor({255, 0, 255, 255});
        gl()->renderer->renderFrame();
        return gl()->renderer->readPixels();
    }
    static Color4B at(const eng::Image& img, int x, int y) {
        // Four bytes a pixel, row after row: in an image 1024 wide, (2, 1) starts at byte (1 *
        // 1024 + 2) * 4 = 4104. Nothing is checked against the image's size here, so callers stay
        // inside it.
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Each channel may differ by up to tol, inclusive, and alpha is left out. Against a red of 25,
    // the default lets 37 pass and refuses 38.
    static bool near(Color4B a, Color4B b, int tol = 12) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
    // Pixels of the colour within a world box (design points; the frame spans the window).
    static int count(const eng::Image& img, const eng::Rect& box, Color4B c) {
        // World y goes up and image rows go down, so the box's upper edge gives the first row.
        // With 768 rows for 720 points, a box from y 390 to 450 covers rows 288 to 351. The bounds
        // test comes before at(), which cuts off a box that reaches past the frame.
        const float sx = static_cast<float>(img.width) / dv::V::w(), sy = static_cast<float>(img.height) / dv::V::h();
        int n = 0;
        for (int y = static_cast<int>((dv::V::h() - box.maxY()) * sy); y < static_cast<int>((dv::V::h() - box.minY()) * sy); ++y)
            for (int x = static_cast<int>(box.minX() * sx); x < static_cast<int>(box.maxX() * sx); ++x)
                if (x >= 0 && y >= 0 && x < img.width && y < img.height && near(at(img, x, y), c)) ++n;
        return n;
    }
    // The tolerance is tighter than the default, so that a drawn colour merely close to magenta is
    // not taken for a gap.
    static int uncovered(const eng::Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (near(at(img, x, y), {255, 0, 255, 255}, 4)) ++n;
        return n;
    }
    static constexpr Color4B kTitleInk{25, 40, 70, 255};
};

TEST_F(FrontEndDrawn, SelectTitlesTheSixActivitiesInPlainWordsOnAGround) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    host::game().startup();
    advance(0.1f);
    const eng::Image img = frame();
    EXPECT_EQ(uncovered(img), 0);
    // Same order as host::kActivities, since i walks along with that loop; moving an activity
    // there means moving its title here.
    const std::vector<std::string> want{"Rice harvest", "Pumpkin pies", "Leaf skirt and headband",
                                        "Warm soup",    "Snowman",      "Hot spring"};
    size_t i = 0;
    for (const host::Activity& a : host::kActivities) {
        SCOPED_TRACE(a.scene);
        auto* button = eng::Director::get().getRunningScene()->findByName(a.scene);
        ASSERT_TRUE(button);
        auto* title = dynamic_cast<eng::Sprite*>(button->findByName("title"));
        ASSERT_TRUE(title && title->getTexture());
        // The texture's name carries the words, so the text is checked without reading letters
        // from pixels. The pixel count further down then shows that something in the ink colour
        // was really drawn.
        EXPECT_EQ(title->getTexture()->name, "#text:" + want[i++]);
        // The words are drawn, inside the button.
        const eng::Rect t = title->getWorldBoundingBox(), b = button->getWorldBoundingBox();
        EXPECT_TRUE(t.minX() >= b.minX() && t.maxX() <= b.maxX() && t.minY() >= b.minY() && t.maxY() <= b.maxY());
        EXPECT_GT(count(img, t, kTitleInk), 50);
    }
}

// At scale 3 a letter takes 6 * 3 = 18 pixels. "Leaf skirt" needs about 180 and fits 230, but with
// " and" it would need about 250, so the line breaks there; all 23 characters need about 414 and
// fit 500. A run of blanks counts as one gap, a word wider than the limit stays whole on its own
// line, and empty text gives no line.
TEST(TextPicture, BreaksLinesBetweenWordsToFitTheWidth) {
    struct Row {
        const char* text;
        int width, scale;
        std::vector<std::string> want;
    };
    // A letter is 5 pixels and a blank column wide at scale 1.
    const Row rows[] = {
        {"Snowman", 230, 3, {"Snowman"}},
        {"Leaf skirt and headband", 230, 3, {"Leaf skirt", "and headband"}},
        {"Leaf skirt and headband", 500, 3, {"Leaf skirt and headband"}},
        {"a  b", 6, 1, {"a", "b"}},
        {"unbreakable word", 10, 1, {"unbreakable", "word"}},
        {"", 100, 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const auto lines = host::wrapText(r.text, r.width, r.scale);
        EXPECT_EQ(lines, r.want);
    }
}

TEST_F(FrontEndDrawn, TheRiceShellingStandInSaysItGoesOnElsewhereAndGoesBackToSelect) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        // The list of entries outlives a scene, so without this the second pass would find the
        // entry of the first and fail the check for exactly one.
        host::RiceShelling::entries().clear();
        host::game().enterScene("riceshelling");
        advance(0.1f);
        ASSERT_EQ(eng::Director::get().getRunningScene()->getName(), "riceshelling");
        EXPECT_EQ(host::RiceShelling::entries().size(), 1u);
        const eng::Image img = frame();
        EXPECT_EQ(uncovered(img), 0);
        auto* note = dynamic_cast<eng::Sprite*>(eng::Director::get().getRunningScene()->findByName("note"));
        ASSERT_TRUE(note && note->getTexture());
        EXPECT_EQ(note->getTexture()->name, std::string("#text:") + host::kRiceShellingNote);
        const eng::Rect n = note->getWorldBoundingBox();
        EXPECT_TRUE(n.minX() >= 0 && n.maxX() <= dv::V::w() && n.minY() >= 0 && n.maxY() <= dv::V::h());
        EXPECT_GT(count(img, n, {70, 50, 30, 255}), 500);
        // Looked up in both passes, so the button has to be there even when the key is used.
        auto* back = findByClass("BackButton");
        ASSERT_TRUE(back);
        if (byKey) eng::Director::get().backKey();
        else tap(center(back));
        advance(0.1f);
        ASSERT_TRUE(host::game().lastEntry());
        EXPECT_EQ(host::game().lastEntry()->name, "select");
        // "select" enlarges the button whose activity has the id it is entered with, so the way
        // back has to pass this id.
        EXPECT_EQ(host::game().lastEntry()->params, (dv::Params{.id = 7}));
        EXPECT_EQ(eng::Director::get().getRunningScene()->getName(), "select");
    }
}

}  // namespace
