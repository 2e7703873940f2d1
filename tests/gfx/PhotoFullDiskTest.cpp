// A photo that cannot be written whole (a full disk) leaves the earlier photo of that name as
// it was: the new one goes to a temporary file beside it, renamed over it only when whole.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/ColorRect.h"
#include "engine/Log.h"
#include "engine/gfx/Png.h"
#include "framework/SO.h"
#include "tests/gfx/GlFixture.h"
#include "tests/gfx/TempDir.h"

using namespace eng;

namespace {

// Design point (50, 50) of a 160 x 120 photo, top row first.
constexpr size_t kRedAt = ((120 - 1 - 50) * 160 + 50) * 4;

std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Files written by this process may grow to `limit` bytes only, while it lives; a write past
// it fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = old_;
        l.rlim_cur = limit;
        ok_ = setrlimit(RLIMIT_FSIZE, &l) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    [[nodiscard]] bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
    bool ok_ = false;
};

}  // namespace

// A red 100 x 100 rectangle at the origin of a running scene, already photographed once
// (160 x 120) to dir/photos/snowman.png.
class PhotoFullDisk : public gfxtest::GlTest {
protected:
    void SetUp() override {
        gfxtest::GlTest::SetUp();
        if (HasFatalFailure()) return;
        auto scene = Scene::create();
        red = ColorRect::create({255, 0, 0, 255}, {100, 100});
        red->setPosition(0, 0);
        scene->addChild(red);
        Director::get().runWithScene(scene);
        ASSERT_TRUE(shot());
    }
    // The rectangle's photo to `path`; whether it was written whole.
    bool shot() { return dv::SO::shot({.nodes = {red}, .rect = {0, 0, 160, 120}, .path = path}); }

    gfxtest::TempDir dir;
    std::shared_ptr<ColorRect> red;
    const std::string path = dir / "photos/snowman.png";
};

TEST_F(PhotoFullDisk, ASecondPhotoOnAFullDiskLeavesTheFirstWhole) {
    const std::string first = bytes(path);
    ASSERT_GT(first.size(), 100u);

    red->setColor4B({0, 0, 255, 255});
    std::vector<std::string> log;
    auto old = setLogSink([&](const std::string& l) { log.push_back(l); });
    bool wrote = true;
    {
        FileSizeLimit full(64);  // a PNG header fits, the picture does not
        ASSERT_TRUE(full.ok());
        wrote = shot();
    }
    setLogSink(old);
    EXPECT_FALSE(wrote);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("png: cannot write " + path), std::string::npos) << log[0];
    EXPECT_EQ(bytes(path), first) << "the first photo is as it was";
    Image img;
    ASSERT_TRUE(readPng(path, img));
    EXPECT_EQ(img.rgba[kRedAt], 255) << "still red";
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path / "photos")) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left";

    // With room again, the new photo replaces the first.
    ASSERT_TRUE(shot());
    ASSERT_TRUE(readPng(path, img));
    EXPECT_EQ(img.rgba[kRedAt + 2], 255) << "now blue";
}

namespace {
// Files in `folder`, by name.
std::vector<std::string> names(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Writes a 160 x 120 picture to `path` in a child process that the system kills half-way
// (the file size limit is passed with SIGXFSZ at its default action), as a power cut or a
// killed app would; returns whether the child died by that signal.
bool killedWrite(const std::string& path) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{64, 64};
        setrlimit(RLIMIT_FSIZE, &small);
        std::vector<uint8_t> noise(160 * 120 * 4);
        for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
        (void)writePng(path, 160, 120, noise.data());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}
}  // namespace

TEST_F(PhotoFullDisk, AWriteKilledHalfWayLeavesNoTemporaryFileAfterTheNextWrite) {
    // A killed write of this photo, one of another photo, an older leftover and files that
    // only look alike.
    ASSERT_TRUE(killedWrite(path));
    ASSERT_TRUE(killedWrite(dir / "photos/skirt.png"));
    std::ofstream(dir.path / "photos/snowman.png.Zz9Yy8") << "\x89PNG";
    for (const char* keep : {"snowman.png.old", "snowman.png.AB12", "snowman.png.Ab-12c"})
        std::ofstream(dir.path / "photos" / keep) << "kept";
    const auto before = names(dir.path / "photos");
    ASSERT_EQ(before.size(), 7u) << "the killed writes left their temporary files";

    red->setColor4B({0, 0, 255, 255});
    ASSERT_TRUE(shot());
    const auto after = names(dir.path / "photos");
    std::string skirtLeftover;
    for (const auto& n : before)
        if (n.rfind("skirt.png.", 0) == 0) skirtLeftover = n;
    ASSERT_EQ(skirtLeftover.size(), std::string("skirt.png.").size() + 6);
    const std::vector<std::string> expected{skirtLeftover, "snowman.png", "snowman.png.AB12", "snowman.png.Ab-12c",
                                            "snowman.png.old"};
    EXPECT_EQ(after, expected) << "only this photo's leftovers are gone";
    Image img;
    ASSERT_TRUE(readPng(path, img));
    EXPECT_EQ(img.rgba[kRedAt + 2], 255) << "the new photo is whole";
}
