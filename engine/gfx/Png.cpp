#include "engine/gfx/Png.h"

#include <cstring>
#include <filesystem>

#include <png.h>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// Pictures larger than this are refused rather than allocated (a corrupt header, most likely).
constexpr int kMaxSide = 16384;
}

bool readPng(const std::string& path, Image& out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        logLine("png: cannot read " + path + ": " + img.message);
        return false;
    }
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
        logLine("png: unsupported size in " + path);
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        logLine("png: cannot decode " + path + ": " + img.message);
        png_image_free(&img);
        return false;
    }
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba = std::move(pixels);
    return true;
}

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgba) {
        logLine("png: nothing to write to " + path);
        return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            logLine("png: cannot create folder " + parent.string() + ": " + ec.message());
            return false;
        }
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    // Photos and frames are written while the game runs: favour speed over file size.
    img.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgba, 0, nullptr)) {
        logLine("png: cannot write " + path + ": " + img.message);
        png_image_free(&img);
        return false;
    }
    return true;
}

bool writePng(const std::string& path, const Image& image) {
    if (image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        logLine("png: pixel buffer too small for " + path);
        return false;
    }
    return writePng(path, image.width, image.height, image.rgba.data());
}

}  // namespace eng
