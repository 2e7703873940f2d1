// The renderer against raw GL: 300 tinted, rotated 128 x 128 sprites through the engine, and
// the same 300 quads drawn by hand-written GL calls in one batch, set up on their own, alone
// and interleaved with the engine's frames in the same process (BM_EngineOverRawGl: ratio). Also the
// cost of a photo: SO.shot of a 650 x 500 rectangle to a PNG file.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/gfx/Placeholder.h"
#include "engine/render/Headless.h"
#include "framework/SO.h"

namespace {

// RawGl indexes its corners with 16-bit numbers, so this count must stay at or below 16384 quads:
// 300 quads use 1200 corners, the last being number 1199.
constexpr int kCount = 300;

// The pixels stay with straight alpha here; RawGl multiplies its own copy, so one texture can
// serve both the engine and the raw side.
eng::TexturePtr ballTexture() {
    auto tex = std::make_shared<eng::Texture>();
    tex->name = "bench/ball.png";
    tex->width = tex->height = 128;
    tex->rgba = eng::makePlaceholder(tex->name, 128, 128, {230, 120, 40, 200}, "ellipse").rgba;
    return tex;
}

// Everything about a sprite follows from its index, with no random numbers, so two calls give the
// same scene and both sides draw equal quads. Sprite 11, for instance, lands at x = 1067 % 1024 =
// 43, y = 671, turned by 143 degrees. The remainders keep the colour bytes within 155 to 255 and
// the opacity within 150 to 249, so no cast wraps.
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
    benchkit::BareGl gl(state);
    if (!gl) return;
    eng::Director::get().runWithScene(spriteScene(ballTexture()));
    for (auto _ : state) {
        gl->renderer->renderFrame();
        // Waits until the drawing is finished; without it the loop would mostly time the queuing
        // of commands.
        glFinish();
    }
}

// The caller owns the returned shader; RawGl keeps both of its shaders and deletes them in its
// destructor.
GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

// The same 300 quads drawn by hand-written GL, set up on its own: its own 1024 x 768 frame
// buffer (colour and stencil), its own program, picture, vertex and index buffers, the same
// indexed quads (four corners, six indices each), the same clear of colour and stencil each
// frame, one draw call. Nothing of the engine's frame set-up is used.
class RawGl {
public:
    // Works out all geometry once from a throwaway scene, so frame() has no transforms to compute.
    // Needs a current GL context, and leaves its own frame buffer bound.
    explicit RawGl(const eng::TexturePtr& tex) {
        auto scene = spriteScene(tex);
        for (const auto& n : scene->getChildren()) {
            eng::Affine w = n->nodeToWorldTransform();
            eng::Color3B c = n->getColor();
            float a = n->getOpacity() / 255.0f;
            // The tint is multiplied by the opacity to suit the blending in frame(): red 155 at
            // opacity 150 becomes 91. The alpha byte itself goes in unchanged.
            auto premul = [&](uint8_t v) { return static_cast<uint8_t>(v * a); };
            // Corner order is lower left, lower right, upper left, upper right; the index pattern
            // below relies on it.
            const float xs[4] = {0, 128, 0, 128}, ys[4] = {0, 0, 128, 128};
            for (int k = 0; k < 4; ++k) {
                eng::Vec2 p = w.apply({xs[k], ys[k]});
                // v is flipped because y grows upwards while the first pixel row uploaded sits at
                // v = 0: the corner at y = 128 gets v = 0.
                verts_.push_back({p.x, p.y, xs[k] / 128, 1 - ys[k] / 128, premul(c.r), premul(c.g), premul(c.b),
                                  n->getOpacity()});
            }
        }
        std::vector<uint16_t> indices;
        for (int q = 0; q < kCount; ++q) {
            auto b = static_cast<uint16_t>(q * 4);
            // Two triangles share the diagonal between corners 1 and 2. Quad 1 starts at 4 and
            // gives 4, 5, 6, 6, 5, 7.
            for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(b + k));
        }
        // Maps 1024 x 768 scene units to clip space, x = 512 to 0 and x = 1024 to 1. The divisors
        // are half the viewport size in frame() and must change with it.
        const char* vs =
            "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;"
            "void main(){ gl_Position = vec4(p.x / 512.0 - 1.0, p.y / 384.0 - 1.0, 0.0, 1.0); vt = t; vc = c; }";
        const char* fs =
            "precision mediump float; varying vec2 vt; varying vec4 vc; uniform sampler2D s;"
            "void main(){ gl_FragColor = texture2D(s, vt) * vc; }";
        prog_ = glCreateProgram();
        vs_ = compile(GL_VERTEX_SHADER, vs);
        fs_ = compile(GL_FRAGMENT_SHADER, fs);
        glAttachShader(prog_, vs_);
        glAttachShader(prog_, fs_);
        // Locations take effect only at linking, so they are bound before it; frame() feeds its
        // attributes by these numbers.
        glBindAttribLocation(prog_, 0, "p");
        glBindAttribLocation(prog_, 1, "t");
        glBindAttribLocation(prog_, 2, "c");
        glLinkProgram(prog_);
        // Premultiplied pixels, as the engine uploads them.
        std::vector<uint8_t> px = tex->rgba;
        // A channel of 230 at alpha 200 becomes 230 * 200 / 255 = 180. Alpha is left alone, as the
        // three colour channels still need it.
        for (size_t i = 0; i < px.size(); i += 4)
            for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>(px[i + k] * px[i + 3] / 255);
        glGenTextures(1, &tex_);
        glBindTexture(GL_TEXTURE_2D, tex_);
        // The default minifying filter expects mipmaps, and none are made here; without this line
        // the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 128, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);

        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1024, 768, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, 1024, 768);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
        // Some drivers refuse a frame buffer with a stencil-only buffer. The second try detaches
        // it, gives the same renderbuffer, still bound, a packed depth and stencil format, and
        // attaches it at both points.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            glRenderbufferStorage(GL_RENDERBUFFER, 0x88F0 /* GL_DEPTH24_STENCIL8_OES */, 1024, 768);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencil_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
        }
        // A constructor has no return value, so the outcome is kept for callers to check through
        // ok() before the first frame().
        ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // The GL context must still be current here; the benchmarks declare their BareGl first, so it
    // outlives this object.
    ~RawGl() {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &stencil_);
        glDeleteTextures(1, &colour_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteTextures(1, &tex_);
        glDeleteProgram(prog_);
        glDeleteShader(vs_);
        glDeleteShader(fs_);
    }
    // A copy would hold the same GL names and delete them a second time.
    RawGl(const RawGl&) = delete;
    RawGl& operator=(const RawGl&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }

    // Sets the state it depends on anew each time, because engine frames may run in between and
    // leave other bindings, masks and blending behind.
    void frame() {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, 1024, 768);
        glDisable(GL_STENCIL_TEST);
        // glClear obeys the colour and stencil masks, so both are opened before it.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glStencilMask(0xff);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(prog_);
        glEnable(GL_BLEND);
        // The source factor is GL_ONE because the colours are already multiplied by alpha;
        // GL_SRC_ALPHA would apply it twice.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The unchanged corners are sent again each frame, 1200 * 20 = 24000 bytes, so the raw
        // time includes a vertex upload. The buffer must be bound before the attribute pointers
        // are set, as they record the current binding.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), verts_.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glDrawElements(GL_TRIANGLES, kCount * 6, GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }

private:
    // The offsets 0, 8 and 16 in frame() follow this layout of 20 bytes; a field added or moved
    // here needs them changed too.
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    std::vector<Vertex> verts_;
    GLuint prog_ = 0, vs_ = 0, fs_ = 0, tex_ = 0, vbo_ = 0, ibo_ = 0, fbo_ = 0, colour_ = 0, stencil_ = 0;
    bool ok_ = false;
};

void BM_RawGlSprites(benchmark::State& state) {
    benchkit::BareGl gl(state);
    if (!gl) return;
    {
        RawGl raw(ballTexture());
        if (!raw.ok()) {
            state.SkipWithError("no frame buffer for the raw frames");
            return;
        }
        // One frame before the loop keeps first-use costs out of the timing.
        raw.frame();
        for (auto _ : state) raw.frame();
    }
}

// The engine's frame and the raw one in turn, ten of each per iteration, in one process and
// one context; the counter "ratio" is the engine's time over the raw time.
void BM_EngineOverRawGl(benchmark::State& state) {
    benchkit::BareGl gl(state);
    if (!gl) return;
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, rawSeconds = 0;
    {
        auto tex = ballTexture();
        eng::Director::get().runWithScene(spriteScene(tex));
        RawGl raw(tex);
        if (!raw.ok()) {
            state.SkipWithError("no frame buffer for the raw frames");
            return;
        }
        auto engineFrame = [&] {
            gl->renderer->renderFrame();
            glFinish();
        };
        engineFrame();  // uploads outside the timing
        raw.frame();
        for (auto _ : state) {
            auto start = Clock::now();
            for (int i = 0; i < 10; ++i) engineFrame();
            engineSeconds += std::chrono::duration<double>(Clock::now() - start).count();
            start = Clock::now();
            for (int i = 0; i < 10; ++i) raw.frame();
            rawSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
    }
    // Both sums cover the same number of frames, so they divide directly; the test avoids dividing
    // by zero when nothing was timed.
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
    // An iteration holds ten frames, so seconds * 1000 / 10 gives milliseconds per frame once
    // averaged over the iterations: 30 iterations of 2 ms frames sum to 0.6 s, then 60 / 30 = 2.
    state.counters["engineMs"] = benchmark::Counter(engineSeconds * 100, benchmark::Counter::kAvgIterations);
    state.counters["rawMs"] = benchmark::Counter(rawSeconds * 100, benchmark::Counter::kAvgIterations);
}

void BM_Shot650x500(benchmark::State& state) {
    benchkit::BareGl gl(state);
    if (!gl) return;
    auto scene = spriteScene(ballTexture());
    eng::Director::get().runWithScene(scene);
    std::vector<std::shared_ptr<eng::Node>> nodes(scene->getChildren().begin(), scene->getChildren().end());
    // The picture gets a directory of its own because the clean-up below removes the whole parent
    // directory.
    std::string path = (std::filesystem::temp_directory_path() / "aw_bench_shot" / "shot.png").string();
    for (auto _ : state) {
        // The rectangle is centred in 1024 x 768: (1024 - 650) / 2 = 187 and (768 - 500) / 2 =
        // 134.
        if (!dv::SO::shot({.nodes = nodes, .rect = {187, 134, 650, 500}, .path = path})) {
            state.SkipWithError("the shot was not written");
            // Leaves the loop rather than the function, so the directory is still removed after a
            // failure.
            break;
        }
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

}  // namespace

BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawGlSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
// The fixed 30 iterations give 300 timed frames of each kind.
BENCHMARK(BM_EngineOverRawGl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_Shot650x500)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
