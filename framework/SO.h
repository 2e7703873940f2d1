#pragma once
// Photos of nodes: the chosen nodes are drawn (with their world transforms) into an offscreen
// frame buffer, the rectangle is read back and written as a PNG file.
//
//   bool ok = SO::shot({.nodes = {layer}, .rect = {287, 0, 650, 500}, .path = photo,
//                       .isClippingNode = true});
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace dv::SO {

enum ScaleMode { SCALE_MODE_NONE, SCALE_MODE_PERCENTAGE };

struct ShotParams {
    std::vector<std::shared_ptr<eng::Node>> nodes;  // drawn in this order
    eng::Rect rect;                                 // world (screen) design points
    std::string path;                               // the PNG file; missing folders are made
    bool renderBackground = false;                  // fill with backgroundColor first
    eng::Color4B backgroundColor{0, 0, 0, 0};       // otherwise the photo starts transparent
    bool isClippingNode = true;                     // clipping nodes inside clip, as on screen
    ScaleMode scaleMode = SCALE_MODE_NONE;
    float scalePercentage = 100;                    // with SCALE_MODE_PERCENTAGE: 50 is half size
};

// True when the file was written. False, with one log line, for an empty rectangle, no GL, or
// a path that cannot be written.
bool shot(const ShotParams& params);

}  // namespace dv::SO
