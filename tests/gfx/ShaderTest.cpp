/*
 * Attaches custom GLSL programs to sprites and checks both the pixels and the program objects'
 * state. Uniform values are kept in the program object and reach the GPU when a frame is rendered,
 * so a change shows only after the next renderFrame. Linking also happens while rendering, which
 * is why a broken program reports its failure only after a frame. The last test counts links per
 * frame to show that objects with equal sources share one linked program without mixing their
 * uniform values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/render/ShaderProgram.h"
#include "tests/gfx/GlFixture.h"

using namespace eng;
using gfxtest::makeTexture;
using gfxtest::near;

namespace {

// Multiplies the texture by u_tint and makes everything left of u_cut transparent. A uniform that
// was never set reads 0, so without a tint the whole sprite comes out clear.
const char* kTintFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform float u_cut;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * u_tint;
    gl_FragColor = v_texCoord.x < u_cut ? vec4(0.0) : c;
}
)";

// Shows the texture coordinate itself: red = u, green = v.
const char* kCoordFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
void main() { gl_FragColor = vec4(v_texCoord, 0.0, 1.0); }
)";

std::shared_ptr<Sprite> whiteSprite(Scene& scene, Vec2 at) {
    // Made on the first call and then shared by the sprites of all tests in this file.
    static auto tex = makeTexture("white", 100, 100, [](int, int) { return Color4B{255, 255, 255, 255}; });
    auto s = std::make_shared<Sprite>();
    s->setTexture(tex);
    s->setPosition(at.x, at.y);
    scene.addChild(s);
    return s;
}

}  // namespace

class Shader : public gfxtest::GlTest {};

TEST_F(Shader, UniformChangesTheOutput) {
    auto scene = Scene::create();
    auto s = whiteSprite(*scene, {300, 300});
    auto plain = whiteSprite(*scene, {600, 300});
    auto prog = ShaderProgram::createWithFragment(kTintFragment);
    // The values are set before the program has been linked, so the object has to hold them until
    // the first frame.
    prog->setUniform("u_tint", Color4F{0, 1, 0, 1});
    prog->setUniform("u_cut", 0.0f);
    s->setShaderProgram(prog);
    Director::get().runWithScene(scene);

    r().renderFrame();
    Image img = r().readPixels();
    EXPECT_TRUE(near(at(img, 300, 300), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(img, 600, 300), {255, 255, 255, 255})) << "other nodes keep the default program";

    prog->setUniform("u_tint", Color4F{0, 0, 1, 1});
    // Texture x 0.5 lies at 300 on screen. The probe at 320 (0.7) is kept and takes the new tint;
    // the one at 280 (0.3) is cut, and the black background shows.
    prog->setUniform("u_cut", 0.5f);  // the left half is cut away
    r().renderFrame();
    img = r().readPixels();
    EXPECT_TRUE(near(at(img, 320, 300), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(img, 280, 300), {0, 0, 0, 255}));
    EXPECT_FALSE(prog->failed());
    // A null here must end the test, because the next line dereferences the result.
    ASSERT_NE(prog->uniform("u_cut"), nullptr);
    EXPECT_FLOAT_EQ(prog->uniform("u_cut")->value[0], 0.5f);
    EXPECT_EQ(prog->uniform("u_tint")->components, 4);
}

TEST_F(Shader, TextureCoordinatesStartAtTheTopLeft) {
    auto scene = Scene::create();
    auto s = whiteSprite(*scene, {300, 300});  // covers 250..350 on both axes
    s->setShaderProgram(ShaderProgram::createWithFragment(kCoordFragment));
    Director::get().runWithScene(scene);
    r().renderFrame();
    Image img = r().readPixels();
    // One unit inside the edge the coordinate is already 0.01 to 0.015, which is 3 to 4 levels of
    // 255, hence the tolerance of 6.
    EXPECT_TRUE(near(at(img, 251, 349), {0, 0, 0, 255}, 6));       // top-left: (0, 0)
    EXPECT_TRUE(near(at(img, 349, 251), {255, 255, 0, 255}, 6));   // bottom-right: (1, 1)
    EXPECT_TRUE(near(at(img, 349, 349), {255, 0, 0, 255}, 6));     // top-right: (1, 0)
}

TEST_F(Shader, BrokenProgramIsOneLogLineAndDrawsWithTheDefault) {
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto scene = Scene::create();
    auto s = whiteSprite(*scene, {300, 300});
    auto broken = ShaderProgram::createWithFragment("void main() { gl_FragColor = undefined_thing; }");
    s->setShaderProgram(broken);
    auto unlinkable = whiteSprite(*scene, {600, 300});
    // Compiles alone, but the varying it reads is never written by the vertex stage.
    unlinkable->setShaderProgram(ShaderProgram::create(
        "attribute vec4 a_position; void main() { gl_Position = a_position; }",
        "precision mediump float; varying vec4 v_other; void main() { gl_FragColor = v_other; }"));
    Director::get().runWithScene(scene);
    r().renderFrame();
    // The second frame meets the same two failed programs and must not log them again: two lines
    // in all, not four.
    r().renderFrame();
    setLogSink(old);
    EXPECT_TRUE(broken->failed());
    EXPECT_TRUE(unlinkable->getShaderProgram()->failed());
    EXPECT_EQ(lines.size(), 2u);
    // Compiler messages often span several lines; the log has to hold each one on a single line.
    for (const auto& l : lines) EXPECT_EQ(l.find('\n'), std::string::npos);
    Image img = r().readPixels();
    // Both sprites are still drawn, in the texture's plain white, so a bad shader does not make a
    // node vanish.
    EXPECT_TRUE(near(at(img, 300, 300), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(img, 600, 300), {255, 255, 255, 255}));
}

TEST_F(Shader, ObjectsWithTheSameSourcesShareOneProgramAndKeepTheirOwnUniforms) {
    // Sources of this test only: the renderer lives for the whole suite.
    const std::string tint = std::string(kTintFragment) + "// shared by thirty\n";
    // The added GLSL comment changes only the text. Another test uses kCoordFragment as it stands,
    // and if that program were found again, the last count would be 0 instead of 1.
    const std::string coord = std::string(kCoordFragment) + "// shared by thirty\n";
    auto scene = Scene::create();
    // 30 sprites, each with its own shader object of the same sources: green from 0.1 to 1.0,
    // every third with no tint of its own (its tint reads 0: only the background shows).
    std::vector<std::shared_ptr<ShaderProgram>> programs;
    std::vector<Vec2> places;
    for (int i = 0; i < 30; ++i) {
        // Ten columns and three rows: i = 23 stands at (60 + 300, 150 + 400) = (360, 550). At half
        // scale the sprites are 50 wide and 100 apart, so none overlap.
        Vec2 at{60.0f + 100 * static_cast<float>(i % 10), 150.0f + 200 * static_cast<float>(i / 10)};
        auto s = whiteSprite(*scene, at);
        s->setScale(0.5f);
        auto prog = ShaderProgram::createWithFragment(tint);
        // i = 2 leaves its tint unset while i = 1 sets 0.2 on the same linked program. It must
        // still read 0, not the value left over from its neighbour.
        if (i % 3 != 2) prog->setUniform("u_tint", Color4F{0, 0.1f * static_cast<float>(i % 10 + 1), 0, 1});
        prog->setUniform("u_cut", 0.0f);
        s->setShaderProgram(prog);
        programs.push_back(prog);
        places.push_back(at);
    }
    Director::get().runWithScene(scene);
    // Blue appears in none of the tints, so a clear sprite cannot be mistaken for a dark green
    // one.
    r().setClearColor({0, 0, 255, 255});
    r().renderFrame();
    EXPECT_EQ(r().stats().programsLinked, 1);
    Image img = r().readPixels();
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        // The expected green is 255 * 0.1 * (column + 1): column 4 gives 127.5, rounded to 128,
        // and column 9 gives 255.
        const auto g = static_cast<uint8_t>(std::lround(25.5f * static_cast<float>(i % 10 + 1)));
        const Color4B want = i % 3 == 2 ? Color4B{0, 0, 255, 255} : Color4B{0, g, 0, 255};  // clear: the background shows
        EXPECT_TRUE(near(at(img, places[static_cast<size_t>(i)].x, places[static_cast<size_t>(i)].y), want, 4));
    }
    // The next frame links nothing; a new object of the same sources neither; other sources do.
    r().renderFrame();
    // The counter covers one frame only: it was 1 after the first frame and is back to 0 here.
    EXPECT_EQ(r().stats().programsLinked, 0);
    auto more = whiteSprite(*scene, {900, 700});
    more->setShaderProgram(ShaderProgram::createWithFragment(tint));
    r().renderFrame();
    EXPECT_EQ(r().stats().programsLinked, 0);
    more->setShaderProgram(ShaderProgram::createWithFragment(coord));
    r().renderFrame();
    EXPECT_EQ(r().stats().programsLinked, 1);
}
