#pragma once
// Shared set-up of the physics tests: the test kit's fixture, a known test picture, a world,
// the cut count at 1 and the split feedback recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/common/layer/PhysicsLayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/gfx/TextureCache.h"
#include "engine/physics/Outline.h"
#include "tests/kit/Kit.h"

namespace physics_test {

using common::PHYSICSLAYER;
using common::tocstrvec2;
using eng::Vec2;

inline constexpr const char* kPicture = "test/food.png";  // 256 x 256 placeholder

class PhysicsTest : public kit::Fixture {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        eng::TextureCache::get().setEntry(kPicture, {eng::Size{256, 256}, {200, 120, 60, 255}, "rect"});
        common::PhysicsLayer::setSplitFeedback([this](float x, float y) { feedback.push_back({x, y}); });
        world = PHYSICSLAYER.initPhysics({0, 0});
    }
    void TearDown() override {
        common::PhysicsLayer::setSplitFeedback({});
        kit::Fixture::TearDown();
    }

    // A whole food of the outline (local metres) with its body origin at `pos` (points).
    std::shared_ptr<eng::PolygonSprite> food(const std::vector<Vec2>& outline, Vec2 pos) {
        auto s = PHYSICSLAYER.createSprite(*world, kPicture, common::tocstrvec2(outline),
                                           static_cast<int>(outline.size()), common::BodyInfo{}, pos);
        if (s) owner->addChild(s, 10);
        return s;
    }

    // A finger stroke from a to b (points), moved in steps as touch moves arrive.
    void stroke(Vec2 a, Vec2 b, float stepPoints = 8) {
        auto rp = PHYSICSLAYER.initRayCastPoint(a.x, a.y);
        int n = std::max(1, static_cast<int>(std::ceil(a.distance(b) / stepPoints)));
        for (int i = 1; i <= n; ++i) {
            Vec2 p = a + (b - a) * (static_cast<float>(i) / n);
            rp = PHYSICSLAYER.moveRayCastPoint(*world, callback, rp.start, rp.end, p.x, p.y);
        }
    }

    // Slicing sprites that are children of the cutting layer.
    std::vector<eng::PolygonSprite*> pieces() const {
        std::vector<eng::PolygonSprite*> out;
        for (auto& c : layer->getChildren())
            if (auto* p = dynamic_cast<eng::PolygonSprite*>(c.get())) out.push_back(p);
        return out;
    }

    static float area(const std::vector<Vec2>& outline) { return eng::outlineDoubleArea(outline) / 2; }

    static std::vector<Vec2> square(float side) { return {{0, 0}, {side, 0}, {side, side}, {0, side}}; }
    static std::vector<Vec2> regular(int n, float radius, Vec2 centre) {
        std::vector<Vec2> v;
        for (int i = 0; i < n; ++i) {
            float a = 2 * eng::kPi * static_cast<float>(i) / static_cast<float>(n);
            v.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
        }
        return v;
    }

    std::vector<Vec2> feedback;
    std::shared_ptr<eng::PhysicsWorld> world;
    eng::Node::Ptr owner = eng::Node::create();
    eng::Node::Ptr layer = eng::Node::create();
    eng::SliceRayCastCallback callback;
};

}  // namespace physics_test
