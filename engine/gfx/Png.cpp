#include "engine/gfx/Png.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <png.h>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// Pictures larger than this are refused rather than allocated (a corrupt header, most likely);
// the renderer lowers it to its GL's texture limit.
int g_maxSide = kPictureSideLimit;

// Deflate packs at most 1032 bytes into one, and every row of a PNG holds at least its filter
// byte and one bit per pixel: a file shorter than that bound cannot hold the picture its
// header claims, so nothing is allocated for it.
bool fileCanHold(const std::string& path, png_uint_32 width, png_uint_32 height) {
    std::error_code ec;
    const auto bytes = fs::file_size(path, ec);
    if (ec) return false;
    const double raw = static_cast<double>(height) * (1.0 + std::ceil(static_cast<double>(width) / 8));
    return static_cast<double>(bytes) * 1032 >= raw;
}
}  // namespace

int maxPictureSide() { return g_maxSide; }
void limitPictureSide(int side) { g_maxSide = side > 0 ? std::min(side, kPictureSideLimit) : kPictureSideLimit; }

bool readPng(const std::string& path, Image& out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        logLine("png: cannot read " + path + ": " + img.message);
        return false;
    }
    const auto side = static_cast<png_uint_32>(maxPictureSide());
    if (img.width == 0 || img.height == 0 || img.width > side || img.height > side) {
        logLine("png: unsupported size in " + path);
        png_image_free(&img);
        return false;
    }
    if (!fileCanHold(path, img.width, img.height)) {
        logLine("png: cannot decode " + path + ": the file is too short for its " + std::to_string(img.width) + " x " +
                std::to_string(img.height) + " header");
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

namespace {
// The temporary files of earlier writes of `path` that never reached their rename (the
// process was killed half-way): "<name>.XXXXXX" beside it, six letters or digits.
void removeLeftovers(const std::string& path) {
    const fs::path photo(path);
    const std::string prefix = photo.filename().string() + ".";
    std::error_code ec;
    fs::directory_iterator it(photo.parent_path().empty() ? fs::path(".") : photo.parent_path(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const bool stamp = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                       [](unsigned char c) { return std::isalnum(c) != 0; });
        std::error_code typeError;
        if (!stamp || !it->is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) logLine("png: removed the leftover " + it->path().string());
    }
}

// Writes to a temporary file in the same folder and renames it over the path, so a failed
// write (a full disk) leaves the earlier file as it was.
bool writeReplacing(const std::string& path, png_image& img, const uint8_t* rgba) {
    removeLeftovers(path);
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        logLine("png: cannot write " + path + ": cannot create a temporary file: " + std::strerror(errno));
        return false;
    }
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(tmp.c_str());
        logLine("png: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = png_image_write_to_stdio(&img, f, 0, rgba, 0, nullptr) != 0;
    std::string why = ok ? std::string() : std::string(img.message);
    png_image_free(&img);
    if (ok && std::fflush(f) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    // mkstemp makes the file readable by its owner only; photos are ordinary files.
    if (ok && ::chmod(tmp.c_str(), 0644) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        logLine("png: cannot write " + path + ": " + why);
    }
    return ok;
}
}  // namespace

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > maxPictureSide() || height > maxPictureSide() || !rgba) {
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
    return writeReplacing(path, img, rgba);
}

bool writePng(const std::string& path, const Image& image) {
    if (image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        logLine("png: pixel buffer too small for " + path);
        return false;
    }
    return writePng(path, image.width, image.height, image.rgba.data());
}

}  // namespace eng
