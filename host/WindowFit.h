#pragma once
// Where the picture goes in a window of any size, and where a touch on the window lands.
//
// The visible area (the director's visible size, fitted to the window when the game started)
// keeps its shape when the window is resized or goes full screen: it is scaled to the largest
// rectangle of its aspect that fits and centred, with bars on the other two sides. The
// window front end draws into that rectangle and maps touches back through it, so a finger
// lands on what is drawn under it.
#include "engine/Math.h"

namespace host {

// A rectangle in whole window pixels, from the window's top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The rectangle that shows `visible` in a window of windowWidth x windowHeight pixels. A
// window or visible size that is not positive gives the whole window.
[[nodiscard]] PixelRect letterbox(int windowWidth, int windowHeight, eng::Size visible);

// A point in window pixels (origin top left) as design points (origin bottom left), through
// letterbox(): the rectangle's corners are the visible area's corners. Points on the bars map
// outside the visible area.
[[nodiscard]] eng::Vec2 windowToDesign(float x, float y, float windowWidth, float windowHeight, eng::Size visible);

}  // namespace host
