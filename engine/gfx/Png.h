#pragma once
// PNG files to and from 8-bit RGBA pixels (straight alpha, top row first). Failures are one
// log line and a false result, never a crash.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
};

// The largest side any picture may have: the most any GL we run on takes. The renderer lowers
// maxPictureSide() to its own GL's texture limit once it knows it.
inline constexpr int kPictureSideLimit = 16384;
[[nodiscard]] int maxPictureSide();
void limitPictureSide(int side);

// Reads any PNG colour type (grey, palette, 16-bit, with or without alpha) as RGBA8.
[[nodiscard]] bool readPng(const std::string& path, Image& out);
// Writes RGBA8, creating the folders the path needs. The file is written beside the path and
// renamed over it: a failed write leaves what was there.
[[nodiscard]] bool writePng(const std::string& path, const Image& image);
[[nodiscard]] bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace eng
