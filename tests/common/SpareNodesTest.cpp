/*
 * Drives three kinds of node frame by frame and checks what they leave on the layer: a firework
 * show, a conveyor row of sprites and a touchable picture. Time comes from the fixture, through
 * step(), until() and now(), so the checks read positions at chosen moments. Firework nodes are
 * found by type and z order, 1000 for rockets and 1500 for burst pictures, and a burst is tagged 1
 * once it has been counted. The conveyor checks follow the weak list _things, whose order changes
 * at each wrap.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/common/constant/Firework.h"
#include "app/common/node/BaseUi.h"
#include "app/common/node/DownloadItem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ShaderProgram.h"
#include "framework/Touch.h"
#include "tests/common/PMethodKit.h"

using commontest::PMethodTest;
using eng::Vec2;

namespace {

// The order matters: a colour's index plus one is the digit expected after "firework/" in the
// burst's file name.
const eng::Color4F kRocket[] = {{255 / 255.0f, 52 / 255.0f, 201 / 255.0f, 1},
                                {56 / 255.0f, 255 / 255.0f, 255 / 255.0f, 1},
                                {255 / 255.0f, 255 / 255.0f, 63 / 255.0f, 1}};

// Gives 1 to 3 for a palette colour and 0 for anything else, so 0 can serve as the failure value.
// The tolerance of 1e-4 is far below one step of 1/255 (about 0.004), so neighbouring colours
// never mix; alpha has to be exactly 1.
int colourNumber(const eng::Color4F& c) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(c.r - kRocket[i].r) < 1e-4f && std::fabs(c.g - kRocket[i].g) < 1e-4f &&
            std::fabs(c.b - kRocket[i].b) < 1e-4f && c.a == 1)
            return i + 1;
    return 0;
}

// Looks at direct children only. The inner particle system that each rocket carries also has z
// 1000, but it is a grandchild and so is not counted. The pointers are borrowed from the parent.
std::vector<eng::ParticleSystem*> rockets(eng::Node& parent) {
    std::vector<eng::ParticleSystem*> out;
    for (auto& c : parent.getChildren())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(c.get()); p && c->getLocalZOrder() == 1000) out.push_back(p);
    return out;
}

// The pointers are borrowed and bursts come and go, so callers take a fresh list after each step.
std::vector<eng::Sprite*> bursts(eng::Node& parent) {
    std::vector<eng::Sprite*> out;
    for (auto& c : parent.getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(c.get()); s && c->getLocalZOrder() == 1500) out.push_back(s);
    return out;
}

}  // namespace

TEST_F(PMethodTest, FireworkRocketsBurstInTheirOwnColours) {
    common::Firework::load(layer.get());
    auto launched = rockets(*layer);
    ASSERT_EQ(launched.size(), 9u);
    std::map<const eng::Node*, int> colourOf;
    for (auto* r : launched) {
        EXPECT_EQ(r->getPosition(), (Vec2{550, -80}));
        EXPECT_FALSE(r->isVisible());
        EXPECT_EQ(r->getFile(), "particle/common/tuowei.plist");
        ASSERT_EQ(r->getChildren().size(), 1u);
        auto* inner = dynamic_cast<eng::ParticleSystem*>(r->getChildren().front().get());
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->getFile(), "particle/common/tuowei2.plist");
        EXPECT_EQ(inner->getLocalZOrder(), 1000);
        int n = colourNumber(r->getStartColor());
        ASSERT_NE(n, 0);
        EXPECT_EQ(colourNumber(r->getEndColor()), n);
        EXPECT_EQ(colourNumber(inner->getStartColor()), n);
        colourOf[r] = n;
    }
    std::map<int, int> seenColours;
    for (auto& [r, n] : colourOf) ++seenColours[n];
    // With a single colour the match between picture and rocket below would prove nothing.
    EXPECT_GT(seenColours.size(), 1u) << "the seed gives several colours";

    // Each burst picture is its own rocket's colour, where that rocket stopped (rockets 4 and
    // 5 stop at the same point at the same time).
    int seen = 0;
    // Ends after the last burst at 2.67 s but before 3.0 s, when the rockets are expected to be
    // gone, because each burst is matched against a rocket still on the layer.
    while (now() < 2.75) {
        step();
        for (auto* b : bursts(*layer)) {
            // A burst stays on the layer for many frames; the tag keeps it from being counted
            // again in the next one.
            if (b->getTag() == 1) continue;
            b->setTag(1);  // counted
            ++seen;
            // Collects the colours of all rockets standing at the burst point. Where two share it,
            // the picture may match either of them.
            std::set<int> colours;
            for (auto* r : rockets(*layer)) {
                if (r->getPosition() != b->getPosition()) continue;
                EXPECT_FALSE(r->isActive()) << "the rocket stops emitting";
                colours.insert(colourOf[r]);
            }
            ASSERT_FALSE(colours.empty());
            const std::string file = b->getFile();
            // "firework/" has nine characters, so file[9] is the character after the slash: for
            // '2', subtracting '0' gives 2.
            ASSERT_EQ(file.rfind("firework/", 0), 0u);
            EXPECT_TRUE(colours.count(file[9] - '0')) << file;
        }
        // The window of 0.03 s is longer than a frame, so at least one step falls inside it.
        if (now() > 2.62 && now() < 2.65) {
            EXPECT_EQ(seen, 8) << "rocket 9 bursts at 2.67 s";
        }
    }
    EXPECT_EQ(seen, 9);
    until(3.0);
    EXPECT_TRUE(rockets(*layer).empty()) << "every rocket takes itself away";
    until(3.95);
    EXPECT_TRUE(bursts(*layer).empty()) << "the show is over";
}

TEST_F(PMethodTest, SecondFireworkShowKeepsTheFirstOnesBursts) {
    auto second = dv::Layer::create();
    second->to(scene.get());
    common::Firework::load(layer.get());
    until(0.1);
    common::Firework::load(second.get());
    // The static parent now names the second layer while the first show still has all its bursts
    // to come. They must land on the layer they were launched from, which the two separate counts
    // below prove.
    EXPECT_EQ(common::Firework::parent.lock(), second);
    int onFirst = 0, onSecond = 0;
    auto count = [](eng::Node& parent, int& n) {
        for (auto* b : bursts(parent))
            if (b->getTag() != 1) {
                b->setTag(1);
                ++n;
            }
    };
    while (now() < 3.5) {
        step();
        count(*layer, onFirst);
        count(*second, onSecond);
    }
    EXPECT_EQ(onFirst, 9);
    EXPECT_EQ(onSecond, 9);
}

TEST_F(PMethodTest, ConveyorPasses) {
    // Items stand 50 apart, the belt's width, and move at 100 points a second, so one slot takes
    // 50 / 100 = 0.5 s.
    auto belt = common::BaseUi::create({.main = layer.get(), .beginPos = 100, .width = 50, .speed = 100});
    belt->to(layer.get());
    EXPECT_EQ(belt->getClassName(), "BaseUi");
    std::vector<std::shared_ptr<dv::Sprite>> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(sprite(belt.get(), {200, 100.0f + 50 * i}));
        // The belt's list holds weak pointers; the items vector keeps the sprites reachable for
        // the checks.
        belt->_things.push_back(items.back());
    }
    auto heights = [&] {
        std::vector<float> ys;
        for (auto& w : belt->_things) ys.push_back(w.lock()->getPosition().y);
        return ys;
    };
    // Steps until the list wraps (its first item changes).
    auto untilWrap = [&] {
        // Returns the time until another item leads the list, giving up after 5 s. It needs at
        // least two items, since the front of a one-item row never changes.
        auto first = belt->_things.front().lock();
        double start = now();
        while (belt->_things.front().lock() == first && now() < start + 5) step();
        return now() - start;
    };
    belt->slideUp();
    step();
    // A quarter of a second at 100 points a second is 25 points, so 100 becomes 125 and 200
    // becomes 225.
    until(now() + 0.25);
    EXPECT_NEAR(items[0]->getPosition().y, 125, 1.0) << "one slot in 0.5 s";
    EXPECT_NEAR(items[2]->getPosition().y, 225, 1.0);
    untilWrap();
    // After the pass the top item went one slot below the first and leads the list.
    EXPECT_EQ(belt->_things.front().lock(), items[2]);
    EXPECT_EQ(heights(), (std::vector<float>{100, 150, 200}));
    for (int pass = 1; pass <= 3; ++pass) {
        EXPECT_NEAR(untilWrap(), 0.5, 2.5 * kit::kFrame) << "pass " << pass;
        // The lead passes backwards through the items: pass 1 gives items[1], pass 2 items[0] and
        // pass 3 items[2] again.
        EXPECT_EQ(belt->_things.front().lock(), items[static_cast<size_t>(2 - pass % 3)]);
        EXPECT_EQ(heights(), (std::vector<float>{100, 150, 200}));
    }
    step();
    step();
    belt->stopMoveAction();
    auto stood = heights();
    until(now() + 1);
    EXPECT_EQ(heights(), stood);

    // Down from rest: a pass of length 0 and a wrap first, then one slot down per pass.
    for (int i = 0; i < 3; ++i) items[static_cast<size_t>(i)]->setPosition(200, 100.0f + 50 * i);
    // The wraps above rotated the list, so its order is restored to match the heights just set,
    // lowest first.
    belt->_things = {items[0], items[1], items[2]};
    belt->slideDowm();
    step();
    step();
    EXPECT_EQ(belt->_things.back().lock(), items[0]) << "a pass of length 0 and a wrap";
    // The lowest item jumps from 100 to one slot above the top one: 200 + 50 = 250.
    EXPECT_FLOAT_EQ(items[0]->getPosition().y, 250);
    EXPECT_EQ(heights(), (std::vector<float>{150, 200, 250}));
    EXPECT_NEAR(untilWrap(), 0.5, 2.5 * kit::kFrame);
    EXPECT_EQ(belt->_things.back().lock(), items[1]);
    EXPECT_EQ(heights(), (std::vector<float>{150, 200, 250})) << "one slot down, then the wrap";
    belt->stopMoveAction();
}

TEST_F(PMethodTest, ConveyorOfOneAndItsDefaults) {
    auto belt = common::BaseUi::create({.beginPos = 200, .width = 80});
    belt->to(layer.get());
    // The speed falls back to the width, so a slot again takes 80 / 80 = 1 s.
    EXPECT_FLOAT_EQ(belt->_speed, 80) << "a missing speed";
    auto item = sprite(belt.get(), {0, 200});
    belt->_things.push_back(item);
    belt->slideUp();
    float top = 0, low = 1000;
    while (now() < 1.03) {
        step();
        top = std::max(top, item->getPosition().y);
    }
    // Frames see the item at most one frame's travel (80 / 60 points) short of the turns.
    const float frameTravel = 80 * kit::kFrame + 1e-3f;
    EXPECT_LE(top, 280 + 1e-3f);
    EXPECT_NEAR(top, 280, frameTravel) << "up one slot in 1 s";
    // The low point is taken only after the turn at 1 s; the item also starts at 200, which would
    // meet the check without any turn.
    while (now() < 1.5) {
        step();
        low = std::min(low, item->getPosition().y);
    }
    EXPECT_GE(low, 200 - 1e-3f);
    EXPECT_NEAR(low, 200, frameTravel) << "put back to its resting slot, and up again";
    // The local item still owns the sprite, so the weak entry in the row does not expire. The row
    // has to notice the removal itself.
    item->removeFromParent();
    until(3);
    belt->slideUp();
    step();
    EXPECT_TRUE(belt->_things.empty()) << "a gone item leaves the row";
}

TEST_F(PMethodTest, DownloadItemShowsInColourAndSwallowsItsTouch) {
    // Lies under the item at z 0 and counts the touches that get through to it.
    struct Below : dv::Sprite {
        Below() : Sprite("test/box100.png") { bindTouch(); }
        dv::TouchBegan onTouchBegan(float, float) override {
            ++touches;
            return true;
        }
        int touches = 0;
    };
    auto below = std::make_shared<Below>();
    below->to(layer.get(), 0).p(300, 300);
    auto item = common::DownloadItem::create({.layer = layer.get(), .iniP = {300, 300}, .image = "test/box50.png"});
    EXPECT_EQ(item->getClassName(), "DownloadItem");
    EXPECT_EQ(item->_image, "test/box50.png");
    EXPECT_EQ(item->_iniP, (Vec2{300, 300}));
    item->setContentSize({100, 100});  // it shows no picture of its own; give it a box to touch
    item->to(layer.get(), 1).p(300, 300);
    step();
    EXPECT_TRUE(item->isTouchBound());
    ASSERT_TRUE(item->getShaderProgram());
    EXPECT_FLOAT_EQ(item->getShaderProgram()->uniform("u_setGray")->value[0], 1.0f);
    tap(300, 300);
    EXPECT_EQ(below->touches, 0) << "claimed and swallowed";
    tap(400, 400);
    // The helper is static and takes other sprites too, here one that is no DownloadItem.
    common::DownloadItem::setSpriteGrey(below.get(), false);
    EXPECT_FLOAT_EQ(below->getShaderProgram()->uniform("u_setGray")->value[0], 0.0f);
}
