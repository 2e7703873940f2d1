#pragma once
// A fresh folder under the system's temporary folder, removed with its contents at the end.
#include <filesystem>
#include <random>
#include <string>

namespace gfxtest {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("awgfx-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    [[nodiscard]] std::string operator/(const std::string& rel) const { return (path / rel).string(); }
};

}  // namespace gfxtest
