// The pumpkin dish's script, checked on the roads the playthroughs take (PumpkinRoad.h and
// PumpkinBakeRoad.h): the sounds, clips, banner calls and entries of its four scenes with
// their times from what starts them, to one frame, and the places and z orders of the
// pumpkin, the spoon, the plates, the pot, the bowl, the mould, the bottles, the slices and the
// heroine at each stage. Each track is one strand of the script; its first row is its anchor.
// Voices have the lengths the flow falls back to, so the times do not hang on res/.
#include <gtest/gtest.h>

#include <array>

#include "app/common/layer/PhysicsLayer.h"
#include "app/pumpkincook/node/Bar.h"
#include "app/pumpkincook/node/Pot.h"
#include "app/pumpkinhandle/node/Kitchen.h"
#include "framework/Screen.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/play/PumpkinBakeRoad.h"
#include "tests/play/PumpkinRoad.h"
#include "tests/kit/Timeline.h"
#include "tests/play/TimelineStages.h"

namespace {

using kit::Script;

float X() { return host::settings().X_OFFSET; }
float Y() { return host::settings().Y_OFFSET; }
// A place and a z order.
struct At {
    float x, y;
    int z;
};

// The main layer of the scene that runs, or comes in during a fade, when it is `name`.
template <class T>
T* active(const std::string& name) {
    auto* scene = dv::D::getRunningDvScene();
    return scene && scene->getName() == name ? scene->getMainLayer<T>() : nullptr;
}
pumpkinhandle::Main* opener() { return active<pumpkinhandle::Main>("pumpkinhandle"); }
pumpkincook::Main* cooker() { return active<pumpkincook::Main>("pumpkincook"); }
pumpkinmake::Main* kitchen() { return active<pumpkinmake::Main>("pumpkinmake"); }
pumpkinoven::Main* oven() { return active<pumpkinoven::Main>("pumpkinoven"); }
template <class T>
T* nodeOf(const std::weak_ptr<T>& w) {
    return roadkit::RoadBase::live(w);
}
// A touch that picks something up (its sound at once) and lets it go.
void pick(Script& s, const std::string& sound) { s.insert(s.end(), {{"mark touch"}, {sound, "mark touch", 0}}); }
void pickAndDrop(Script& s, const std::string& sound) {
    pick(s, sound);
    s.push_back({"mark release"});
}

// ---- "pumpkinhandle" ------------------------------------------------------------------------------
Script openingScript() {
    Script s = {
        {"mark startPlay"},
        {"sound sfx23723001", "mark startPlay", 0.1},  // then the 0.2 s jump onto the board
        {"mark slash"},
        {"sound sfx23723002", "mark slash", 0.2},      // the lid waits 0.2 s
        {"sound sfx23722011", "mark slash", 0.9},      // rises 0.1 s, waits 0.3 s, slides 0.3 s: the spoon
        {"sound v237160", "sound sfx23722011", 0.5},         // after its 0.5 s move
    };
    pick(s, "sound sfx23723003");                      // the spoon taken; its tip reaches the pumpkin
    s.insert(s.end(), {
        {"mark dig"},
        {"sound sfx23723004", "mark dig", 0.3},        // 0.3 s to the first scoop point
        {"sound sfx23722012", "sound sfx23723004", 1.92},    // three scoops of 0.44 s, the 0.3 s turn, 0.3 s
        {"sound sfx23723005", "sound sfx23722012", 0.3},     // the spoon leaves in 0.3 s: the smoke
        {"sound v237227", "sound sfx23723005", 0},
        {"sound sfx23723006"}, {"sound sfx23723006"}, {"sound sfx23723006"}, {"sound sfx23723006"}, {"sound sfx23723006"},
        {"mark cutOver"},
        {"sound sfx23723008", "mark cutOver", 0.5},    // the plate waits 0.5 s
    });
    pickAndDrop(s, "sound sfx23723009");               // the pile
    s.insert(s.end(), {{"sound sfx23723010", "mark release", 0.4},             // its 0.4 s jump to the plate
                       {"entry pumpkincook", "mark release", 1.7}});     // the plate waits 1 s, leaves in 0.3 s
    return s;
}
// The smoke's voices, while the cutting starts.
const Script kSmokeVoices = {{"sound v237227"}, {"sound v237161", "sound v237227", 2.0}};

// ---- "pumpkincook" ---------------------------------------------------------------------------------
Script cookScript(bool relight) {
    Script s = {{"mark cook"}, {"sound sfx23723008", "mark cook", 0}};
    pickAndDrop(s, "sound sfx23723012");               // the plate
    s.insert(s.end(), {{"sound sfx23723013", "mark release", 0.3},   // its jump into the pot
                       {"sound sfx23723014", "mark release", 1.3}});  // 0.5 s, then the lid's 0.5 s slide
    s.insert(s.end(), {{"mark touch"}, {"mark release"}, {"sound sfx23723016", "mark release", 0}, {"sound sfx23723017", "mark release", 0},
                       {"sound sfx23723018", "mark release", 2.0}});  // tick 4: the lid's sound, once a scene
    if (relight) {
        // Out after about 2.5 s (before tick 6), lit again: a fresh run from tick 1.
        s.insert(s.end(), {{"mark touch"}, {"mark release"}, {"sound sfx23723020", "mark release", 0},
                           {"mark touch"}, {"mark release"}, {"sound sfx23723016", "mark release", 0}, {"sound sfx23723017", "mark release", 0}});
    }
    // Tick 6, the steam; after a relight the bar passes 73 per cent before the fresh run's tick 6.
    if (!relight) s.push_back({"sound sfx23723019", "mark release", 3.0});
    s.insert(s.end(), {
        {"sound sfx23723020"},                         // a press above 73 per cent finishes
        {"sound sfx23723021", "sound sfx23723020", 0},
        {"sound sfx23723022", "sound sfx23723021", 1.3},     // the lid's 0.8 s exit, 0.5 s wait
        {"entry pumpkinmake", "sound sfx23723022", 2.3},  // the 0.3 s jump, 2 s
    });
    return s;
}

// ---- "pumpkinmake" ---------------------------------------------------------------------------------
Script makeScript(bool heldPour) {
    Script s = {
        {"mark make"},
        {"sound sfx23723023", "mark make", 0},
        {"sound v237162", "mark make", 1.9},           // 0.5 s slide, 0.2 s tilt; 0.9 s and 0.3 s after it
        {"sound sfx23721020", "mark make", 1.9},
    };
    pickAndDrop(s, "sound sfx23723024");               // the milk
    s.insert(s.end(), {{"sound v237165", "mark release", 0.3}, {"sound sfx23723026", "mark release", 0.3 + 8.0 * 2 / 26}});
    pickAndDrop(s, "sound sfx23723027");               // the flour
    s.insert(s.end(), {{"sound v237164", "mark release", 0.3}, {"sound sfx23723029", "mark release", 0.7}});
    pickAndDrop(s, "sound sfx23723030");               // the sugar, scooped
    s.insert(s.end(), {{"sound v237163", "mark release", 0}, {"sound sfx23723031", "mark release", 0.3},
                       {"sound sfx23721028", "mark release", 2.2},   // 0.3 s, 1.4 s of frames; 0.5 s: the plate out
                       {"sound sfx23723032", "sound sfx23721028", 1.0},  // the egg, 1.5 s after plateOut
                       {"mark egg"},
                       {"sound sfx23723033", "mark egg", 0.4},     // the jump to the bowl's edge
                       {"sound v237166", "sound sfx23723033", 0},
                       {"sound sfx23723034", "sound sfx23723033", 0.9},  // the 0.5 s rise, the 0.4 s jump
                       {"sound v237167", "sound sfx23723034", 0.9},      // the yolk 0.2 + 0.4 s, the egg out 0.3 s
                       {"sound sfx23722011", "sound sfx23723034", 0.9}});
    pick(s, "sound sfx23723035");                      // the whisk held
    s.insert(s.end(), {{"mark whisked"},
                       {"sound sfx23723036", "mark whisked", 0.3},
                       {"sound sfx23722012", "mark whisked", 0.8},  // 0.5 s, the 0.3 s rise
                       {"sound sfx23721020", "mark whisked", 1.6},  // the 0.5 s slide, the bowl's 0.3 s
                       {"sound v237182", "mark whisked", 1.6}});
    for (int k = 0; k < 4; ++k) {
        pickAndDrop(s, "sound sfx23723049");           // a crust into its cup
        s.insert(s.end(), {{"sound sfx23723050", "mark release", 0.2}, {"sound 23706001", "mark release", 0.2}});
    }
    for (int k = 1; k <= 4; ++k) {
        if (heldPour ? k == 1 : true)
            s.insert(s.end(), {{"mark touch"}, {"sound sfx23723037", "mark touch", 0}, {"banner removeAd", "mark touch", 0}});
        const std::string pour = "sound sfx23723038";
        if (heldPour && k > 1)
            s.push_back({pour, "sound sfx23720018", 0.24 + 0.3 + 0.6});  // the finger stays: the next pour
        else
            s.push_back({pour});
        s.push_back({"sound sfx23720018", pour, 0.24 + 0.9});  // the stream starts, the cup fills
    }
    s.insert(s.end(), {
        {"sound sfx23722012", "sound sfx23720018", 0.74},  // the stream ends, the bowl turns back; 0.2 s
        {"banner addAd", "sound sfx23720018", 1.04},     // the bowl's 0.3 s exit
        {"sound sfx23721028", "sound sfx23720018", 1.04},
        {"sound v237168", "sound sfx23720018", 1.54},      // the mould's 0.5 s move: the panel
        {"sound sfx23720007", "sound sfx23720018", 1.54},
        {"mark touch"}, {"sound sfx23723039", "mark touch", 0},  // a bottle
        {"sound sfx23723041|sfx23723042|sfx23723040"},
        {"mark out"},
        {"sound sfx23720008", "mark out", 0.3},
        {"sound sfx23723043", "mark out", 1.3},  // the mould's 0.5 s move to the middle
        {"entry pumpkinoven", "mark out", 2.3},
    });
    return s;
}

// ---- "pumpkinoven" ---------------------------------------------------------------------------------
Script ovenScript() {
    Script s = {
        {"mark oven"},
        {"sound sfx23723047", "mark oven", 0.5},
        {"sound sfx23723044", "mark oven", 1.6},       // the door's 0.3 s, then lamps at 0.8, 1.6, 2.4 s
        {"sound sfx23723044", "mark oven", 2.4},
        {"sound sfx23723044", "mark oven", 3.2},
        {"sound sfx23723045", "mark oven", 3.8},       // 3 s after the door opened
        {"sound sfx23723048", "mark oven", 4.3},
        {"sound bgm23708", "mark oven", 5.6},          // the door's 0.3 s back, 1 s: the room
        {"sound sfx23730008", "mark oven", 6.1},
        {"clip fpb/fpb_ngpjx", "mark oven", 6.1},
        {"sound sfx23727024", "mark oven", 7.3},
        {"sound sfx23730009", "mark oven", 8.9},
        {"clip fpb/fpb_zz1"},                        // her reaction ends: the zoom, the open mouth
        {"banner removeAd", "clip fpb/fpb_zz1", 0},
        {"sound sfx23730040", "clip fpb/fpb_zz1", 0},
    };
    // The road takes the next slice while the mouth is still open, so the slices go in pairs; a
    // slice that comes while "fpb_zz3" plays restarts it.
    for (int pair = 0; pair < 2; ++pair) {
        pick(s, "sound sfx23723049");
        pick(s, "sound sfx23723049");
        s.insert(s.end(), {{"sound sfx23730041"}, {"clip fpb/fpb_zz3", "sound sfx23730041", 0},
                           {"sound sfx23730041"}, {"clip fpb/fpb_zz3", "sound sfx23730041", 0}});
        if (pair == 0) s.insert(s.end(), {{"clip fpb/fpb_zz1"}, {"sound sfx23730039", "clip fpb/fpb_zz1", 0}});
    }
    s.insert(s.end(), {
        {"clip fpb/fpb_zz4"},
        {"sound sfx23727024", "clip fpb/fpb_zz4", 0},
        {"sound sfx23730043", "clip fpb/fpb_zz4", 0},
        {"clip fpb/fpb_npai2_1"},                    // its end: the zoom back, her closing line
        {"sound bgm23710", "clip fpb/fpb_npai2_1", 0},
        {"sound v237169", "clip fpb/fpb_npai2_1", 0},
        {"sound sfx23723053", "sound v237169", 0.3},
        {"banner addAd", "sound v237169", 0.5},
        {"sound sfx23723053", "sound v237169", 0.5},
        {"sound sfx23723053", "sound v237169", 0.7},
        {"clip fpb/fpb_npai2_3", "sound v237169", 3.0},
        {"clip fpb/fpb_ngphx"},
        {"entry select", "clip fpb/fpb_ngphx", 1.0},
    });
    return s;
}

class PumpkinTimeline : public kit::Fixture {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        common::CUTCOUNT = 1;
    }
    stages::Lengths voices_{{"v237227", 2}, {"v237165", 1}, {"v237164", 1}, {"v237163", 1}, {"v237169", 3}};

    static void marks(kit::Recorder& rec) {
        using pumpkinhandle::Stage;
        rec.when("startPlay", [] {
            auto* m = opener();
            return m && m->stage() == Stage::Waiting && nodeOf(m->_pumpkin) && nodeOf(m->_pumpkin)->numberOfRunningActions() > 0;
        });
        rec.when("slash", [] { return opener() && opener()->stage() == Stage::LidOff; });
        rec.when("dig", [] { return opener() && opener()->stage() == Stage::Scooping; });
        rec.when("cutOver", [] { return opener() && opener()->stage() == Stage::Gathering; });
        rec.when("cook", [] { return cooker() != nullptr; });
        rec.when("make", [] { return kitchen() != nullptr; });
        rec.when("egg", [] { auto* e = kitchen() ? kitchen()->whisk().egg() : nullptr; return e && e->_hasdetect; });
        rec.when("whisked", [] { auto* a = kitchen() ? kitchen()->whisk().agitator() : nullptr; return a && a->_finish; });
        rec.when("out", [] { return kitchen() && kitchen()->sprinkles().icingOut(); });
        rec.when("oven", [] { return oven() != nullptr; });
    }
    // What the child acts on, where the script puts it, when the stage is reached.
    static void places(kit::Recorder& rec) {
        using stages::expectPlace;
        stages::at(rec, "slashing", [] { return opener() && opener()->stage() == pumpkinhandle::Stage::Slashing; }, [] {
            auto* m = opener();
            // It lands and squashes about its bottom centre: its middle stands on the board's point.
            auto* pumpkin = nodeOf(m->_pumpkin);
            const eng::Vec2 a = pumpkin->getAnchorPoint();
            EXPECT_NEAR(pumpkin->getPosition().x, dv::V::w_2(), 0.5f);
            EXPECT_NEAR(pumpkin->getPosition().y + (0.5f - a.y) * pumpkin->ch() * pumpkin->getScaleY(), 200, 0.5f);
            expectPlace(nodeOf(m->_plank), {dv::V::w_2() - 10, 183.4f}, std::nullopt, "the board");
            auto zone = m->_linemask.lock();
            expectPlace(zone.get(), {480 + X(), 170}, 100, "the swipe zone");
            EXPECT_EQ(zone->getContentSize(), (eng::Size{360, 80}));
        });
        stages::at(rec, "spoon free", [] { auto* s = opener() ? nodeOf(opener()->_spoon) : nullptr; return s && !s->_isLock; }, [] {
            auto* spoon = nodeOf(opener()->_spoon);
            expectPlace(spoon, {817.7f + X(), 290}, 10, "the spoon");
            EXPECT_FLOAT_EQ(spoon->getRotation(), -30);
            EXPECT_EQ(spoon->getAnchorPoint(), (eng::Vec2{0.8f, 0.5f}));
        });
        stages::at(rec, "cutting", [] { return opener() && opener()->_cutFruit.lock(); }, [] {
            expectPlace(opener()->_cutFruit.lock().get(), {466.5f + X(), 200}, 1, "the sliceable pumpkin");
        });
        stages::at(rec, "pile", [] { return opener() && opener()->stage() == pumpkinhandle::Stage::Pile; }, [] {
            auto* pile = roadkit::RoadBase::findOf<pumpkinhandle::Pile>();
            expectPlace(pile, {dv::V::w_2(), 220}, 50, "the pile");
            EXPECT_EQ(pile->getContentSize(), (eng::Size{380, 300}));
        });
        stages::at(rec, "plate free", [] { return cooker() && cooker()->stage() == pumpkincook::Stage::PlateFree; }, [] {
            auto* m = cooker();
            expectPlace(nodeOf(m->_plate), {800 + X(), 332}, 2, "the plate of raw pieces");
            expectPlace(nodeOf(m->_pot), {418.4f + X(), 232}, 1, "the pot");
            expectPlace(nodeOf(m->_stove), {dv::V::w_2(), 180}, 0, "the stove");
            auto zone = m->_mask.lock();
            expectPlace(zone.get(), {416 + X(), 330}, 12, "the pot's drop zone");
            EXPECT_EQ(zone->getContentSize(), (eng::Size{400, 350}));
            expectPieces(nodeOf(m->_plate)->_foodTab, "raw");
        });
        stages::at(rec, "lid on", [] { return cooker() && cooker()->stage() == pumpkincook::Stage::Ready; }, [] {
            auto* m = cooker();
            auto* pot = nodeOf(m->_pot);
            EXPECT_EQ(nodeOf(m->_plate)->getParent(), pot);
            expectPlace(nodeOf(m->_plate), {220, 160}, 2, "the plate in the pot");
            expectPlace(nodeOf(pot->_lid), {pot->cw() / 2, 199}, 6, "the lid");
        });
        stages::at(rec, "tick 4", [&rec] { return cooker() && rec.count("sound sfx23723018") > 0; }, [] {
            auto* m = cooker();
            expectPlace(nodeOf(m->_progressBar), {120 + X(), 250}, std::nullopt, "the heat bar");
            auto* fire = nodeOf(nodeOf(m->_stove)->_fire);
            expectPlace(fire, {412.3f + X(), 70}, 5, "the flame");
            EXPECT_FLOAT_EQ(fire->getScaleX(), 1);
        });
        stages::at(rec, "centre show", [] { auto* e = host::game().lastEntry(); return cooker() && e && e->name == "pumpkinmake"; }, [] {
            auto* plate = nodeOf(cooker()->_plate);
            EXPECT_EQ(plate->getParent(), cooker());
            EXPECT_EQ(plate->getLocalZOrder(), 13);
            EXPECT_NEAR(plate->getScaleX(), 1.3f, 1e-3);
            const eng::Vec2 at = plate->worldpoint();
            EXPECT_NEAR(at.x, dv::V::w_2(), 0.5f);
            EXPECT_NEAR(at.y, dv::V::h_2(), 0.5f);
            auto mask = cooker()->_mask.lock();
            EXPECT_EQ(mask->getLocalZOrder(), 12);
            EXPECT_EQ(mask->getOpacity(), 150);
        });
        stages::at(rec, "ingredients", [] {
            auto* m = kitchen();
            return m && m->stage() == pumpkinmake::Stage::Ingredients && m->ingredients().plate()->numberOfRunningActions() == 0;
        }, [] {
            auto* m = kitchen();
            expectPlace(m->ingredients().plate(), {699.6f + X(), 157.6f}, std::nullopt, "the ingredient plate");
            expectPlace(m->bowl(), {291.7f + X(), 170.2f}, std::nullopt, "the bowl at home");
            const std::array<std::pair<const char*, At>, 3> homes{
                {{"milk", {266.9f, 208.9f, 2}}, {"flour", {119.1f, 246.3f, 1}}, {"sugar", {177.4f, 106.1f, 3}}}};
            for (auto& [name, h] : homes) expectPlace(bakeroad::BakeRoad::ingredient(name), {h.x, h.y}, h.z, name);
            const std::array<At, 5> pieces{{{130.1f, 161.9f, 1}, {198.7f, 158.2f, 2}, {104.4f, 131.7f, 12},
                                            {165.0f, 114.5f, 11}, {228.2f, 124.6f, 13}}};
            const float turns[] = {-15, -5, 0, 0, 0};
            auto* bowl = m->bowl();
            for (size_t i = 0; i < 5; ++i) {
                expectPlace(bowl->_blocks[i].node.get(), {pieces[i].x, pieces[i].y}, pieces[i].z,
                            "bowl piece " + std::to_string(i + 1));
                EXPECT_FLOAT_EQ(bowl->_blocks[i].node->getRotation(), turns[i]) << i + 1;
            }
        });
        // The egg slides in for 0.5 s from its sound.
        stages::at(rec, "egg home", [&rec] {
            auto t = rec.timeOf("sound sfx23723032");
            return kitchen() && t && eng::Director::get().time() >= *t + 0.5 - 1e-6;
        }, [] {
            expectPlace(kitchen()->whisk().egg(), {780 + X(), 200}, 10, "the egg");
        });
        // The egg jumps 0.4 s to 40 points under the breaking point over the bowl's rim, and
        // rises from there straight up (the rise starts within that frame: only x is fixed).
        stages::at(rec, "egg at the rim", [&rec] {
            auto t = rec.timeOf("mark egg");
            return kitchen() && t && eng::Director::get().time() >= *t + 0.4 - 1e-6;
        }, [] {
            auto* egg = kitchen()->whisk().egg();
            const eng::Vec2 at = egg->getParent()->convertToWorldSpace(egg->getPosition());
            EXPECT_NEAR(at.x, 632 + X(), 0.5f);
            EXPECT_GE(at.y, 239 - 40 - 0.5f);
            EXPECT_LE(at.y, 239 + 0.5f);
        });
        // However far the finger goes, the whisk stays in the 180 x 50 band over the bowl.
        stages::at(rec, "whisk in the band", [] { auto* a = kitchen() ? kitchen()->whisk().agitator() : nullptr; return a && a->_finish; }, [] {
            auto* a = kitchen()->whisk().agitator();
            const eng::Vec2 at = a->getParent()->convertToWorldSpace(a->getPosition());
            EXPECT_GE(at.x, 420 + X() - 0.5f);
            EXPECT_LE(at.x, 600 + X() + 0.5f);
            EXPECT_GE(at.y, 260 - 0.5f);
            EXPECT_LE(at.y, 310 + 0.5f);
        });
        stages::at(rec, "whisk in", [] { auto* a = kitchen() ? kitchen()->whisk().agitator() : nullptr; return a && !a->_isLock; }, [] {
            auto* m = kitchen();
            expectPlace(m->whisk().agitator(), {200, 250}, 6, "the whisk in the bowl");
            EXPECT_EQ(m->whisk().agitator()->getParent(), m->bowl());
            EXPECT_NEAR(m->bowl()->getPosition().x, dv::V::w_2(), 0.5f) << "the bowl in the middle";
        });
        stages::at(rec, "crusts", [] { return bakeroad::BakeRoad::freeSkin() != nullptr; }, [] {
            auto* m = kitchen();
            expectPlace(m->filling().mould(), {250 + X(), 170}, std::nullopt, "the mould");
            expectPlace(m->filling().skinplate(), {700 + X(), 160}, std::nullopt, "the crust plate");
            const std::array<eng::Vec2, 4> cups{{{95.1f, 228.3f}, {225.3f, 224.6f}, {96.6f, 118.6f}, {228.5f, 118.6f}}};
            const std::array<eng::Vec2, 4> outlines{{{95.1f, 228.3f}, {225.3f, 224.6f}, {96.6f, 118.6f}, {228.5f, 121.6f}}};
            auto* mould = m->filling().mould();
            for (int id = 1; id <= 4; ++id) {
                expectPlace(mould->cup(id), cups[id - 1], 5, "cup " + std::to_string(id));
                expectPlace(mould->cup(id)->_guideline.get(), outlines[id - 1], 20, "outline " + std::to_string(id));
            }
            // The crusts on the table keep their z of the plate: order 1 to 4 is crust 3, 2, 4, 1.
            const int zOf[] = {4, 2, 1, 3};
            for (auto& w : m->filling().skins()) {
                auto* skin = nodeOf(w);
                EXPECT_EQ(skin->getLocalZOrder(), zOf[skin->_id - 1]) << "crust " << skin->_id;
            }
        });
        stages::at(rec, "pour", [] { auto* b = bakeroad::BakeRoad::bowl(); return kitchen() && kitchen()->stage() == pumpkinmake::Stage::Pour && b && !b->_bowlLock; }, [] {
            expectPlace(bakeroad::BakeRoad::bowl(), {700 + X(), 170.2f}, std::nullopt, "the bowl by the mould");
        });
        stages::at(rec, "sprinkles", [] { auto* ui = bakeroad::BakeRoad::panel(); return ui && ui->numberOfRunningActions() == 0; }, [] {
            auto* m = kitchen();
            expectPlace(m->filling().mould(), {dv::V::w_2() - 100, 170}, std::nullopt, "the mould at the sprinkling place");
            expectPlace(bakeroad::BakeRoad::panel(), {864 + X(), 240 + Y()}, std::nullopt, "the panel");
        });
        stages::at(rec, "bottles", [] { auto* ui = bakeroad::BakeRoad::panel(); return ui && ui->_items->size() == 3; }, [] {
            auto* ui = bakeroad::BakeRoad::panel();
            for (size_t i = 0; i < 3; ++i)
                expectPlace(nodeOf(ui->_items->at(i)), {ui->cw() / 2, 80.0f + 120 * static_cast<float>(i)}, std::nullopt,
                            "bottle " + std::to_string(i + 1));
        });
        stages::at(rec, "finale", [] { auto* e = host::game().lastEntry(); return kitchen() && e && e->name == "pumpkinoven"; }, [] {
            expectPlace(kitchen()->filling().mould(), {dv::V::w_2(), 170}, std::nullopt, "the pie in the middle");
        });
        stages::at(rec, "feeding", [] { return oven() && !oven()->_cookiesLock; }, [] {
            auto* m = oven();
            EXPECT_NEAR(m->_emptyNode->getScaleX(), 1.3f, 1e-3);
            expectPlace(m->_emptyNode.get(), {-150, -50}, std::nullopt, "the zoomed room");
            expectPlace(nodeOf(m->_plate), {484.1f + X(), 133}, 5, "the plate of slices");
            EXPECT_FLOAT_EQ(nodeOf(m->_plate)->getScaleX(), 0.7f);
            const std::array<eng::Vec2, 4> spots{{{68.2f, 90.7f}, {139.3f, 43.5f}, {78.9f, 43.9f}, {131.6f, 93.7f}}};
            for (size_t i = 0; i < 4; ++i) expectPlace(nodeOf(m->_cookies[i]), spots[i], std::nullopt, "slice " + std::to_string(i + 1));
            auto* pobo = nodeOf(m->_pobo);
            expectPlace(pobo, {dv::V::w_2(), 280}, 4, "the heroine at the table");
            EXPECT_FLOAT_EQ(pobo->getScaleX(), 1.5f);
            auto mouth = m->_detectmask.lock();
            expectPlace(mouth.get(), {79.1f, 180}, 12, "the mouth zone");
            EXPECT_EQ(mouth->getContentSize(), (eng::Size{200, 200}));
            expectPlace(nodeOf(m->_helpnode), {77.5f, 105}, 100, "the mouth point");
        });
    }
    // The five pieces of a plate, as the layout table gives them.
    static void expectPieces(const std::vector<std::shared_ptr<pumpkinhandle::Block>>& pieces, const std::string& what) {
        const std::array<At, 5> layout{{{87.4f, 98.2f, 2}, {143.3f, 94.4f, 1}, {53.0f, 59.5f, 3},
                                        {118.7f, 51.1f, 5}, {174.0f, 59.7f, 4}}};
        ASSERT_EQ(pieces.size(), 5u) << what;
        for (size_t k = 0; k < 5; ++k)
            stages::expectPlace(pieces[k].get(), {layout[k].x, layout[k].y}, layout[k].z,
                                  what + " piece " + std::to_string(k + 1));
    }
};

TEST_F(PumpkinTimeline, TheFourScenesFollowTheScript) {
    kit::Recorder rec;
    stages::markTouches(rec);
    marks(rec);
    places(rec);
    // The pieces have jumped onto the plate 0.9 s after the pile landed (before the plate leaves).
    stages::at(rec, "plate show", [&rec] {
        const double landed = rec.timeOf("sound sfx23723010").value_or(-1);
        return opener() && landed >= 0 && eng::Director::get().time() >= landed + 0.9;
    }, [] {
        std::vector<std::shared_ptr<pumpkinhandle::Block>> pieces;
        for (auto& w : opener()->_foodTab) pieces.push_back(w.lock());
        expectPieces(pieces, "plated");
        stages::expectPlace(nodeOf(opener()->_plate), {150 + X(), 125}, std::nullopt, "the plate");
    });
    pumpkinroad::Road first;
    ASSERT_TRUE(first.enterFromSelect() && first.handle() && first.cook()) << first.failure;
    bakeroad::BakeRoad bake;
    ASSERT_TRUE(bake.make(true) && bake.feed()) << bake.failure;
    for (const char* m : {"slashing", "spoon free", "cutting", "pile", "plate show", "plate free", "lid on", "tick 4",
                          "centre show", "ingredients", "egg home", "egg at the rim", "whisk in", "whisk in the band", "crusts", "pour", "bottles", "sprinkles",
                          "finale", "feeding"})
        EXPECT_TRUE(stages::reached(rec, m)) << m;
    EXPECT_TRUE(kit::follows(rec, openingScript())) << "pumpkinhandle";
    EXPECT_TRUE(kit::follows(rec, kSmokeVoices)) << "the smoke's voices";
    EXPECT_TRUE(kit::follows(rec, cookScript(false))) << "pumpkincook";
    EXPECT_TRUE(kit::follows(rec, makeScript(true))) << "pumpkinmake";
    EXPECT_TRUE(kit::follows(rec, ovenScript())) << "pumpkinoven";
}

// The other road: the fire put out once and lit again, and four pours by four drags.
TEST_F(PumpkinTimeline, TheRelightAndTheFourDragsFollowTheScript) {
    kit::Recorder rec;
    stages::markTouches(rec);
    marks(rec);
    pumpkinroad::Road first;
    ASSERT_TRUE(first.enterFromSelect() && first.handle() && first.cook({.relight = true})) << first.failure;
    bakeroad::BakeRoad bake;
    ASSERT_TRUE(bake.make(false)) << bake.failure;
    EXPECT_TRUE(kit::follows(rec, cookScript(true))) << "pumpkincook, relit";
    EXPECT_TRUE(kit::follows(rec, makeScript(false))) << "pumpkinmake, four drags";
    EXPECT_EQ(rec.count("sound sfx23723018"), 1) << "the lid's sound once a scene";
}

// The start stages of "pumpkinmake": what comes at once and when plateOut calls back (1.5 s).
TEST_F(PumpkinTimeline, TheBatterSceneStartStages) {
    const std::map<int, Script> scripts{
        {2, {{"mark make"}, {"sound sfx23721028", "mark make", 0.5}, {"sound sfx23723032", "mark make", 1.5}}},
        {3, {{"mark make"}, {"sound sfx23721028", "mark make", 0.5}, {"sound v237167", "mark make", 1.5},
             {"sound sfx23722011", "mark make", 1.5}}},
        {4, {{"mark make"}, {"sound sfx23721028", "mark make", 0.5}, {"sound sfx23721020", "mark make", 2.3},
             {"sound v237182", "mark make", 2.3}}},
        // The mould and the bowl's exit at 1.5 s: 0.2 s, its 0.3 s slide, the mould's 0.5 s move.
        {5, {{"mark make"}, {"sound sfx23721028", "mark make", 0.5}, {"sound sfx23721020", "mark make", 1.5},
             {"sound sfx23722012", "sound sfx23721020", 0.2}, {"banner addAd", "sound sfx23722012", 0.3},
             {"sound sfx23721028", "sound sfx23722012", 0.3}, {"sound v237168", "sound sfx23721028", 0.5},
             {"sound sfx23720007", "sound sfx23721028", 0.5}}},
    };
    for (auto& [stage, script] : scripts) {
        SCOPED_TRACE(stage);
        kit::Recorder rec;
    stages::markTouches(rec);
        marks(rec);
        host::game().enterScene("pumpkinmake", {.stage = stage});
        advance(4);
        EXPECT_TRUE(kit::follows(rec, script)) << "start stage " << stage;
        EXPECT_EQ(rec.count("sound v237162"), 0) << "the ingredient plate never comes";
        TearDown();
        SetUp();
    }
}

}  // namespace
