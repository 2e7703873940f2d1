#pragma once
// Fixtures for the tests that look at drawn frames, on top of a scene's own test fixture.
//
//   AtShape<Base>: run at each window shape; the design screen is fitted to the shape after
//   Base's set-up, and `gl` is a headless context of the shape's size cleared to kClearColour.
//
//     class RoomAtShape : public kit::AtShape<HeadwearFixture> {};
//     INSTANTIATE_TEST_SUITE_P(Shapes, RoomAtShape, ::testing::ValuesIn(kit::kShapes), kit::shapeName);
//
//   DrawnSuite<Base>: one headless 1024 x 768 context, `gl()`, for the whole suite.
//
//     class Meadow : public kit::DrawnSuite<CollectFixture> {};
//
// Either context is null where no GL ES 2.0 context can be had: a test asserts it first.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/GlRenderer.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/kit/Shapes.h"

namespace kit {

template <class Base>
class AtShape : public Base, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        Base::SetUp();
        useShape(GetParam());
        gl = eng::Headless::create(GetParam().w, GetParam().h);
        if (gl) gl->renderer->setClearColor(kClearColour);
    }
    void TearDown() override {
        Base::TearDown();
        gl.reset();
    }
    // The scene as it stands, drawn and read back.
    [[nodiscard]] eng::Image draw() {
        gl->renderer->renderFrame();
        return gl->renderer->readPixels();
    }
    // Only what `n` and its children draw, where they stand, over nothing (transparent elsewhere).
    [[nodiscard]] eng::Image alone(eng::Node& n) {
        auto& r = *gl->renderer;
        r.setClearColor({0, 0, 0, 0});
        r.beginFrame();
        const eng::Node* parent = n.getParent();
        n.visit(r, parent ? parent->nodeToWorldTransform() : eng::Affine{}, 255);
        r.endFrame();
        r.setClearColor(kClearColour);
        return r.readPixels();
    }
    static uint8_t alpha(const eng::Image& img, int x, int y) {
        return img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 + 3];
    }
    std::unique_ptr<eng::Headless> gl;
};

template <class Base>
class DrawnSuite : public Base {
protected:
    static void SetUpTestSuite() { gl() = eng::Headless::create(1024, 768); }
    static void TearDownTestSuite() { gl().reset(); }
    static std::unique_ptr<eng::Headless>& gl() {
        static std::unique_ptr<eng::Headless> h;
        return h;
    }
    // The drawn colour at a design point (the frame spans the design screen's width).
    static eng::Color4B at(const eng::Image& img, eng::Vec2 p) {
        const float k = static_cast<float>(img.width) / dv::V::w();
        const int x = static_cast<int>(p.x * k), y = img.height - 1 - static_cast<int>(p.y * k);
        const uint8_t* c = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
        return {c[0], c[1], c[2], c[3]};
    }
    // The scene as it stands, drawn and read back.
    static eng::Image frame() {
        gl()->renderer->renderFrame();
        return gl()->renderer->readPixels();
    }
};

}  // namespace kit
