// The spreading: the dump and the zoom, the coverage grid and its thresholds, the rake under
// the finger (the 1.3 division, the clamp, the scrape sounds) and the mat's stamps.
#include <cmath>

#include "app/farmlandharvest/node/Rake.h"
#include "app/farmlandharvest/node/TextureSprite.h"
#include "framework/Screen.h"
#include "host/Settings.h"
#include "tests/app/farmlandharvest/HarvestKit.h"

namespace {

using harvestkit::Stage;
using eng::Vec2;

class Spread : public harvestkit::Fixture {
protected:
    // The rake slid in, unlocked (isSpread start).
    void toRaking() {
        enter({.isSpread = true});
        ASSERT_TRUE(until(Stage::Raking, 12));
    }
    // This and mat() look the node up again on each call, so they stay right after restart() has
    // replaced the scene, where a pointer kept from before would not.
    static farmlandharvest::Rake* rake() { return main()->spreading().rakeNode(); }
    static farmlandharvest::TextureSprite* mat() { return main()->spreading().grassmat(); }
    // Puts the rake so that its head lies on `head`.
    static void headAt(Vec2 head) { rake()->p(head - farmlandharvest::SpreadingStage::kRakeHead); }
    // The spread-rice particles in the tree.
    std::vector<eng::ParticleSystem*> spreadParticles() const {
        // Particle systems are told apart by their file alone, since the search covers the whole
        // tree and may meet other effects.
        std::vector<eng::ParticleSystem*> out;
        for (auto* p : findAllOf<eng::ParticleSystem>())
            if (p->getFile() == "particle/farmlandharvest/puwan.plist") out.push_back(p);
        return out;
    }
    static std::vector<dv::Sprite*> stamps() {
        // A stamp is recognised as a sprite at local z order 10 inside the mat's clip. The result
        // keeps child order, which the completion test relies on to pair stamps with unreached
        // points by index.
        std::vector<dv::Sprite*> out;
        for (auto& c : mat()->_clip->getChildren())
            if (c->getLocalZOrder() == 10)
                if (auto* s = dynamic_cast<dv::Sprite*>(c.get())) out.push_back(s);
        return out;
    }
};

TEST_F(Spread, TheGridHoldsSixtySixPointsColumnByColumn) {
    toRaking();
    auto* m = main();
    ASSERT_EQ(m->spreading().totalPoints(), 66);
    const float o = m->_originNew, x = host::settings().X_OFFSET, y = host::settings().Y_OFFSET;
    // Index = column * 6 + row, counted from 0, with columns 52.5 apart and rows 34 apart going
    // down. So 5 ends the first column, 6 starts the second, and 65 = 10 * 6 + 5 is the last row
    // of the eleventh: x = 210 + 10 * 52.5 = 735, y = 230 - 5 * 34 = 60.
    EXPECT_EQ(m->spreading().strokePoint()[0], (Vec2{o + 210 + x, 230 + y}));
    EXPECT_EQ(m->spreading().strokePoint()[5], (Vec2{o + 210 + x, 60 + y}));
    EXPECT_EQ(m->spreading().strokePoint()[6], (Vec2{o + 262.5f + x, 230 + y}));
    EXPECT_EQ(m->spreading().strokePoint()[65], (Vec2{o + 735 + x, 60 + y}));
    EXPECT_FLOAT_EQ(m->getScale(), 1.3f);
    EXPECT_FLOAT_EQ(m->getPosition().x, -1.3f * o);
    EXPECT_FLOAT_EQ(m->getPosition().y, 150);
}

TEST_F(Spread, APointCountsWithinSeventeenAndMidwayBetweenTwoBothCount) {
    toRaking();
    const Vec2 top = main()->spreading().strokePoint()[6];  // column 2, row 1
    struct Case {
        Vec2 offset;
        int counted;
    };
    // The reach is a circle that includes its edge: 17 counts and 17.01 does not, while (12.1,
    // 12.1) lies about 17.11 away and misses, though a square test would accept it. Rows are 34
    // apart, so 17 below the top point is also 17 above the next one and both count. Going 17
    // sideways finds one, as the next column is 52.5 away.
    for (const Case& c : {Case{{0, 17.01f}, 0}, Case{{0, 17}, 1}, Case{{17, 0}, 1}, Case{{0, -17}, 2}, Case{{12.1f, 12.1f}, 0}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        // Every case needs a full grid again, because reached points leave the list for good.
        restart();
        toRaking();
        headAt(top + c.offset);
        main()->spreading().collisionDetection();

        EXPECT_EQ(main()->spreading().count(), c.counted);
        EXPECT_EQ(main()->spreading().strokePoint().size(), 66u - static_cast<size_t>(c.counted));
        main()->spreading().collisionDetection();
        EXPECT_EQ(main()->spreading().count(), c.counted) << "a reached point never counts again";
    }
}

TEST_F(Spread, ThresholdsAreStrictDuringADragAndAtTheRelease) {
    struct Case {
        int reached;
        double threshold;
        bool completes;
    };
    // With 66 points, 0.75 stands for 49.5, so 50 is the first count that completes. 0.5 stands
    // for exactly 33, and only that case shows that the comparison is strict: 33 is not enough, 34
    // is.
    for (const Case& c : {Case{49, 0.75, false}, Case{50, 0.75, true}, Case{33, 0.5, false}, Case{34, 0.5, true}}) {
        SCOPED_TRACE(testing::Message() << c.reached << " at " << c.threshold);
        restart();
        toRaking();
        auto* m = main();
        // Reach the first `reached` points one by one.
        for (int i = 0; i < c.reached; ++i) {
            // A reached point is removed from the list, so front() is the next unreached one each
            // time. The head lies exactly on it, with the nearest neighbour 34 away, so each pass
            // counts exactly one.
            headAt(m->spreading().strokePoint().front());
            m->spreading().collisionDetection();
        }
        ASSERT_EQ(m->spreading().count(), c.reached);
        // This must be a copy taken before checkFinish, which empties the list when it completes.
        const auto left = m->spreading().strokePoint();
        eng::Mixer::get().clearHistory();
        EXPECT_EQ(m->spreading().checkFinish(c.threshold), c.completes);
        if (!c.completes) {
            EXPECT_EQ(stamps().size(), 0u);
            EXPECT_TRUE(spreadParticles().empty());
            continue;
        }
        // The spread rice puffs once: its sound and its particle in the scenery at (O, -100).
        EXPECT_EQ(played("sfx23720016"), 1);
        auto puff = spreadParticles();
        ASSERT_EQ(puff.size(), 1u);
        EXPECT_EQ(puff[0]->getParent(), m->_emptyNode.get());
        EXPECT_EQ(puff[0]->getLocalZOrder(), 99);
        EXPECT_EQ(puff[0]->getPosition(), (Vec2{m->_originNew, -100}));
        // The unreached points are stamped once each, enlarged, where the rake's own stamp lands.
        auto made = stamps();
        ASSERT_EQ(made.size(), left.size());
        for (size_t i = 0; i < left.size(); ++i) {
            // From layer to mat coordinates: take off the origin and the mat's offset, then
            // enlarge by 1.25. With 50 reached and no screen offsets, the first point left is
            // index 50 (ninth column, third row) at (origin + 630, 162), which gives ((630 - 100)
            // * 1.25, (162 + 80) * 1.25) = (662.5, 302.5).
            const Vec2 want{(left[i].x - m->_originNew - 100) * 1.25f, (left[i].y + 80) * 1.25f};
            EXPECT_NEAR(made[i]->px(), want.x, 1e-3f);
            EXPECT_NEAR(made[i]->py(), want.y, 1e-3f);
            EXPECT_NEAR(made[i]->scale(), 1.54f, 1e-4f);
        }
        EXPECT_EQ(m->stage(), Stage::RakeExit);
        EXPECT_TRUE(m->spreading().strokePoint().empty());
        advance(0.1f);
        // The stamps grow from 1.54 to 2.24, and 0.1 s in they are halfway, near 1.89.
        EXPECT_NEAR(made[0]->scale(), 1.54f + (2.24f - 1.54f) / 2, 0.05f);
    }
}

TEST_F(Spread, TheRakeFollowsTheFingerDividedByTheZoomAndStopsAtTheClamp) {
    toRaking();
    auto* r = rake();
    auto* m = main();
    const Vec2 begin = center(r), start = r->p();
    down(0, begin);
    step();
    EXPECT_FLOAT_EQ(r->scale(), 0.8f);
    // 130 points of finger travel over the zoom of 1.3 move the rake by 100.
    move(0, begin + Vec2{130, 0});
    step();
    EXPECT_NEAR(r->px() - start.x, 100, 1e-3f);
    // Far beyond the edge on purpose, so the position read next is the clamp's left limit and not
    // the finger's. The later move does the same for the upper limit while x stays clamped.
    move(0, begin + Vec2{-2000, 0});
    step();
    EXPECT_FLOAT_EQ(r->px(), 280 + m->_originNew + 0.96f * host::settings().X_OFFSET);
    move(0, begin + Vec2{-2000, 2000});
    step();
    EXPECT_FLOAT_EQ(r->py(), 190 + 0.96f * host::settings().Y_OFFSET);
    up(0, begin);
    step();
    EXPECT_FLOAT_EQ(r->scale(), 0.7f);
}

TEST_F(Spread, TheFirstTouchStampsTestsAndSpreadsTheHeapOnce) {
    toRaking();
    auto* m = main();
    dv::Sprite* heap = m->spreading().grassmatRice();
    ASSERT_TRUE(heap);
    // Put the head on a grid point, then touch without moving.
    headAt(m->spreading().strokePoint()[20]);
    // Read after headAt, since the touch has to land on the rake where it now stands. As the
    // finger does not move, the count and the stamp can only come from the touch itself.
    const Vec2 at = center(rake());
    tap(at);
    EXPECT_EQ(m->spreading().count(), 1);
    EXPECT_EQ(stamps().size(), 1u);
    EXPECT_NEAR(stamps()[0]->px(), rake()->paintPoint(rake()->p()).x, 1e-3f);
    EXPECT_EQ(eng::Director::get().actions().count(heap), 1u);
    advance(0.6f);
    EXPECT_FALSE(heap->isVisible()) << "the heap is paint now";
    tap(center(rake()));
    // The heap's action belongs to the first touch alone; a second tap must not start it again.
    EXPECT_EQ(eng::Director::get().actions().count(heap), 0u);
    EXPECT_FALSE(rake()->_firstTouch);
    // The dried view stays invisible while the rake paints.
    EXPECT_EQ(mat()->_textureFinish->getOpacity(), 0);
}

TEST_F(Spread, AScrapeAtATimeUpwardOrNotAndAStoppedOneDoesNotMuteTheRake) {
    toRaking();
    auto* r = rake();
    const Vec2 begin = center(r);
    eng::Mixer::get().clearHistory();
    down(0, begin);
    step();
    // The sound depends on the vertical direction since the last position: a rising move plays
    // sfx23722009, a falling or level one sfx23722010.
    move(0, begin + Vec2{10, 10});  // upward
    step();
    EXPECT_EQ(played("sfx23722009"), 1);
    move(0, begin + Vec2{20, 0});  // still scraping: no second sound
    step();
    EXPECT_EQ(played("sfx23722009") + played("sfx23722010"), 1);
    advance(0.5f);  // 0.4 s: it has ended
    move(0, begin + Vec2{30, -5});
    step();
    EXPECT_EQ(played("sfx23722010"), 1);
    // Stopped from outside: the next move scrapes again.
    dv::sound::stopSound(r->_touchSound);
    // Level with the previous move, so it counts as not upward, and the same sound reaches its
    // second play.
    move(0, begin + Vec2{40, -5});
    step();
    EXPECT_EQ(played("sfx23722010"), 2);
    up(0, begin);
    step();
}

TEST_F(Spread, TheSpreadingCompletesOnceDuringADragAndEndsThatDrag) {
    toRaking();
    auto* r = rake();
    auto* m = main();
    const Vec2 begin = center(r), beginPos = r->p();
    down(0, begin);
    step();
    int moves = 0;
    // Sweeps the rake in a zigzag, with even rows running right and odd rows left, so the path
    // never jumps across the mat. Rows are 34 apart like the grid's, and the 8.5 steps are half
    // the reach of 17. Both loops stop as soon as completion locks the rake.
    for (int row = 0; row < 6 && !r->_lock; ++row) {
        const float y = 180 + host::settings().Y_OFFSET - 34 * static_cast<float>(row);
        for (int k = 0; k <= 60 && !r->_lock; ++k) {
            const float x = row % 2 ? r->_rect.maxX() - 2 - 8.5f * static_cast<float>(k) : r->_rect.minX() + 2 + 8.5f * static_cast<float>(k);
            // The inverse of the rake's own division: the wanted rake travel times 1.3 is the
            // finger travel that produces it.
            move(0, begin + (Vec2{x, y} - beginPos) * 1.3f);
            step();
            ++moves;
        }
    }
    ASSERT_TRUE(r->_lock);
    EXPECT_GE(m->spreading().count(), 50);
    // The finger is still down here, so the resting scale shows that completion itself ended the
    // drag.
    EXPECT_FLOAT_EQ(r->scale(), 0.7f);
    const Vec2 rested = r->p();
    move(0, begin + Vec2{100, 0});
    step();
    up(0, begin);
    step();
    EXPECT_EQ(m->stage(), Stage::RakeExit);
    advance(0.9f);
    EXPECT_EQ(r->p(), rested) << "the rest of the drag does nothing";
    ASSERT_TRUE(until(Stage::ZoomOut, 2));
    EXPECT_FALSE(r->isVisible());
    advance(1.1f);
    EXPECT_FLOAT_EQ(m->getScale(), 1);
    EXPECT_FLOAT_EQ(m->getPosition().x, -m->_originNew);
}

}  // namespace
