/*
 * Checks how getVerticesByPlist turns a shape plist into an outline in metres. The fixture writes
 * small plists into a scratch directory and hands their paths to the reader; the tests then look
 * at the returned vertices and at the log, because a failed read shows up as an empty outline plus
 * a log line. The last test sends the foods' own files through the same call and holds the result
 * against their picture sizes.
 */
#include <filesystem>
#include <fstream>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

namespace fs = std::filesystem;

class ShapeFile : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        dir_ = storeDir() / "shapes";
        fs::create_directories(dir_);
    }
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned and read.
        std::ofstream(p) << text;
        return p.string();
    }
    // Appends a second, valid POLYGON fixture with far-off points after the requested one. A
    // reader that went past the first fixture would return 999, 998 or 997 and fail the
    // comparison, or give a non-empty outline for the circle.
    static std::string plist(const std::string& body, const std::string& type, const std::string& polygons) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>bodies</key><dict>"
               "<key>" + body + "</key><dict><key>fixtures</key><array>"
               "<dict><key>fixture_type</key><string>" + type + "</string><key>polygons</key><array>" + polygons +
               "</array></dict>"
               "<dict><key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>"
               "<array><string>{999,999}</string><string>{998,0}</string><string>{0,997}</string></array>"
               "</array></dict>"
               "</array></dict></dict></dict></plist>\n";
    }

    fs::path dir_;
};

TEST_F(ShapeFile, JoinsThePolygonsOfTheFirstFixtureHalvedInMetres) {
    std::string file = write("two.plist", plist("food", "POLYGON",
                                                "<array><string>{0,0}</string><string>{ 128 , 0 }</string></array>"
                                                "<array><string>{128,64}</string><string>{-32.5,64}</string></array>"));
    auto v = common::PhysicsLayer::getVerticesByPlist(file, "food");
    // Plist units are divided by 64: 128 becomes 64 points, then 2 m at 32 points a metre.
    // Dividing by a power of two is exact here, so the vectors can be compared with ==.
    std::vector<Vec2> expected{{0, 0}, {2, 0}, {2, 1}, {-32.5f / 64, 1}};
    EXPECT_EQ(v, expected);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ShapeFile, AFixtureThatIsNotAPolygonGivesAnEmptyOutline) {
    std::string file = write("circle.plist", plist("food", "CIRCLE", ""));
    EXPECT_TRUE(common::PhysicsLayer::getVerticesByPlist(file, "food").empty());
}

TEST_F(ShapeFile, UnreadableFilesAndMissingBodiesAreOneLogLineAndAnEmptyOutline) {
    struct Row {
        std::string path, body;
    } rows[] = {
        {(dir_ / "none.plist").string(), "food"},
        {"physics/none.plist", "food"},
        {write("broken.plist", "<plist><dict><key>bodies</key><dict"), "food"},
        {write("notxml.plist", "just text"), "food"},
        {write("other.plist", plist("food", "POLYGON", "<array><string>{1,1}</string></array>")), "meat"},
        {write("nobodies.plist", "<plist><dict><key>frames</key><dict/></dict></plist>"), "food"},
        {write("badpoint.plist", plist("food", "POLYGON", "<array><string>{1,1}</string><string>1,2</string></array>")),
         "food"},
        {write("badnumber.plist", plist("food", "POLYGON", "<array><string>{1,x}</string></array>")), "food"},
    };
    for (const auto& r : rows) {
        // Cleared per row, so the count of one below belongs to this row alone.
        clearLog();
        EXPECT_TRUE(common::PhysicsLayer::getVerticesByPlist(r.path, r.body).empty()) << r.path;
        EXPECT_EQ(logLines().size(), 1u) << r.path;
    }
}

// The three foods: their shape file, body name and picture size in design points.
struct Food {
    const char* file;
    const char* body;
    float width, height;
};
constexpr Food kFoods[] = {
    {"physics/pumpkin.plist", "pumpkin", 308, 246},
    {"physics/meat.plist", "meat", 272, 204},
    {"physics/potato.plist", "potato", 186, 160},
};

TEST_F(ShapeFile, EachFoodIsOneConvexOutlineInsideItsPicture) {
    for (const auto& f : kFoods) {
        auto v = common::PhysicsLayer::getVerticesByPlist(f.file, f.body);
        // Fatal, because the bounds computed below mean nothing for an empty outline.
        ASSERT_GE(v.size(), 3u) << f.file;
        EXPECT_LE(v.size(), 32u) << f.file;
        EXPECT_TRUE(PHYSICSLAYER.areVerticesAcceptable(v, static_cast<int>(v.size()))) << f.file;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (Vec2 p : v) {
            // Back from metres to points, the unit of the picture sizes.
            p = p * common::PTM_RATIO;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        EXPECT_GE(minX, 0) << f.file;
        EXPECT_GE(minY, 0) << f.file;
        EXPECT_LE(maxX, f.width) << f.file;
        EXPECT_LE(maxY, f.height) << f.file;
        // It fills the picture, not a corner of it.
        EXPECT_GT(maxX - minX, 0.9f * f.width) << f.file;
        // The pumpkin is 246 points high, so its outline has to span more than 221.4.
        EXPECT_GT(maxY - minY, 0.9f * f.height) << f.file;
        EXPECT_TRUE(logLines().empty()) << f.file;
    }
}

}  // namespace
}  // namespace physics_test
