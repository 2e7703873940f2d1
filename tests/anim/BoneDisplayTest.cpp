// Pictures put into a bone's display slots, drawn by the real renderer and read back.
#include <memory>

#include "engine/armature/Armature.h"
#include "engine/gfx/Png.h"
#include "engine/render/Headless.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/gfx/GlFixture.h"

using namespace eng;
using gfxtest::near;

namespace {

const char* kDoll = R"({
  "name": "doll",
  "bones": [
    {"name": "body", "x": 0, "y": 0, "z": 0, "displays": ["bonedisp/grey.png"]},
    {"name": "hat", "parent": "body", "x": 0, "y": 80, "z": 1, "displays": ["bonedisp/red.png"]}
  ],
  "clips": {"stand": {"frames": 24, "loop": true}}
})";

class BoneDisplay : public animtest::AnimTest {
protected:
    static void SetUpTestSuite() { gl() = Headless::create(1024, 768); }
    static void TearDownTestSuite() { gl().reset(); }
    static std::unique_ptr<Headless>& gl() {
        static std::unique_ptr<Headless> h;
        return h;
    }
    void SetUp() override {
        AnimTest::SetUp();
        ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
        gl()->renderer->setClearColor({0, 0, 0, 255});
        solid("bonedisp/grey.png", 100, 100, {128, 128, 128, 255});
        solid("bonedisp/red.png", 60, 40, {255, 0, 0, 255});
        solid("bonedisp/green.png", 60, 40, {0, 255, 0, 255});
        solid("bonedisp/blue.png", 60, 40, {0, 0, 255, 255});
        write("bone/doll.json", kDoll);
    }
    void solid(const std::string& name, int w, int h, Color4B c) const {
        Image img{w, h, {}};
        for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
        ASSERT_TRUE(writePng((dir / name).string(), img));
    }
    // Colour of the drawn frame at the hat's place (where it last was drawn).
    Color4B hatPixel() {
        auto drawn = render();
        hatDrawn = false;
        for (const auto& q : drawn.quads)
            if (q.size.width == 60 && q.size.height == 40) {
                hatAt = q.centre;
                hatDrawn = true;
            }
        gl()->renderer->renderFrame();
        Image img = gl()->renderer->readPixels();
        int px = static_cast<int>(hatAt.x), py = img.height - 1 - static_cast<int>(hatAt.y);
        const uint8_t* p = &img.rgba[(static_cast<size_t>(py) * img.width + px) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    Vec2 hatAt{-1, -1};
    bool hatDrawn = false;
};

TEST_F(BoneDisplay, APictureInASlotShowsOnlyWhenThatSlotIsShown) {
    auto a = Armature::create("bone/doll", "doll");
    scene->addChild(a);
    a->setPosition(400, 300);
    a->play("stand");
    step();
    Bone hat = a->getBone("hat");
    ASSERT_TRUE(hat);
    EXPECT_TRUE(near(hatPixel(), {255, 0, 0, 255}));
    ASSERT_TRUE(hatDrawn);

    // Into a slot past the end of the list: the list grows, the red hat still shows.
    hat.addDisplay("bonedisp/green.png", 2);
    step();
    EXPECT_EQ(hat.displayIndex(), 0);
    EXPECT_EQ(hat.displayFile(), "bonedisp/red.png");
    EXPECT_TRUE(near(hatPixel(), {255, 0, 0, 255}));

    hat.change(2);
    step();
    EXPECT_EQ(hat.displayIndex(), 2);
    EXPECT_TRUE(near(hatPixel(), {0, 255, 0, 255}));

    // The slot left empty in between shows nothing; slot 0 still holds the red hat.
    hat.change(1);
    step();
    const Color4B bare = hatPixel();
    EXPECT_FALSE(hatDrawn);
    EXPECT_FALSE(near(bare, {255, 0, 0, 255}));
    EXPECT_FALSE(near(bare, {0, 255, 0, 255}));
    hat.change(0);
    step();
    EXPECT_TRUE(near(hatPixel(), {255, 0, 0, 255}));

    // Into the slot that shows: the new picture shows at once.
    hat.addDisplay("bonedisp/blue.png", 0);
    step();
    EXPECT_EQ(hat.displayIndex(), 0);
    EXPECT_TRUE(near(hatPixel(), {0, 0, 255, 255}));

    // Refused: a negative or far-off index, a picture nobody knows. Nothing changes.
    logs.clear();
    hat.addDisplay("bonedisp/green.png", -1);
    hat.addDisplay("bonedisp/green.png", 100000);
    hat.addDisplay("bonedisp/nowhere.png", 1);
    EXPECT_EQ(logsContaining("bone \"hat\""), 3u);
    hat.change(1);
    EXPECT_EQ(hat.displayFile(), "");
    hat.change(3);  // the list did not grow
    EXPECT_EQ(logsContaining("has no display 3"), 1u);

    // The slots belong to this figure: another doll from the same file has its own list.
    auto b = Armature::create("bone/doll", "doll");
    scene->addChild(b);
    logs.clear();
    b->getBone("hat").change(2);
    EXPECT_EQ(logsContaining("has no display 2"), 1u);
}

}  // namespace
