// The whole leaf handicraft from "select" back to "select": the four scene visits with their
// hand-overs, the skirt and band photos written as PNGs and worn by the heroine, and a second
// play (the other endings of the two stages) that writes both photos anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/manualheadwear/node/Twinerattan.h"
#include "app/manualskirt/node/Frampobo.h"
#include "app/manualskirt/node/Pobo.h"
#include "engine/gfx/Png.h"
#include "engine/render/Headless.h"
#include "framework/Native.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Kit.h"
#include "tests/play/LeafRoad.h"

namespace {

namespace fs = std::filesystem;
using eng::Vec2;

class LeafEndToEnd : public kit::DrawnSuite<kit::Fixture> {
protected:
    static std::string bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Plays the road and checks every hand-over and both photos as the finale shows them.
    void playAndCheck(const leafroad::Choice& c) {
        host::game().clearEntries();
        dv::hotUpdate::clearCount();
        leafroad::Road road;
        // The road stops in the finale to look at the heroine before the hand-back.
        ASSERT_TRUE(road.fromSelect() && road.collect() && road.skirtRows() && road.skirtFlowers(c.skirtTick) &&
                    road.band(c.bandTick))
            << road.failure;
        auto* finale = leafroad::Road::layer<manualskirt::Main>();
        ASSERT_TRUE(finale);
        EXPECT_EQ(finale->_stage, 3);
        advance(0.1f);
        const std::string skirt = manualskirt::skirtPhotoPath(), band = manualheadwear::rattanPhotoPath();
        EXPECT_EQ(finale->_pobo->getBone("syz_st").displayFile(), skirt);
        EXPECT_EQ(finale->_pobo->getBone("syz_mao_s").displayFile(), band);
        eng::Image a, b;
        ASSERT_TRUE(eng::readPng(skirt, a));
        ASSERT_TRUE(eng::readPng(band, b));
        // The skirt's photo is the skirt's box (600 x 350, the figure breathes up to 1.01); the
        // band's the band's widened box at 1.3.
        EXPECT_NEAR(a.width, 603, 4);
        EXPECT_NEAR(a.height, 352, 3);
        EXPECT_NEAR(b.width, (340 + 35) * 1.3f, 1);
        EXPECT_NEAR(b.height, (170 + 255) * 1.3f, 1);
        ASSERT_TRUE(road.finale()) << road.failure;
        EXPECT_EQ(dv::hotUpdate::resetCount(), 1);

        const auto& e = host::game().entries();
        std::vector<std::string> names;
        for (const auto& x : e) names.push_back(x.name);
        const std::vector<std::string> want{"manualcollect", "manualskirt", "manualheadwear", "manualskirt", "select"};
        ASSERT_GE(names.size(), want.size());
        EXPECT_EQ(std::vector<std::string>(names.end() - 5, names.end()), want);
        const auto* toSkirt = &e[e.size() - 4];
        EXPECT_TRUE(toSkirt->params.empty());
        EXPECT_EQ(toSkirt->transition, "fade");
        EXPECT_FLOAT_EQ(toSkirt->seconds.value_or(0), 0.5f);
        EXPECT_EQ(toSkirt->colour.value_or(eng::Color3B{}), (eng::Color3B{255, 255, 255}));
        const auto* toBand = &e[e.size() - 3];
        EXPECT_TRUE(toBand->params.empty());
        EXPECT_EQ(toBand->transition, "");
        const auto* toFinale = &e[e.size() - 2];
        EXPECT_EQ(toFinale->params, (dv::Params{.stage = 3}));
        EXPECT_EQ(toFinale->transition, "");
        const auto* back = &e.back();
        EXPECT_EQ(back->params, (dv::Params{.id = 9}));
        EXPECT_EQ(back->transition, "fade");
        EXPECT_FLOAT_EQ(back->seconds.value_or(0), 0.5f);
        EXPECT_EQ(back->colour.value_or(eng::Color3B{}), (eng::Color3B{255, 255, 255}));
    }
};

TEST_F(LeafEndToEnd, PlaysFromSelectToSelectAndASecondPlayWritesBothPhotosAnew) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    playAndCheck({.skirtTick = true, .bandTick = true});
    const std::string skirt1 = bytes(manualskirt::skirtPhotoPath()), band1 = bytes(manualheadwear::rattanPhotoPath());
    playAndCheck({.skirtTick = false, .bandTick = false});
    EXPECT_NE(bytes(manualskirt::skirtPhotoPath()), skirt1);
    EXPECT_NE(bytes(manualheadwear::rattanPhotoPath()), band1);
}

}  // namespace
