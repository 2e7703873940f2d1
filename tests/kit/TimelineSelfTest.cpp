// The recorder stamps sounds, entries, banners and character clips with the director's time,
// and the table check passes a matching recording and fails, readably, on a wrong one.
#include <gtest/gtest.h>

#include "engine/armature/Armature.h"
#include "engine/audio/Mixer.h"
#include "framework/Native.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Timeline.h"

namespace {

class TimelineSelf : public kit::Fixture {};

TEST_F(TimelineSelf, StampsEachKindAndChecksTheTable) {
    host::game().enterScene("select");
    advance(0.5f);
    kit::Recorder rec;
    int frames = 0;
    rec.when("tenth frame", [&] { return ++frames % 10 == 0; });
    eng::Mixer::get().play("timeline_a");  // between steps: stamped at the next step
    advance(1.0f);
    eng::Mixer::get().play("timeline_b");
    dv::NV::addAd();
    auto pobo = eng::Armature::create("bone/sj_fpb", "fpb");
    pobo->play("fpb_hx");
    step();
    rec.mark("done");
    host::game().enterScene("snowman");
    advance(0.5f);

    EXPECT_NEAR(*rec.timeOf("sound timeline_a"), 0.5 + kit::kFrame, 1e-6);
    EXPECT_EQ(rec.count("clip fpb/fpb_hx"), 1);
    const kit::Script good = {
        {"sound timeline_a"},
        {"mark tenth frame", "sound timeline_a", 9 * kit::kFrame},
        {"mark tenth frame", "", 10 * kit::kFrame},
        {"sound timeline_x|timeline_b", "sound timeline_a", 1.0},
        {"clip fpb/fpb_hx", "", 0},
        {"banner addAd", "sound timeline_x|timeline_b", 0},
        {"mark done", "", 0},
        {"entry snowman", "", kit::kFrame},
    };
    EXPECT_TRUE(kit::follows(rec, good, {"entry"}));
    EXPECT_EQ(rec.count("mark tenth frame"), 9);  // 91 steps

    // A time off by two frames, an event that never came, an order turned round, an unlisted
    // entry under a strict kind: each fails, and the message names the row.
    struct Bad {
        kit::Script script;
        std::set<std::string> strict;
        std::string says;
    };
    const std::vector<Bad> bad = {
        {{{"sound timeline_a"}, {"sound timeline_b", "", 1.0 + 2 * kit::kFrame}}, {}, "WRONG TIME"},
        {{{"sound timeline_a"}, {"sound timeline_c", "", 1.0}}, {}, "MISSING"},
        {{{"sound timeline_b"}, {"sound timeline_a"}}, {}, "MISSING"},
        {{{"sound timeline_a"}, {"mark done"}}, {"sound"}, "timeline_b at"},
    };
    for (auto& b : bad) {
        auto r = kit::follows(rec, b.script, b.strict);
        EXPECT_FALSE(r);
        EXPECT_NE(std::string(r.message()).find(b.says), std::string::npos) << r.message();
    }
}

TEST_F(TimelineSelf, PlacedNamesEachObjectOutOfPlace) {
    auto a = eng::Node::create();
    a->setPosition(100, 200);
    a->setLocalZOrder(5);
    EXPECT_TRUE(kit::placed({{"a", a.get(), {100, 200}, 5}}));
    auto r = kit::placed({{"a", a.get(), {100, 201}}, {"a's z", a.get(), {100, 200}, 6}, {"gone", nullptr, {}}});
    EXPECT_FALSE(r);
    for (const char* what : {">> a:", ">> a's z", ">> gone"})
        EXPECT_NE(std::string(r.message()).find(what), std::string::npos) << r.message();
}

}  // namespace
