// Every scene registered with KIT_MONKEY_SCENE, for several seeds.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Monkey.h"

namespace kit {
namespace {

struct MonkeyCase {
    MonkeyScene scene;
    uint64_t seed;
};

// Readable test names in CTest's listing instead of a byte dump.
void PrintTo(const MonkeyCase& c, std::ostream* os) { *os << c.scene.name << " " << c.scene.params << " seed " << c.seed; }

std::vector<MonkeyCase> monkeyCases() {
    std::vector<MonkeyCase> out;
    for (const auto& s : monkeyScenes())
        for (uint64_t seed : {1u, 2u, 3u}) out.push_back({s, seed});
    return out;
}

class Monkey : public Fixture, public ::testing::WithParamInterface<MonkeyCase> {};

TEST_P(Monkey, SurvivesRandomTouches) {
    const MonkeyCase& c = GetParam();
    MonkeyReport r = runMonkey(c.scene.name, c.scene.params, c.scene.seconds, c.seed);
    EXPECT_GT(r.events, 100);
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(eng::Director::get().getRunningScene());
}

INSTANTIATE_TEST_SUITE_P(Scenes, Monkey, ::testing::ValuesIn(monkeyCases()),
                         [](const ::testing::TestParamInfo<MonkeyCase>& info) {
                             // A scene may be registered with several tables: they name the case too.
                             std::string table;
                             for (char ch : info.param.scene.params.str())
                                 if (std::isalnum(static_cast<unsigned char>(ch))) table += ch;
                             std::string name = info.param.scene.name + (table.empty() ? "" : "_" + table) + "_" +
                                                std::to_string(info.param.seed);
                             for (auto& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace kit
