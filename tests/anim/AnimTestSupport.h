#pragma once
// Shared by the armature and particle tests: a fresh director with a running scene, asset
// files in a temporary folder on the picture search path, captured log lines and errors,
// and a renderer that records what it is asked to draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/TextureCache.h"
#include "engine/render/Renderer.h"

namespace animtest {

struct DrawnQuad {
    std::string texture;  // empty for a filled rectangle
    eng::Vec2 centre;     // world
    eng::Size size;       // node space
    eng::Color4B color;
};

class RecordingRenderer : public eng::Renderer {
public:
    std::vector<DrawnQuad> quads;
    void fillRect(const eng::Affine& world, eng::Size size, eng::Color4B color) override {
        quads.push_back({"", world.apply({size.width / 2, size.height / 2}), size, color});
    }
    void drawSprite(const eng::SpriteQuad& q) override {
        quads.push_back({q.texture ? q.texture->name : "", q.world.apply({q.size.width / 2, q.size.height / 2}), q.size,
                         q.color});
    }
    [[nodiscard]] const DrawnQuad* find(const std::string& texture) const {
        for (const auto& q : quads)
            if (q.texture == texture) return &q;
        return nullptr;
    }
};

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::rng().seed(7);
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        dir = std::filesystem::temp_directory_path() /
              ("awanim_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        oldPaths = eng::TextureCache::get().searchPaths();
        eng::TextureCache::get().setSearchPaths({dir.string(), std::string(AW_SOURCE_DIR) + "/res"});
        oldSink = eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
        eng::setErrorHandler([this](const std::string& message, const std::string& trace) {
            errors.push_back(message + "\n" + trace);
        });
    }
    void TearDown() override {
        eng::Director::reset();
        eng::setErrorHandler({});
        eng::setLogSink(oldSink);
        eng::TextureCache::get().setSearchPaths(oldPaths);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void write(const std::string& relative, const std::string& text) const {
        auto p = dir / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A file that reads as a PNG of the given size (header only: enough for the picture cache).
    // A real w x h picture (a picture that does not decode no longer takes its header's size).
    std::string writePngHeader(const std::string& relative, int w, int h) const {
        auto p = dir / relative;
        std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 200);
        EXPECT_TRUE(eng::writePng(p.string(), w, h, px.data()));
        return p.string();
    }

    static void step(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Director::get().step(1.0f / 60);
    }
    static void advance(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

    RecordingRenderer render() const {
        RecordingRenderer r;
        eng::Director::get().render(r);
        return r;
    }
    [[nodiscard]] size_t logsContaining(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : logs)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<eng::Scene> scene;
    std::filesystem::path dir;
    std::vector<std::string> oldPaths;
    eng::LogSink oldSink;
    std::vector<std::string> logs;
    std::vector<std::string> errors;
};

}  // namespace animtest
