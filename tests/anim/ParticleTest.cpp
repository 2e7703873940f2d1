/*
 * Checks how a particle system reads its plist, emits, moves, draws and goes away. Many cases
 * write a small plist through the fixture, attach the system to the scene, run frames, and compare
 * counts, state or drawn quads with values worked out by hand. That arithmetic rests on frames of
 * 1/60 s and an emission rate of maxParticles / particleLifespan. Log lines gather until a test
 * clears them, so a test clears them before it counts those of another load.
 */
#include <algorithm>
#include <map>

#include "engine/particles/ParticleSystem.h"
#include "framework/P.h"
#include "tests/anim/AnimTestSupport.h"

using namespace eng;
using animtest::AnimTest;

namespace {

using Keys = std::map<std::string, double>;

// A plist with every variance at zero unless given, so runs are exact.
std::string plist(Keys keys, const std::string& texture = "") {
    // Two values are markers rather than amounts: a duration of -1 emits without end, and a
    // finishParticleSize of -1 keeps the start size for the whole life.
    Keys base = {{"duration", -1},        {"maxParticles", 60},     {"particleLifespan", 1},
                 {"speed", 0},            {"angle", 0},             {"gravityx", 0},
                 {"gravityy", 0},         {"startParticleSize", 10}, {"finishParticleSize", -1},
                 {"startColorRed", 1},    {"startColorGreen", 1},   {"startColorBlue", 1},
                 {"startColorAlpha", 1},  {"finishColorRed", 1},    {"finishColorGreen", 1},
                 {"finishColorBlue", 1},  {"finishColorAlpha", 1},  {"emitterType", 0}};
    // Given keys replace the defaults, and keys without a default, such as positionType or a
    // variance, are added. The map holds each key once, so the dict gets no duplicates.
    for (auto& [k, v] : keys) base[k] = v;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (auto& [k, v] : base) out += "  <key>" + k + "</key>\n  <real>" + std::to_string(v) + "</real>\n";
    if (!texture.empty()) out += "  <key>textureFileName</key>\n  <string>" + texture + "</string>\n";
    return out + "</dict>\n</plist>\n";
}

class ParticleTest : public AnimTest {
protected:
    // The file must be written before create reads it. The name is also the file name, so a second
    // call with the same name overwrites the first plist.
    std::shared_ptr<ParticleSystem> make(const std::string& name, const Keys& keys, Node* parent = nullptr) {
        write("particle/" + name + ".plist", plist(keys));
        auto p = ParticleSystem::create("particle/" + name + ".plist");
        (parent ? parent : scene.get())->addChild(p);
        return p;
    }
};

}  // namespace

TEST_F(ParticleTest, SamplePlistsLoadWithTheirPictureBesideThem) {
    auto snow = ParticleSystem::create("particle/snowoh.plist");
    EXPECT_EQ(snow->config().maxParticles, 150);
    EXPECT_FLOAT_EQ(snow->config().duration, -1);
    EXPECT_EQ(snow->config().texture, "particle/snow.png");
    ASSERT_TRUE(snow->getTexture());
    EXPECT_FALSE(snow->getTexture()->placeholder);
    EXPECT_EQ(snow->getTexture()->width, 16);

    auto burst = ParticleSystem::create("particle/snowdian.plist");
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    // Only a weak handle is kept here, so the test itself does not keep the burst alive once the
    // scene lets it go.
    Node::Weak w = burst;
    burst.reset();
    size_t most = 0;
    for (int i = 0; i < 120 && alive(w); ++i) {
        step();
        // The lock can fail in the very frame that removes the burst. The strong pointer ends with
        // this statement, so it does not carry over into the next check of the loop.
        if (auto b = std::static_pointer_cast<ParticleSystem>(w.lock())) most = std::max(most, b->getParticleCount());
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 30u);
    EXPECT_FALSE(alive(w));  // a burst of 0.3 s, lives up to 0.7 s: gone within 2 s
    EXPECT_TRUE(logs.empty());
}

TEST_F(ParticleTest, CountNeverExceedsMaxParticles) {
    // 10 a second for lives of 0.1 to 1.9 s: without the bound more than 10 would be alive.
    auto p = make("bounded", {{"maxParticles", 10}, {"particleLifespan", 1}, {"particleLifespanVariance", 0.9}});
    size_t most = 0;
    for (int i = 0; i < 600; ++i) {
        step();
        most = std::max(most, p->getParticleCount());
        ASSERT_LE(p->getParticleCount(), 10u);
    }
    // Reaching exactly 10 shows that the bound was really hit; the check in the loop would also
    // pass for a system that emits too little.
    EXPECT_EQ(most, 10u);
}

TEST_F(ParticleTest, DurationEndsEmissionAndAutoRemoveTakesItAway) {
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "stays");
        auto p = make(autoRemove ? "dur_a" : "dur_b", {{"duration", 0.5}, {"maxParticles", 100}, {"particleLifespan", 1}});
        p->setAutoRemoveOnFinish(autoRemove);
        // Time runs 0.4, 0.6, 0.62, 1.42, 1.62 s. Emission ends at 0.5, so the last particles die
        // at about 1.5, between the final two stops.
        advance(0.4f);
        EXPECT_TRUE(p->isActive());
        advance(0.2f);
        EXPECT_FALSE(p->isActive());
        size_t emitted = p->getParticleCount();
        EXPECT_NEAR(static_cast<double>(emitted), 50, 2);  // 100 a second for 0.5 s
        // At 0.62 s even the oldest particle is younger than its life of 1 s, so an unchanged
        // count means that nothing was emitted.
        step();
        EXPECT_EQ(p->getParticleCount(), emitted);
        advance(0.8f);
        EXPECT_GT(p->getParticleCount(), 0u);  // the last ones live on
        EXPECT_EQ(p->getParent(), scene.get());
        advance(0.2f);
        EXPECT_EQ(p->getParticleCount(), 0u);
        // One comparison serves both passes: the parent must be gone exactly when auto-remove was
        // asked for.
        EXPECT_EQ(p->getParent() == nullptr, autoRemove);
        EXPECT_EQ(p->isDestroyed(), autoRemove);
    }
}

TEST_F(ParticleTest, StopKeepsLiveParticlesAndResetStartsAfresh) {
    auto p = make("endless", {{"maxParticles", 60}, {"particleLifespan", 1}});
    advance(0.5f);
    size_t live = p->getParticleCount();
    EXPECT_NEAR(static_cast<double>(live), 30, 1);
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    // This brings the run to 1 s, when the oldest particles reach the end of their life while
    // those emitted just before the stop still have about half of theirs.
    step(30);
    EXPECT_LE(p->getParticleCount(), live);
    EXPECT_GT(p->getParticleCount(), 0u);
    advance(1.0f);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene.get());  // no auto-remove asked

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    advance(0.5f);
    EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 30, 1);
    p->resetSystem();  // clears what is alive
    EXPECT_EQ(p->getParticleCount(), 0u);
    step();
    // 60 a second is one particle per frame, so a single frame after the reset gives exactly one.
    EXPECT_EQ(p->getParticleCount(), 1u);
}

TEST_F(ParticleTest, ParticlesFlyFallAndFadeInTheirPositionSpace) {
    struct Case {
        const char* name;
        ParticlePositionType type;
        Vec2 expected;  // after the emitter and its parent have moved
    };
    // Emitted at the emitter (200, 300) in a parent at (100, 0); after 0.5 s the first particle
    // is (50, -12.917) from its start. Then the emitter moves (+50, 0) and the parent (0, +40).
    const float drop = -100.0f * (1.0f / 3600) * (30 * 31 / 2.0f);
    // Free particles ignore both later moves: 100 + 200 + 50 = 350. Relative ones follow the
    // parent's +40 in y, and grouped ones also the emitter's +50 in x. The drop sums 1 + 2 + ... +
    // 30 = 465, since each frame's gain in speed already counts in that frame's move.
    const Case cases[] = {
        {"free", ParticlePositionType::Free, {350, 300 + drop}},
        {"relative", ParticlePositionType::Relative, {350, 340 + drop}},
        {"grouped", ParticlePositionType::Grouped, {400, 340 + drop}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = Node::create();
        parent->setPosition(100, 0);
        scene->addChild(parent);
        auto p = make(c.name,
                      {{"speed", 100}, {"gravityy", -100}, {"startParticleSize", 10}, {"finishParticleSize", 30},
                       {"finishColorAlpha", 0}, {"positionType", static_cast<double>(c.type)}},
                      parent.get());
        EXPECT_EQ(p->getPositionType(), c.type);
        p->setPosition(200, 300);
        step(30);
        // No frame runs between these moves and the render, so the differences come from the
        // position type alone, not from further flight.
        p->setPosition(250, 300);
        parent->setPosition(100, 40);
        auto drawn = render();
        ASSERT_EQ(drawn.quads.size(), 30u);
        // One particle is emitted per frame and the oldest is drawn first. It has had 30 updates,
        // half its life.
        const auto& first = drawn.quads[0];
        EXPECT_EQ(first.texture, "");  // no picture named: plain squares
        EXPECT_NEAR(first.centre.x, c.expected.x, 1e-2);
        EXPECT_NEAR(first.centre.y, c.expected.y, 1e-2);
        EXPECT_NEAR(first.size.width, 20, 1e-3);  // half way from 10 to 30
        EXPECT_NEAR(first.color.a, 128, 1);  // half way from 255 to 0
        // Without this the next case would also draw these 30 quads and fail its count.
        parent->removeFromParent();
    }
}

TEST_F(ParticleTest, ColoursAndPictureSetInCode) {
    auto p = make("tinted", {{"maxParticles", 60}, {"particleLifespan", 1}, {"finishColorAlpha", 0}});
    p->setStartColor({1, 0.2f, 0.8f, 1});
    // The plist fades to alpha 0. If this call had no effect, the oldest particle would be down to
    // about 212 after 10 frames instead of 255.
    p->setEndColor({1, 0.2f, 0.8f, 1});
    p->setTexture("particle/snow.png");
    p->setScale(2);  // a free system's particles grow with the emitter
    step(10);
    auto drawn = render();
    ASSERT_FALSE(drawn.quads.empty());
    for (const auto& q : drawn.quads) {
        EXPECT_EQ(q.texture, "particle/snow.png");
        EXPECT_EQ(q.color, (Color4B{255, 51, 204, 255}));
        EXPECT_NEAR(q.size.width, 20, 1e-3);
    }
    // No frame runs before the render, so the opacity must reach particles that are already alive.
    p->setOpacity(0);
    for (const auto& q : render().quads) EXPECT_EQ(q.color.a, 0);
}

TEST_F(ParticleTest, MissingPlistIsOneLogLineAndEmitsNothing) {
    auto p = dv::P::newParticle("particle/nothing.plist", 10, 20);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(logsContaining("particle/nothing.plist"), 1u);
    p->to(scene, 5);
    EXPECT_EQ(p->getPosition(), (Vec2{10, 20}));
    EXPECT_EQ(p->getParent(), scene.get());
    advance(2);
    EXPECT_EQ(p->getParticleCount(), 0u);
    // Neither call may start emission on a system whose plist was not found.
    p->stopSystem();
    p->resetSystem();
    advance(1);
    EXPECT_TRUE(render().quads.empty());

    // The XML breaks off before its closing tags; such a load logs one line and leaves the config
    // at zero.
    write("particle/bad.plist", "<plist><dict><key>maxParticles</key>");
    logs.clear();
    auto bad = ParticleSystem::create("particle/bad.plist");
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(bad->config().maxParticles, 0);

    // 1e12 does not fit an int, so the count has to be bounded on load, with one log line. The
    // zero lifespan would make the rate a division by zero.
    write("particle/huge.plist", plist({{"maxParticles", 1e12}, {"particleLifespan", 0}}));
    logs.clear();
    auto huge = ParticleSystem::create("particle/huge.plist");
    scene->addChild(huge);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_LE(huge->config().maxParticles, 10000);
    advance(0.5f);
    EXPECT_EQ(huge->getParticleCount(), 0u);  // no lifespan: no emission rate
}

TEST_F(ParticleTest, NewParticleReadsThePlistAtItsPlace) {
    auto p = dv::P::newParticle("particle/snowoh.plist", 0, 768);
    p->to(scene, 1000);
    EXPECT_EQ(p->getLocalZOrder(), 1000);
    EXPECT_EQ(p->getPosition(), (Vec2{0, 768}));
    advance(1);
    EXPECT_GT(p->getParticleCount(), 0u);
    for (const auto& q : render().quads) EXPECT_EQ(q.texture, "particle/snow.png");
}

TEST_F(ParticleTest, StopAndRemoveEndsTheEmissionThenTakesTheParticleAway) {
    // `after` is the wait before emission stops, and `linger` the time from that stop until
    // removal.
    struct Case {
        float after, linger;
    };
    for (const Case c : {Case{0, 1}, Case{0.5f, 1}, Case{0.5f, 3}}) {
        SCOPED_TRACE(testing::Message() << "after " << c.after << " s, linger " << c.linger << " s");
        auto p = make("stopping", {{"maxParticles", 60}, {"particleLifespan", 1}});
        dv::P::stopAndRemove(p.get(), c.linger, c.after);
        // With no wait the system must be stopped by the call itself, before a frame runs.
        if (c.after > 0) {
            EXPECT_TRUE(p->isActive());
            advance(c.after - 0.05f);
            EXPECT_TRUE(p->isActive());
            advance(0.1f);
        }
        EXPECT_FALSE(p->isActive());
        // For 0.5 and 3 the stops are 0.45, 0.55, 3.45 and 3.65 s, around the due times 0.5 and
        // 3.5. By 3.45 the particles are long dead, so removal follows the linger time and not the
        // empty system.
        advance(c.linger - 0.1f);
        EXPECT_EQ(p->getParent(), scene.get());
        advance(0.2f);
        EXPECT_EQ(p->getParent(), nullptr);
        EXPECT_TRUE(p->isDestroyed());
    }
    dv::P::stopAndRemove(nullptr, 1);  // a particle already gone: nothing
}

TEST_F(ParticleTest, LifeSetAtRunTimeKeepsTheEmissionRate) {
    // 60 a second (60 over a life of 1 s). With a life of 0.25 s about 15 stay alive.
    auto p = make("shortlife", {{"maxParticles", 60}, {"particleLifespan", 1}});
    // A rate worked out anew from the new life would be 60 / 0.25 = 240 a second, and about 60
    // would stay alive instead of 15.
    p->setLife(0.25f);
    EXPECT_FLOAT_EQ(p->getLife(), 0.25f);
    for (int i = 0; i < 120; ++i) step();
    EXPECT_GE(p->getParticleCount(), 14u);
    EXPECT_LE(p->getParticleCount(), 16u);
}

TEST_F(ParticleTest, RemoveNowTakesTheSystemAndItsParticlesAwayAtOnceAndClearsTheHandle) {
    auto p = dv::P::newParticle("particle/snowoh.plist", 0, 768);
    p->to(scene, 5);
    advance(1);
    ASSERT_GT(p->getParticleCount(), 0u);
    std::weak_ptr<dv::Particle> handle = p;
    dv::P::removeNow(handle);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_TRUE(p->isDestroyed());
    // p still owns the system, so the handle can only read as expired because removeNow cleared
    // it. The same holds for q below.
    EXPECT_TRUE(handle.expired());
    EXPECT_TRUE(render().quads.empty()) << "no particle is left to draw";
    // A handle whose system has gone already is only cleared.
    auto q = dv::P::newParticle("particle/snowoh.plist", 0, 768);
    q->to(scene, 5);
    handle = q;
    q->removeFromParent(true);
    dv::P::removeNow(handle);
    EXPECT_TRUE(handle.expired());
    // This time the handle is already empty, which must be harmless as well.
    dv::P::removeNow(handle);
    advance(0.1f);
}
