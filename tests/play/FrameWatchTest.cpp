// The drawn-frame watch's "covered" check (FrameWatch.h) for targets that sit behind pictures
// by design, at the three window shapes: the soup's cooking pot behind its own front rim and
// the food floating in it, and the stirring spoon standing in that pot. What the road names
// as in front by design is left out of the target; any other picture over the rest still
// counts, so a card laid over the pot or over the spoon's handle is still found.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Pot.h"
#include "app/warmsoupmake/node/Spoon.h"
#include "engine/render/Headless.h"
#include "framework/D.h"
#include "framework/Framework.h"
#include "host/Game.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Shapes.h"
#include "tests/play/FrameWatch.h"
#include "tests/play/RoadBase.h"

namespace {

class CoveredBehind : public kit::AtShape<kit::Fixture> {
protected:
    // Whether the watch finds `target` covered when the road aims at it.
    bool covered(const eng::Node* target, const std::vector<const eng::Node*>& behind) {
        framecheck::Watch watch(*gl, {});
        roadkit::RoadBase road;
        road.aim(target, "target", false, behind);
        const auto& f = watch.findings();
        return std::any_of(f.begin(), f.end(), [](const framecheck::Finding& x) { return x.key == "covered:start:target"; });
    }
};

TEST_P(CoveredBehind, WhatATargetSitsBehindByDesignIsLeftOutAndACardOverTheRestIsFound) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    // The stirring start: the pot full of floating pieces, the spoon come down into it.
    host::game().enterScene("warmsoupmake", {.quickIndex = 7});
    step();
    auto* main = dv::D::getRunningDvScene()->getMainLayer<warmsoupmake::Main>();
    ASSERT_TRUE(main);
    advance(1);
    auto pot = main->_pot.lock();
    auto rim = main->up().lock();
    auto spoon = main->_spoon.lock();
    ASSERT_TRUE(pot && rim && spoon && !spoon->_lock);
    std::vector<const eng::Node*> inThePot{rim.get()};
    for (const auto& f : pot->_foods)
        if (auto food = f.lock()) inThePot.push_back(food.get());
    ASSERT_GT(inThePot.size(), 30u);

    struct Case {
        const char* what;
        const eng::Node* target;
        eng::Vec2 card;  // in the view node; none at (0, 0)
    };
    const Case cases[] = {
        {"the pot", pot.get(), {}},
        {"the pot", pot.get(), {-51.9f, -39.2f}},           // over its middle
        {"the stirring spoon", spoon.get(), {}},
        {"the stirring spoon", spoon.get(), {-50, 255}},  // over the upper half of its handle
    };
    // Counted as covers, the rim and the food hide more than a fifth of the pot.
    EXPECT_TRUE(covered(pot.get(), {}));
    for (const Case& c : cases) {
        const bool card = c.card != eng::Vec2{};
        SCOPED_TRACE(std::string(c.what) + (card ? " under a card" : ""));
        std::shared_ptr<dv::Sprite> over;
        if (card) {
            over = dv::D::img("warmsoupmake/UI/UI.png");  // an opaque 236 x 430 panel
            over->to(main->_viewNode, 200).p(c.card);
        }
        EXPECT_EQ(covered(c.target, inThePot), card);
        if (over) over->remove();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CoveredBehind, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
