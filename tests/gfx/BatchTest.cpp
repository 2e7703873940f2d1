#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/render/ShaderProgram.h"
#include "tests/gfx/GlFixture.h"

using namespace eng;
using gfxtest::makeTexture;
using gfxtest::near;

class Batch : public gfxtest::GlTest {};

// With nothing else drawn, the batch of the only sprite looks the same frame after frame; its
// program's uniforms must still be read again each frame.
TEST_F(Batch, ALoneProgramSeesItsNewUniformsNextFrame) {
    auto prog = ShaderProgram::createWithFragment(R"(
precision mediump float;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint; }
)");
    auto scene = Scene::create();
    auto s = std::make_shared<Sprite>();
    s->setTexture(makeTexture("white", 50, 50, [](int, int) { return Color4B{255, 255, 255, 255}; }));
    s->setPosition(100, 100);
    s->setShaderProgram(prog);
    scene->addChild(s);
    Director::get().runWithScene(scene);
    const Color4F tints[] = {{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
    for (const auto& t : tints) {
        prog->setUniform("u_tint", t);
        r().renderFrame();
        auto c = [](float v) { return static_cast<uint8_t>(v * 255); };
        EXPECT_TRUE(near(at(r().readPixels(), 100, 100), {c(t.r), c(t.g), c(t.b), 255}));
    }
}
