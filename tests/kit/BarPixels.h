#pragma once
// Whether an item of an item bar shows in a drawn frame: at a point of the item where its
// picture is opaque, the frame holds the picture's colour seen through whatever the bar draws
// over its window (a light cover picture), so an item hidden by a cover that lets less than
// half of it through, by the window's clip or by the bar's state fails.
//
//   const eng::Image frame = gl->renderer->readPixels();
//   EXPECT_TRUE(kit::barItemDrawn(frame, *bar, 0));   // the first item
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "app/common/bar/Scrollview.h"
#include "engine/Sprite.h"
#include "engine/gfx/Png.h"
#include "framework/Screen.h"

namespace kit {

// The straight colour of a sprite's picture under a world point, its alpha times the sprite's
// drawn opacity; transparent outside the picture.
inline eng::Color4B texelAt(const eng::Sprite& s, eng::Vec2 world) {
    const auto& t = s.getTexture();
    const eng::Size c = s.getContentSize();
    if (!t || t->width <= 0 || t->height <= 0 || c.width <= 0 || c.height <= 0) return {0, 0, 0, 0};
    const eng::Vec2 local = s.convertToNodeSpace(world);
    if (local.x < 0 || local.y < 0 || local.x >= c.width || local.y >= c.height) return {0, 0, 0, 0};
    const int x = static_cast<int>(local.x / c.width * static_cast<float>(t->width));
    const int y = static_cast<int>((c.height - local.y) / c.height * static_cast<float>(t->height));
    eng::Color4B p = t->pixel(x, y);
    p.a = static_cast<uint8_t>(p.a * s.getDisplayedOpacity() / 255);
    return p;
}

// The frame's pixel under a design point (the frame spans the design screen).
inline eng::Color4B framePixel(const eng::Image& img, eng::Vec2 p) {
    const int x = std::clamp(static_cast<int>(p.x * static_cast<float>(img.width) / dv::V::w()), 0, img.width - 1);
    const int y = std::clamp(static_cast<int>((dv::V::h() - p.y) * static_cast<float>(img.height) / dv::V::h()), 0, img.height - 1);
    const uint8_t* q = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
    return {q[0], q[1], q[2], q[3]};
}

// Whether a sprite's picture is the same all around a world point (no edge or label there, where
// filtering would blend).
inline bool even(const eng::Sprite& s, eng::Vec2 p) {
    const eng::Color4B c = texelAt(s, p);
    for (const float dx : {-3.0f, 0.0f, 3.0f})
        for (const float dy : {-3.0f, 0.0f, 3.0f}) {
            const eng::Color4B n = texelAt(s, p + eng::Vec2{dx, dy});
            if (n.r != c.r || n.g != c.g || n.b != c.b || n.a != c.a) return false;
        }
    return true;
}

// `index` counts the bar's items from 0.
inline ::testing::AssertionResult barItemDrawn(const eng::Image& frame, const common::Scrollview& bar, size_t index,
                                               int tolerance = 6) {
    const std::string name = "item " + std::to_string(index + 1) + " of " + bar.getClassName();
    if (frame.empty()) return ::testing::AssertionFailure() << "no frame";
    if (index >= bar._items.size() || !bar._items[index]) return ::testing::AssertionFailure() << name << " does not exist";
    const common::Item& item = *bar._items[index];
    if (!item.isVisibleInTree()) return ::testing::AssertionFailure() << name << " is hidden";
    // A point of the item where its picture is opaque and even, off its middle (where the label is).
    const eng::Rect b = item.getWorldBoundingBox();
    for (const float fy : {0.25f, -0.25f, 0.15f, -0.15f, 0.0f}) {
        for (const float fx : {0.0f, 0.15f, -0.15f}) {
            const eng::Vec2 p{b.midX() + fx * b.size.width, b.midY() + fy * b.size.height};
            const eng::Color4B own = texelAt(item, p);
            if (own.a < 255 || !even(item, p)) continue;
            // What the bar draws over its window, in drawing order.
            float r = own.r, g = own.g, bl = own.b;
            bool ok = true;
            float through = 1;  // how much of the item the covers let through
            for (const auto& c : bar.getChildren()) {
                const auto* cover = dynamic_cast<const eng::Sprite*>(c.get());
                if (!cover || c->getLocalZOrder() <= 0 || !c->isVisibleInTree()) continue;
                const eng::Color4B o = texelAt(*cover, p);
                if (!even(*cover, p)) ok = false;
                const float a = o.a / 255.0f;
                r = r * (1 - a) + o.r * a;
                g = g * (1 - a) + o.g * a;
                bl = bl * (1 - a) + o.b * a;
                through *= 1 - a;
            }
            if (!ok) continue;
            if (through < 0.5f)
                return ::testing::AssertionFailure() << name << " at (" << p.x << ", " << p.y << ") is under a cover that lets "
                                                     << std::lround(through * 100) << "% of it through";
            const eng::Color4B got = framePixel(frame, p);
            const auto off = [&](float want, uint8_t have) { return std::abs(want - static_cast<float>(have)) > static_cast<float>(tolerance); };
            if (off(r, got.r) || off(g, got.g) || off(bl, got.b))
                return ::testing::AssertionFailure()
                       << name << " at (" << p.x << ", " << p.y << "): drawn " << int(got.r) << "," << int(got.g) << ","
                       << int(got.b) << ", its picture through the bar's cover " << std::lround(r) << "," << std::lround(g)
                       << "," << std::lround(bl);
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << name << " has no opaque, even point of its picture to look at";
}

}  // namespace kit
