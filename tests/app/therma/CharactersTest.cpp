// The hot spring's characters: the idle picks while the bath items wait, the eating chains,
// the closing and the hand-back, and delayed calls that find a bather gone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/therma/node/Item.h"
#include "app/therma/node/UI.h"
#include "framework/Native.h"
#include "tests/app/therma/ThermaFixture.h"

namespace therma::test {
namespace {

using eng::Vec2;

class Characters : public ThermaFixture {
protected:
    [[nodiscard]] static double now() { return eng::Director::get().time(); }

    // Steps `seconds`, noting every clip a character starts (a change of its current clip)
    // and the effects started in the same frame.
    struct Pick {
        std::string clip;
        std::vector<std::string> sounds;
    };
    std::vector<Pick> watch(eng::Armature* who, float seconds) {
        std::vector<Pick> out;
        std::string last = who->currentClip();
        size_t heard = eng::Mixer::get().history().size();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            step();
            const auto& h = eng::Mixer::get().history();
            std::vector<std::string> fresh(h.begin() + static_cast<std::ptrdiff_t>(heard), h.end());
            heard = h.size();
            if (who->currentClip() != last) {
                last = who->currentClip();
                out.push_back({last, fresh});
            }
        }
        return out;
    }
    // Settles the scene at a stage where nobody plays a chain of her own (start stage 4).
    bool restingBathers() {
        if (!toQuick({.stage = 4})) return false;
        advance(5);
        return main()->stage() == Stage::Rest;
    }
};

TEST_F(Characters, TheHeroinesSixIdlePicksAlternateWithEffectsOnPicks1256) {
    ASSERT_TRUE(toBar());
    std::vector<Pick> all = watch(pobo(), 6 * 6 + 1);
    std::vector<Pick> picks;
    for (auto& p : all)
        if (p.clip == "fpb_wqdj1" || p.clip == "fpb_rcfk1") picks.push_back(p);
    ASSERT_EQ(picks.size(), 6u);
    const std::vector<std::string> effects{"sfx23730048", "sfx23730047", "", "", "sfx23730048", "sfx23730047"};
    for (size_t i = 0; i < picks.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(picks[i].clip, i % 2 == 0 ? "fpb_wqdj1" : "fpb_rcfk1");
        const bool hasWqdj = std::count(picks[i].sounds.begin(), picks[i].sounds.end(), "sfx23730048") > 0;
        const bool hasRcfk = std::count(picks[i].sounds.begin(), picks[i].sounds.end(), "sfx23730047") > 0;
        EXPECT_EQ(hasWqdj, effects[i] == "sfx23730048");
        EXPECT_EQ(hasRcfk, effects[i] == "sfx23730047");
    }
    // Each pick hides the head cover and ends in the bathing poses.
    EXPECT_FALSE(pobo()->getBone("fpb1_mao").isShown());
    std::set<std::string> after;
    for (auto& p : all) after.insert(p.clip);
    EXPECT_TRUE(after.count("fpb_wqhx"));
    EXPECT_TRUE(after.count("fpb_rcfk2"));
}

TEST_F(Characters, TheMothersFourPicksAfterARefillAllDifferAndOnlyLpbdj3HasItsEffect) {
    ASSERT_TRUE(toBar());
    const std::set<std::string> kinds{"npb_zmdj1", "npb_lpbdj1", "npb_lpbdj2", "npb_lpbdj3"};
    std::vector<Pick> picks;
    for (auto& p : watch(mom(), 6 * 8 + 1))
        if (kinds.count(p.clip)) picks.push_back(p);
    ASSERT_EQ(picks.size(), 8u);
    for (size_t round = 0; round < 2; ++round) {
        std::set<std::string> seen;
        for (size_t i = 0; i < 4; ++i) seen.insert(picks[round * 4 + i].clip);
        EXPECT_EQ(seen.size(), 4u) << "round " << round + 1;
    }
    for (auto& p : picks) {
        const bool cue = std::count(p.sounds.begin(), p.sounds.end(), "sfx23730049") > 0;
        EXPECT_EQ(cue, p.clip == "npb_lpbdj3") << p.clip;
    }
    EXPECT_EQ(mom()->currentClip(), "npb_zhx");
}

TEST_F(Characters, ADropStopsTheIdleCyclesButTheClipPlaysOnAndChains) {
    ASSERT_TRUE(toBar());
    // The heroine's second pick, "fpb_rcfk1" with its effect, 9 s after the bar came.
    ASSERT_TRUE(advanceUntil([] { return pobo()->currentClip() == "fpb_rcfk1"; }, 10));
    const dv::SoundHandle effect = pobo()->_standbyeffect;
    ASSERT_TRUE(eng::Mixer::get().isPlaying(effect));
    Item* milk = thermaplay::Road::barItem(3);
    drag(center(milk), {480 + X(), 200}, 4);
    EXPECT_FALSE(pobo()->_standbyAction);
    EXPECT_FALSE(mom()->_standbyAction);
    EXPECT_FALSE(eng::Mixer::get().isPlaying(effect));
    EXPECT_EQ(pobo()->currentClip(), "fpb_rcfk1");
    ASSERT_TRUE(advanceUntil([] { return pobo()->currentClip() == "fpb_rcfk2"; }, 2));
    auto later = watch(pobo(), 14);
    for (auto& p : later) EXPECT_NE(p.clip, "fpb_wqdj1");
}

TEST_F(Characters, EatingTwoCallsAtOnceStartEachChainOnceThreeBitesAndTwoBites) {
    ASSERT_TRUE(restingBathers());
    Pobo* her = pobo();
    Mom* mother = mom();
    std::vector<std::string> hers, mothers;
    std::string lastHer, lastMom;
    double jl1Ended = -1, finished = -1;
    her->play_openMouth();
    mother->play_openMouth();
    her->play_openMouth();
    mother->play_openMouth();
    for (int f = 0; f < 60 * 20 && finished < 0; ++f) {
        if (her->currentClip() != lastHer) hers.push_back(lastHer = her->currentClip());
        if (mother->currentClip() != lastMom) {
            if (lastMom == "npb_jl1") jl1Ended = now();
            mothers.push_back(lastMom = mother->currentClip());
        }
        if (main()->stage() == Stage::Closing) finished = now();
        else step();
    }
    const std::vector<std::string> heroine{"fpb_wqzz1", "fpb_wqzz2", "fpb_wqzz3", "fpb_wqzz2", "fpb_wqzz3", "fpb_wqzz2",
                                           "fpb_wqzz3", "fpb_wqzz4", "fpb_wqzz5"};
    ASSERT_GE(hers.size(), heroine.size());
    EXPECT_EQ(std::vector<std::string>(hers.begin(), hers.begin() + static_cast<std::ptrdiff_t>(heroine.size())), heroine);
    const std::vector<std::string> mother_{"npb_zz", "npb_yz", "npb_jj1", "npb_yz", "npb_jj1", "npb_jj2",
                                           "npb_ty", "npb_jl1", "npb_zhx"};
    ASSERT_GE(mothers.size(), mother_.size());
    EXPECT_EQ(std::vector<std::string>(mothers.begin(), mothers.begin() + static_cast<std::ptrdiff_t>(mother_.size())),
              mother_);
    // The closing waits for the mother alone: 1 s after her cheer.
    ASSERT_GT(jl1Ended, 0);
    ASSERT_GT(finished, 0);
    EXPECT_NEAR(finished - jl1Ended, 1, 1.5 / 60);
    EXPECT_EQ(played("sfx23730034"), 3);
    EXPECT_EQ(played("sfx23730035"), 2);
}

TEST_F(Characters, TheClosingParticleFollowsTheColourIdAndTheHandBackComesOnceAfterTheReset) {
    const char* files[] = {"particle/therma/hua.plist", "particle/therma/yao.plist", "particle/therma/milk.plist"};
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        eng::Director::reset();
        host::game().clearEntries();
        dv::hotUpdate::clearCount();
        ASSERT_TRUE(restingBathers());
        host::game().clearEntries();
        main()->_colorId = id;
        main()->eatFinish();
        EXPECT_EQ(pobo()->currentClip(), "fpb_wqjl");
        EXPECT_EQ(mom()->currentClip(), "npb_jl2");
        advance(1.5f + 1.0f / 60);
        Tinted* mask = pobo()->mask();
        std::vector<std::string> bursts;
        for (auto& c : mask->getChildren())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(c.get())) bursts.push_back(p->getFile());
        EXPECT_TRUE(std::count(bursts.begin(), bursts.end(), files[id - 1]) == 1);
        // The answer, then the hand-back: once, after the hot-update reset.
        ASSERT_TRUE(advanceUntil([] { return host::game().lastEntry() != nullptr; }, 15));
        EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
        const host::SceneEntryRecord* back = host::game().lastEntry();
        EXPECT_EQ(back->name, "select");
        EXPECT_EQ(back->params, (dv::Params{.id = 12}));
        EXPECT_EQ(back->transition, "fade");
        EXPECT_EQ(back->seconds, 0.5f);
        EXPECT_EQ(back->colour, (eng::Color3B{255, 255, 255}));
        main()->enterNext();
        advance(1);
        EXPECT_EQ(host::game().entries().size(), 1u);
        EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
        EXPECT_EQ(played("v237193"), 1);
    }
}

TEST_F(Characters, TheClosingVoicesWithoutLengthsUseTheirFallbacks) {
    withoutLengths({"v237192", "v237193"});
    ASSERT_TRUE(restingBathers());
    host::game().clearEntries();
    main()->eatFinish();
    const double cheered = now();
    // The mother answers 2 s (v237192) + 0.5 s after the cheer...
    ASSERT_TRUE(advanceUntil([] { return played("v237193") == 1; }, 5));
    EXPECT_NEAR(now() - cheered, 2.5, 2.5 / 60);
    const double answered = now();
    // ...and hands back 4 s (v237193) + 1 s after her answer.
    ASSERT_TRUE(advanceUntil([] { return host::game().lastEntry() != nullptr; }, 8));
    EXPECT_NEAR(now() - answered, 5, 2.5 / 60);
}

// The egg popup removes both bathers; calls the layer had already planned for them then find
// nobody and do nothing.
TEST_F(Characters, DelayedCallsSkipABatherThatIsGone) {
    ASSERT_TRUE(restingBathers());
    main()->towelFinish();  // the mother's stand-by 0.5 s later, the hunger talk 2 s later
    mom()->remove();
    advance(3);  // the hunger turn 2.2 s after that
    EXPECT_EQ(main()->stage(), Stage::Hunger);
    pobo()->encourage();  // the mother's answer 2.5 s later
    advance(0.2f);
    pobo()->getParent()->removeChild(pobo(), true);
    advance(4);
    EXPECT_EQ(played("v237193"), 0);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace therma::test
