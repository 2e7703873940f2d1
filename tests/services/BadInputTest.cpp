// Hostile and broken input: each is refused with a clear message (or capped), never a crash,
// a hang or a huge allocation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/armature/ArmatureData.h"
#include "engine/audio/Mixer.h"
#include "engine/gfx/Fragments.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/TextureCache.h"
#include "engine/physics/Outline.h"
#include "framework/ST.h"
#include "host/CommandLine.h"
#include "tests/gfx/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Wraps `inner` in `depth` arrays: nested(2) is "[[1]]". The text is otherwise valid JSON, so its
// depth is the one thing a reader can object to.
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

// The reflected CRC-32 that PNG chunks carry, starting from all ones and inverted at the end. The
// picture test needs the right sum, so that its header is not turned down for a wrong checksum
// instead of for its size.
uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        // The bracket is all ones when the low bit is set and zero otherwise, so the polynomial is
        // mixed in without a branch; unsigned wrap-around makes this well defined.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// PNG stores its numbers with the highest byte first: 0x01020304 becomes the bytes 1, 2, 3, 4. The
// braced list keeps zero bytes as characters, so the result is four long for any value.
std::string bigEndian(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

class BadInput : public ::testing::Test {
protected:
    // Log lines go to `log` while a test runs. The sink holds `this`, so it must not outlive the
    // fixture; the one it replaced is kept for TearDown.
    void SetUp() override {
        old_ = eng::setLogSink([this](const std::string& l) { log.push_back(l); });
    }
    void TearDown() override {
        eng::setLogSink(old_);
        // The store's folder is static and outlasts the fixture, so it is set back here too, for a
        // test that ends before doing it itself.
        dv::ST::setFolder("");
    }
    // Binary mode keeps the bytes as given, which the PNG below depends on. The stream is a
    // temporary that closes at the end of the statement, so a reader may open the file straight
    // after.
    static void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Puts the content at p: text, or a folder when it is kFolder.
    static void place(const fs::path& p, const std::string& content) {
        // `content` is a std::string, so this compares the text and not pointers. The inner folder
        // lets a test see afterwards that p was neither emptied nor replaced.
        if (content == kFolder) fs::create_directories(p / "inside");
        else write(p, content);
    }
    // Counts lines, not occurrences: a line that holds `part` twice adds one.
    [[nodiscard]] int logged(const std::string& part) const {
        int n = 0;
        for (const auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }
    static constexpr const char* kFolder = "<folder>";
    gfxtest::TempDir dir;
    std::vector<std::string> log;

private:
    eng::LogSink old_;
};

// The limit itself parses and one level more does not, which fixes the boundary. Repeated keys are
// refused on request: {"a": 1, "a": 2} fails with uniqueKeys and passes without, while a "b" in
// two different objects is no repeat. 1e400 is beyond a double's range (about 1.8e308), so it is a
// syntax problem in both modes.
TEST_F(BadInput, JsonNestingIsBoundedAtParseTime) {
    EXPECT_TRUE(eng::parseJson(nested(eng::kJsonMaxDepth)).ok());
    struct Row {
        std::string text;
        bool uniqueKeys;
        eng::JsonProblem problem;
        std::string says;
    } rows[] = {
        {nested(eng::kJsonMaxDepth + 1), false, eng::JsonProblem::TooDeep, "nested deeper than 64 levels"},
        {nested(100000), false, eng::JsonProblem::TooDeep, "nested deeper than 64 levels"},
        {"{\"a\":" + nested(70) + "}", false, eng::JsonProblem::TooDeep, "nested deeper than 64 levels"},
        {"{\"a\": 1, \"a\": 2}", true, eng::JsonProblem::DuplicateKey, "the key \"a\" appears twice"},
        {"{\"a\": {\"b\": 1}, \"b\": {\"b\": 2}}", true, eng::JsonProblem::None, ""},
        {"{\"a\": 1, \"a\": 2}", false, eng::JsonProblem::None, ""},
        {"{\"a\": ", false, eng::JsonProblem::Syntax, "not valid JSON"},
        {"{\"a\": 1e400}", false, eng::JsonProblem::Syntax, "not valid JSON"},
        {"{\"a\": 1e400}", true, eng::JsonProblem::Syntax, "not valid JSON"},
    };
    for (const auto& r : rows) {
        // The deepest row is 200001 characters long, so the trace shows just its start.
        SCOPED_TRACE(r.text.substr(0, 40));
        auto got = eng::parseJson(r.text, r.uniqueKeys);
        EXPECT_EQ(got.problem, r.problem);
        // An empty `says` is found in any string, so for the rows without a problem the check
        // above is the one that counts.
        EXPECT_NE(got.error.find(r.says), std::string::npos) << got.error;
    }
}

// Every JSON file the game reads, given a bad file: the reader says so in one line and goes
// on with what it has.
TEST_F(BadInput, EachJsonReaderRefusesABadFileWithOneLine) {
    const std::string deep = nested(100000);
    // `reader` picks the branch in the loop; a name other than the first three goes to the store.
    struct Row {
        const char* reader;
        const char* file;     // relative to the temporary folder
        std::string content;  // text, or kFolder
        std::string says;
    };
    const std::vector<Row> rows = {
        {"manifest", "res/manifest.json", "{\"pictures\": " + deep + "}", "nested deeper than 64 levels"},
        {"manifest", "res/manifest.json", kFolder, "manifest: cannot read"},
        {"manifest", "res/manifest.d/act.json", "{\"pictures\": {\"a.png\": " + deep + "}}", "nested deeper"},
        {"sounds", "res/sounds.json", "{\"sounds\": " + deep + "}", "sound: malformed length table"},
        {"sounds", "res/sounds.json", kFolder, "is a folder, not a file"},
        {"sounds", "res/sounds.d/act.json", "{\"sounds\": {\"x\": " + deep + "}}", "nested deeper than 64 levels"},
        {"armature", "res/bone/fig.json", "{\"name\": \"fig\", \"bones\": " + deep + "}", "nested deeper than 64"},
        {"armature", "res/bone/fig.json", kFolder, "is a folder, not a file"},
        {"armature", "res/bone/fig.d/act.json", "{\"bones\": " + deep + "}", "malformed addition"},
        {"store", "store/module.json", "{\"LocalData\": " + deep + "}", "nested deeper than 64 levels"},
        {"store", "store/module.json", kFolder, "is a folder, not a file"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.reader) + " " + r.file + (r.content == kFolder ? " (a folder)" : ""));
        // A row starts from an empty folder and an empty log. A bad file left by the row before
        // would add its own line and upset the count at the end.
        fs::remove_all(dir.path);
        fs::create_directories(dir.path / "res");
        log.clear();
        const fs::path file = dir.path / r.file;
        place(file, r.content);
        const std::string reader = r.reader;
        if (reader == "manifest") {
            // Additions are read in name order, so zz.json comes after both manifest.json and
            // act.json. Finding ok.png shows that the loader went on past the bad file.
            write(dir.path / "res/manifest.d/zz.json", R"({"pictures": {"ok.png": {"size": [10, 20]}}})");
            eng::TextureCache cache;
            cache.loadManifests((dir.path / "res").string());
            EXPECT_NE(cache.entry("ok.png"), nullptr) << "the other files still count";
        } else if (reader == "sounds") {
            auto& m = eng::Mixer::get();
            // The mixer is shared and already holds the shipped lengths; a refused file must leave
            // them as they were.
            EXPECT_FALSE(m.addLengths(file.string()));
            EXPECT_TRUE(m.knownLength("sfx23723117").has_value()) << "the table is kept";
        } else if (reader == "armature") {
            // The bad addition needs a good main file beside it, and then the figure still loads.
            // In the other rows fig.json itself is bad, so no figure is expected.
            if (file.parent_path().filename() == "fig.d")
                write(dir.path / "res/bone/fig.json", R"({"name": "fig", "bones": [{"name": "body", "parent": ""}]})");
            auto a = eng::loadArmatureFile((dir.path / "res/bone/fig.json").string());
            EXPECT_EQ(a.has_value(), file.parent_path().filename() == "fig.d") << "an addition is skipped alone";
        } else {
            dv::ST::setFolder((dir.path / "store").string());
            // A damaged table reads as null. The complaint may come once over this read, the write
            // and the read after it, since the count below covers all three.
            EXPECT_TRUE(dv::ST::getTable("LocalData").is_null());
            const bool folder = r.content == kFolder;
            // Writing succeeds over a bad text file, whose old content moves to a ".bad" file, but
            // fails where a folder stands in the way.
            EXPECT_EQ(dv::ST::setTable("LocalData", {{"a", 1}}), !folder);
            if (folder) {
                EXPECT_TRUE(fs::is_directory(file / "inside")) << "the folder is left alone";
            } else {
                EXPECT_TRUE(fs::exists(file.string() + ".bad")) << "the bad file is kept aside";
                EXPECT_EQ(dv::ST::getTable("LocalData"), (nlohmann::json{{"a", 1}}));
            }
            dv::ST::setFolder("");
        }
        // Zero would mean a silent refusal, and two a complaint repeated by a later call. Other
        // lines may be logged as well.
        EXPECT_EQ(logged(r.says), 1) << (log.empty() ? "no line" : log.front());
    }
    // The shipped sound table again, for the tests that follow.
    auto& m = eng::Mixer::get();
    m.loadLengths(std::string(AW_SOURCE_DIR) + "/res/sounds.json");
    // The list includes sounds.json itself, so its lengths are given a second time with the same
    // values before the additions.
    for (const auto& f : eng::jsonFragments(std::string(AW_SOURCE_DIR) + "/res", "sounds")) m.addLengths(f);
}

TEST_F(BadInput, ClipLengthsAreCappedAtTenMinutesWithOneLine) {
    write(dir.path / "sounds.d/act.json", R"({"sounds": {"badinput_long": 1e300, "badinput_ok": 599.5}})");
    auto& m = eng::Mixer::get();
    ASSERT_TRUE(m.addLengths((dir.path / "sounds.d/act.json").string()));
    EXPECT_EQ(m.knownLength("badinput_long"), 600.0);
    EXPECT_EQ(m.knownLength("badinput_ok"), 599.5);
    EXPECT_EQ(logged("\"badinput_long\" is over 600 s"), 1);
    EXPECT_EQ(log.size(), 1u);
}

// As RGBA, 16384 x 16384 pixels would take 1 GiB. The load must settle for a small picture instead
// of making room for what the header claims.
TEST_F(BadInput, APictureThatDoesNotDecodeNeverTakesItsHeadersSize) {
    // 74 bytes: a PNG signature, a sound header chunk claiming 16384 x 16384, and the start
    // of a data chunk.
    const std::string ihdr = std::string("IHDR", 4) + std::string("\0\0\x40\0\0\0\x40\0", 8) + std::string("\x08\x06\0\0\0", 5);
    // The chunk length is 13: eight bytes of width and height and five of format. The checksum
    // covers the chunk's name and data but not that length. Literals with zero bytes need an
    // explicit size, or they would end at the first zero.
    std::string png = "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\x0d", 4) + ihdr + bigEndian(crc32(ihdr));
    // The data chunk announces 4096 bytes, but the file ends 33 bytes later: 41 are written by
    // here and the resize below fills up to 74.
    png += std::string("\0\0\x10\0IDAT", 8);
    png.resize(74, '\x55');
    write(dir.path / "huge.png", png);
    write(dir.path / "known.png", png);
    auto& cache = eng::TextureCache::get();
    const auto paths = std::vector<std::string>{dir.path.string()};
    cache.setSearchPaths(paths);
    // The two files hold the same bytes; this entry is what gives them different sizes, so it must
    // be set before the load.
    cache.setEntry("known.png", {eng::Size{120, 90}, {10, 20, 30, 255}, "rect"});
    auto huge = cache.load("huge.png");
    auto known = cache.load("known.png");
    EXPECT_EQ(huge->size(), eng::Size(64, 64)) << "the default size";
    EXPECT_EQ(huge->rgba.size(), 64u * 64u * 4u);
    EXPECT_EQ(known->size(), eng::Size(120, 90)) << "the manifest's size";
    EXPECT_GE(logged("too short for its 16384 x 16384 header"), 1);
    // The cache is shared, so the two pictures and the temporary search path must not stay for
    // later tests.
    cache.remove("huge.png");
    cache.remove("known.png");
    cache.setSearchPaths({std::string(AW_SOURCE_DIR) + "/res"});

    // Nothing is larger than the limit, whatever asks for it.
    eng::Image out;
    EXPECT_FALSE(eng::readPng((dir.path / "huge.png").string(), out));
    // One pixel backs a picture said to be wider than the limit, so the writer has to refuse on
    // the size before it reads a row.
    std::vector<uint8_t> px(4, 255);
    EXPECT_FALSE(eng::writePng((dir.path / "wide.png").string(), eng::maxPictureSide() + 1, 1, px.data()));
}

// The rows are finite but huge, twice the limit, and infinite; polygonShape gives no shape for any
// of them. The last check puts vertices exactly on the limit, which is still allowed.
TEST_F(BadInput, ShapeVerticesBeyondBoundsNeverReachBox2D) {
    const std::vector<std::vector<eng::Vec2>> bad = {
        {{0, 0}, {1e30f, -1e30f}, {1, 1}},
        {{0, 0}, {eng::kMaxShapeMetres * 2, 0}, {0, 1}},
        {{0, 0}, {std::numeric_limits<float>::infinity(), 0}, {0, 1}},
    };
    for (const auto& piece : bad) EXPECT_FALSE(eng::polygonShape(piece).has_value());
    EXPECT_TRUE(eng::polygonShape({{0, 0}, {eng::kMaxShapeMetres, 0}, {0, eng::kMaxShapeMetres}}).has_value());
}

TEST_F(BadInput, BadArgumentsAreErrorsWithExitTwo) {
    fs::create_directories(dir.path / "adir");
    const std::string folder = (dir.path / "adir").string();
    const std::string inf = (dir.path / "inf.txt").string(), nan = (dir.path / "nan.txt").string();
    // In both files the bad time is on the second line. In the other file the first line is a
    // remark, so the reported ":2:" must count lines of the file and not events read.
    write(inf, "0 down 1 10 10\ninf up 1 10 10\n");
    write(nan, "# first\nnan down 1 10 10\n");
    struct Row {
        std::vector<std::string> args;
        std::string says;
    };
    // The repeated "id" shows that --params is parsed with unique keys, where the plain parser
    // would let it pass.
    const Row rows[] = {
        {{"--params", nested(12000)}, "--params: nested deeper than 64 levels"},
        {{"--params", "{\"id\": " + nested(70) + "}"}, "--params: nested deeper than 64 levels"},
        {{"--params", "{\"id\": 7, \"id\": 8}"}, "--params: the key \"id\" appears twice"},
        {{"--replay", folder}, "--replay: " + folder + ": not a file"},
        {{"--settings", folder}, "--settings: \"" + folder + "\" is not a file"},
        {{"--replay", inf}, "--replay: " + inf + ":2: the time \"inf\" is not a finite number of seconds"},
        {{"--replay", nan}, "--replay: " + nan + ":2: the time \"nan\" is not a finite number of seconds"},
    };
    for (const auto& row : rows) {
        // The last argument is the option's value, cut short because nested(12000) alone is 24001
        // characters.
        SCOPED_TRACE(row.args.back().substr(0, 60));
        auto r = host::parseCommandLine(row.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.message.find(row.says), std::string::npos) << r.message.substr(0, 300);
    }
}

}  // namespace
