#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/common/layer/PhysicsLayer.h"
#include "app/warmsoupmake/layer/CutLayer.h"
#include "app/warmsoupmake/node/Cutfood.h"
#include "app/warmsoupmake/node/Uifood.h"
#include "engine/physics/PolygonSprite.h"
#include "tests/app/warmsoupmake/SoupKit.h"

namespace {

using common::CUTCOUNT;
using eng::PolygonSprite;
using eng::Vec2;
using warmsoupmake::Cut;
using warmsoupmake::Cutfood;

// The two foods to cut: how to reach the cutting, how many splits it takes, its sounds.
struct Food {
    const char* name;
    int quickIndex;
    bool peel;
    int splits;
    const char* sounds[2];
};
constexpr Food kMeat{"meat", 3, false, 4, {"sfx23728014", "sfx23728015"}};
constexpr Food kPotato{"potato", 4, true, 3, {"sfx23728018", "sfx23728019"}};

class Cutting : public soupkit::Fixture {
protected:
    void start(const Food& f) {
        enter(f.quickIndex);
        if (f.peel) peelBothSides();
        cut = findOf<Cut>();
        food = findOf<Cutfood>();
        ASSERT_TRUE(cut && food);
        ASSERT_TRUE(cut->isCutting());
    }
    // The bodies' sprites of the cutting, whole food or pieces, with their extent on the screen.
    struct Piece {
        PolygonSprite* sprite;
        float minX, maxX, minY, maxY;
    };
    std::vector<Piece> pieces() const {
        std::vector<Piece> out;
        auto world = main->_world.lock();
        if (!world) return out;
        for (b2Body* b = world->bodyList(); b; b = b->GetNext()) {
            PolygonSprite* s = eng::PhysicsWorld::spriteOf(b);
            if (!s) continue;
            Piece p{s, 1e9f, -1e9f, 1e9f, -1e9f};
            for (Vec2 v : s->getOutline()) {
                Vec2 w = eng::fromB2(b->GetWorldPoint(eng::toB2(v))) * common::PTM_RATIO;
                p.minX = std::min(p.minX, w.x), p.maxX = std::max(p.maxX, w.x);
                p.minY = std::min(p.minY, w.y), p.maxY = std::max(p.maxY, w.y);
            }
            out.push_back(p);
        }
        return out;
    }
    // A vertical stroke through the middle of the widest piece, from above it to below it.
    void strokeWidest() {
        auto ps = pieces();
        ASSERT_FALSE(ps.empty());
        auto widest = *std::max_element(ps.begin(), ps.end(), [](const Piece& a, const Piece& b) {
            return a.maxX - a.minX < b.maxX - b.minX;
        });
        const float x = (widest.minX + widest.maxX) / 2;
        const Vec2 from{x, widest.maxY + 30}, to{x, widest.minY - 30};
        drag(from, to, static_cast<int>((from.y - to.y) / 10) + 1);
        step();
    }
    std::vector<std::string> cutSounds(const Food& f) const {
        std::vector<std::string> out;
        for (const auto& c : eng::Mixer::get().history())
            if (c == f.sounds[0] || c == f.sounds[1]) out.push_back(c);
        return out;
    }

    Cut* cut = nullptr;
    Cutfood* food = nullptr;
};

TEST_F(Cutting, TheMeatSplitsFourTimesAndThePotatoThreeThenThePlateComes) {
    for (const Food& f : {kMeat, kPotato}) {
        SCOPED_TRACE(f.name);
        start(f);
        EXPECT_EQ(cut->_cutCount, f.splits + 1);
        EXPECT_EQ(food->getClassName(), f.quickIndex == 3 ? "Cutmeat" : "Cutpotato");
        EXPECT_EQ(food->opacity(), 0) << "the node only carries the callbacks";
        for (int n = 1; n <= f.splits; ++n) {
            ASSERT_FALSE(plate()) << "no plate before the last split";
            strokeWidest();
            ASSERT_EQ(pieces().size(), static_cast<size_t>(n + 1)) << "after stroke " << n;
            advance(0.7f);  // lets the cut sound end
        }
        // The limit is reached: cutting off, the plate comes, the count starts afresh.
        EXPECT_FALSE(cut->isCutting());
        EXPECT_EQ(CUTCOUNT, 1);
        ASSERT_TRUE(plate());
        EXPECT_EQ(plate()->_id, f.quickIndex);
        // Every split sounded, the two sounds taking turns.
        auto sounds = cutSounds(f);
        ASSERT_EQ(sounds.size(), static_cast<size_t>(f.splits));
        for (size_t i = 0; i < sounds.size(); ++i) EXPECT_EQ(sounds[i], f.sounds[i % 2]);
        // No stroke cuts any more; the pieces have gone into the group by now.
        const Vec2 mid = onScreen({15, -87});
        drag(mid + Vec2{0, 150}, mid - Vec2{0, 150}, 30);
        advance(0.5f);
        auto* group = findByClass("Cutgroup");
        ASSERT_TRUE(group);
        EXPECT_EQ(findAllOf<PolygonSprite>(group).size(), static_cast<size_t>(f.splits + 1));
        EXPECT_TRUE(pieces().empty()) << "their bodies are gone";
    }
}

// The gathered pieces lie inside the group's touch box, so that a finger on any piece
// drags them all, and none sticks out of the group that is dragged.
TEST_F(Cutting, TheGatheredPiecesLieInsideTheGroupsBox) {
    for (const Food& f : {kMeat, kPotato}) {
        SCOPED_TRACE(f.name);
        start(f);
        for (int n = 1; n <= f.splits; ++n) {
            strokeWidest();
            advance(0.7f);
        }
        advance(0.5f);
        auto* group = findByClass("Cutgroup");
        ASSERT_TRUE(group);
        const eng::Rect box = group->getWorldBoundingBox();
        auto parts = findAllOf<PolygonSprite>(group);
        ASSERT_EQ(parts.size(), static_cast<size_t>(f.splits + 1));
        for (PolygonSprite* s : parts)
            for (Vec2 v : s->getOutline()) {
                const Vec2 w = s->convertToWorldSpace(v * common::PTM_RATIO);
                EXPECT_TRUE(box.contains(w)) << w.x << "," << w.y << " outside " << box.minX() << ".."
                                             << box.maxX() << " x " << box.minY() << ".." << box.maxY();
            }
    }
}

TEST_F(Cutting, ACutSoundPlaysOnlyWhenTheLastHasEndedAndTheTurnWaitsForIt) {
    start(kMeat);
    watchSounds();
    strokeWidest();
    strokeWidest();  // within the first sound's 0.6 s
    ASSERT_EQ(pieces().size(), 3u);
    EXPECT_EQ(cutSounds(kMeat), (std::vector<std::string>{"sfx23728014"}));
    advance(0.7f);
    strokeWidest();
    EXPECT_EQ(cutSounds(kMeat), (std::vector<std::string>{"sfx23728014", "sfx23728015"}));
}

TEST_F(Cutting, TheGroupGoesToThePlateFromWhereverItIsLetGoAlsoInATallWindow) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "Y_OFFSET 128" : "Y_OFFSET 0");
        if (tall) tallWindow();
        start(kMeat);
        // The food node sits on the board, which lies in the lowered view node; the hint hand
        // starts 150 left of it.
        EXPECT_LT(dv::chain(food).worldpoint().distance(onScreen({15, -87})), 1e-3f);
        for (int f = 0; f < 200 && !common::PMethod.of(main).hand.lock(); ++f) step();
        auto hand = common::PMethod.of(main).hand.lock();
        ASSERT_TRUE(hand);
        EXPECT_LT(hand->getPosition().distance(onScreen({15 - 150, -87})), 1e-3f);
        for (int n = 0; n < kMeat.splits; ++n) {
            strokeWidest();
            advance(0.3f);
        }
        ASSERT_TRUE(plate());
        advance(0.6f);  // the plate is in; the group has been made
        auto group = findByClass("Cutgroup")->ptr();
        // Dragged away and let go anywhere: it jumps onto the plate, 80 above its middle.
        drag(center(group.get()), {800, 600}, 10);
        advance(0.45f);
        EXPECT_TRUE(group->isDestroyed()) << "gone, with its pieces";
        EXPECT_LT(group->getPosition().distance(onScreen(Vec2{-342, -87} + Vec2{0, 80})), 1e-2f);
        EXPECT_FLOAT_EQ(group->getScale(), 0.6f);
        // The plate shows the pieces and leaves; then the menu of the other three foods comes.
        advance(1.5f);
        EXPECT_FALSE(plate());
        EXPECT_FALSE(findOf<Cut>()) << "the cutting is torn down";
        ASSERT_TRUE(ui());
        std::vector<int> ids;
        for (auto& item : ui()->_foods) ids.push_back(static_cast<warmsoupmake::Uifood*>(item.get())->_typeId);
        EXPECT_EQ(ids, (std::vector<int>{1, 2, 4}));
    }
}

}  // namespace
