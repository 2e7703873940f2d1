// Random touches for two simulated minutes inside each warm soup scene, from several seeds and
// the making scene's later starts: the monkey stays, entering the scene again whenever it has
// left it (by the back button or the scene's own hand-over).
#include <gtest/gtest.h>

#include "tests/kit/Kit.h"
#include "tests/kit/Monkey.h"

namespace {

constexpr float kTwoMinutes = 120;

struct Start {
    const char* scene;
    dv::Params params;
};

class SoupMonkey : public kit::Fixture {};

TEST_F(SoupMonkey, TwoMinutesInEachSceneFromSeveralSeeds) {
    const Start starts[] = {{"warmsoup", {}},
                            {"warmsoup", {.isSoupFinish = true}},
                            {"warmsoupmake", {}},
                            {"warmsoupmake", {.quickIndex = 5}},
                            {"warmsoupmake", {.quickIndex = 6}},
                            {"warmsoupmake", {.quickIndex = 7}}};
    for (const auto& s : starts)
        for (uint64_t seed : {11u, 12u, 13u}) {
            SCOPED_TRACE(std::string(s.scene) + " " + s.params.str() + " seed " + std::to_string(seed));
            eng::Director::reset();
            const kit::MonkeyReport r = kit::runMonkey(s.scene, s.params, kTwoMinutes, seed, true);
            EXPECT_GE(r.inScene, kTwoMinutes - 0.01f);
            EXPECT_GT(r.aimed, 100);
            EXPECT_TRUE(errors().empty());
        }
}

}  // namespace
