// The renderer against raw GL: 300 tinted, rotated 128 x 128 sprites through the engine, and
// the same 300 quads drawn by hand-written GL calls in one batch, in the same run. Also the
// cost of a photo: SO.shot of a 650 x 500 rectangle to a PNG file.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/gfx/Placeholder.h"
#include "engine/render/Headless.h"
#include "framework/SO.h"

namespace {

constexpr int kCount = 300;

eng::TexturePtr ballTexture() {
    auto tex = std::make_shared<eng::Texture>();
    tex->name = "bench/ball.png";
    tex->width = tex->height = 128;
    tex->rgba = eng::makePlaceholder(tex->name, 128, 128, {230, 120, 40, 200}, "ellipse").rgba;
    return tex;
}

std::shared_ptr<eng::Scene> spriteScene(const eng::TexturePtr& tex) {
    auto scene = eng::Scene::create();
    for (int i = 0; i < kCount; ++i) {
        auto s = std::make_shared<eng::Sprite>();
        s->setTexture(tex);
        s->setPosition(static_cast<float>((i * 97) % 1024), static_cast<float>((i * 61) % 768));
        s->setRotation(static_cast<float>(i * 13 % 360));
        s->setColor({static_cast<uint8_t>(155 + i % 100), 200, static_cast<uint8_t>(255 - i % 100)});
        s->setOpacity(static_cast<uint8_t>(150 + i % 100));
        scene->addChild(s);
    }
    return scene;
}

void BM_EngineSprites(benchmark::State& state) {
    eng::Director::reset();
    auto gl = eng::Headless::create(1024, 768);
    if (!gl) {
        state.SkipWithError("no headless GL ES 2.0 context");
        return;
    }
    eng::Director::get().runWithScene(spriteScene(ballTexture()));
    for (auto _ : state) {
        gl->renderer->renderFrame();
        glFinish();
    }
    gl.reset();
    eng::Director::reset();
}

GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

// The same quads, built once from the same nodes, uploaded and drawn with one call a frame.
void BM_RawGlSprites(benchmark::State& state) {
    eng::Director::reset();
    auto gl = eng::Headless::create(1024, 768);
    if (!gl) {
        state.SkipWithError("no headless GL ES 2.0 context");
        return;
    }
    auto tex = ballTexture();
    auto scene = spriteScene(tex);
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    std::vector<Vertex> verts;
    for (const auto& n : scene->getChildren()) {
        eng::Affine w = n->nodeToWorldTransform();
        eng::Color3B c = n->getColor();
        float a = n->getOpacity() / 255.0f;
        auto premul = [&](uint8_t v) { return static_cast<uint8_t>(v * a); };
        Vertex corner[4];
        const float xs[4] = {0, 128, 0, 128}, ys[4] = {0, 0, 128, 128};
        for (int k = 0; k < 4; ++k) {
            eng::Vec2 p = w.apply({xs[k], ys[k]});
            corner[k] = {p.x, p.y, xs[k] / 128, 1 - ys[k] / 128, premul(c.r), premul(c.g), premul(c.b), n->getOpacity()};
        }
        for (int k : {0, 1, 2, 1, 3, 2}) verts.push_back(corner[k]);
    }
    const char* vs =
        "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;"
        "void main(){ gl_Position = vec4(p.x / 512.0 - 1.0, p.y / 384.0 - 1.0, 0.0, 1.0); vt = t; vc = c; }";
    const char* fs =
        "precision mediump float; varying vec2 vt; varying vec4 vc; uniform sampler2D s;"
        "void main(){ gl_FragColor = texture2D(s, vt) * vc; }";
    GLuint prog = glCreateProgram();
    GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(prog, v);
    glAttachShader(prog, f);
    glBindAttribLocation(prog, 0, "p");
    glBindAttribLocation(prog, 1, "t");
    glBindAttribLocation(prog, 2, "c");
    glLinkProgram(prog);
    // Premultiplied pixels, as the engine uploads them.
    std::vector<uint8_t> px = tex->rgba;
    for (size_t i = 0; i < px.size(); i += 4)
        for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>(px[i + k] * px[i + 3] / 255);
    GLuint gltex;
    glGenTextures(1, &gltex);
    glBindTexture(GL_TEXTURE_2D, gltex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 128, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    GLuint vbo;
    glGenBuffers(1, &vbo);
    gl->renderer->beginFrame();  // binds the offscreen frame buffer and viewport
    gl->renderer->flush();
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(prog);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, gltex);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        glFinish();
    }
    glDeleteBuffers(1, &vbo);
    glDeleteTextures(1, &gltex);
    glDeleteProgram(prog);
    glDeleteShader(v);
    glDeleteShader(f);
    gl.reset();
    eng::Director::reset();
}

void BM_Shot650x500(benchmark::State& state) {
    eng::Director::reset();
    auto gl = eng::Headless::create(1024, 768);
    if (!gl) {
        state.SkipWithError("no headless GL ES 2.0 context");
        return;
    }
    auto scene = spriteScene(ballTexture());
    eng::Director::get().runWithScene(scene);
    std::vector<std::shared_ptr<eng::Node>> nodes(scene->getChildren().begin(), scene->getChildren().end());
    std::string path = (std::filesystem::temp_directory_path() / "aw_bench_shot" / "shot.png").string();
    for (auto _ : state) {
        if (!dv::SO::shot({.nodes = nodes, .rect = {187, 134, 650, 500}, .path = path})) {
            state.SkipWithError("the shot was not written");
            break;
        }
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    gl.reset();
    eng::Director::reset();
}

}  // namespace

BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawGlSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Shot650x500)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
