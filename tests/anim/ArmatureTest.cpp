#include <stdexcept>

#include "engine/armature/Armature.h"
#include "tests/anim/AnimTestSupport.h"

using namespace eng;
using animtest::AnimTest;

namespace {

// body (root, z 0) carries hat (z 1) and arm (z 2); bones are listed child first on purpose.
const char* kWalker = R"({
  "name": "walker",
  "bones": [
    {"name": "arm", "parent": "body", "x": 60, "y": 20, "z": 2, "displays": ["anim/arm.png"]},
    {"name": "body", "x": 0, "y": 0, "z": 0, "displays": ["anim/body.png", "anim/body_d.png"], "display": 0},
    {"name": "hat", "parent": "body", "x": 0, "y": 50, "z": 1, "displays": ["anim/hat.png", "anim/hat_d.png"]}
  ],
  "clips": {
    "once": {"frames": 24, "loop": false, "bones": {
      "arm": [{"frame": 0, "x": 10, "rotation": 0, "opacity": 255},
              {"frame": 12, "x": 34, "rotation": 90, "opacity": 55},
              {"frame": 24, "x": 10, "rotation": 0}],
      "hat": [{"frame": 0, "display": 0}, {"frame": 12, "display": 1}]}},
    "loop": {"frames": 12, "loop": true, "bones": {
      "body": [{"frame": 0, "y": 0}, {"frame": 6, "y": 6}, {"frame": 12, "y": 0}]}},
    "long": {"frames": 48}
  }
})";

struct Event {
    int type;
    std::string clip;
    uint64_t frame;  // director frame it came in
};

class ArmatureTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        auto& tc = TextureCache::get();
        tc.setEntry("anim/body.png", {{100, 200}});
        tc.setEntry("anim/body_d.png", {{100, 200}});
        tc.setEntry("anim/arm.png", {{20, 40}});
        tc.setEntry("anim/hat.png", {{40, 20}});
        tc.setEntry("anim/hat_d.png", {{40, 20}});
        write("bone/walker.json", kWalker);
    }
    std::shared_ptr<Armature> make(Node* parent = nullptr) {
        auto a = Armature::create("bone/walker", "walker");
        (parent ? parent : scene.get())->addChild(a);
        a->setMovementHandler([this](int type, const std::string& clip) {
            events.push_back({type, clip, Director::get().frames()});
        });
        return a;
    }
    std::vector<Event> events;
};

}  // namespace

TEST_F(ArmatureTest, OneShotClipEndsAfterItsFramesAtTwentyFourASecond) {
    auto a = make();
    a->play("once");
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->currentClip(), "once");
    step(59);
    EXPECT_TRUE(events.empty());
    step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Armature::kComplete);
    EXPECT_EQ(events[0].clip, "once");
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->currentClip(), "once");
    advance(2);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(a->clipSeconds("once"), 1.0f);
}

TEST_F(ArmatureTest, LoopArgumentAndClipFlagDecideTheEvents) {
    struct Case {
        const char* clip;
        int loop;
        int type;
        int stepsPerEvent;
        size_t eventsIn3s;
    };
    const Case cases[] = {
        {"loop", -1, Armature::kLoopComplete, 30, 6},  // the clip's own flag: repeating
        {"once", 1, Armature::kLoopComplete, 60, 3},   // forced to repeat
        {"loop", 0, Armature::kComplete, 30, 1},       // forced to play once
        {"once", -1, Armature::kComplete, 60, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " loop " + std::to_string(c.loop));
        Director::reset();
        scene = Scene::create();
        Director::get().runWithScene(scene);
        events.clear();
        auto a = make();
        a->play(c.clip, 0, c.loop);
        uint64_t start = Director::get().frames();
        advance(3);
        ASSERT_EQ(events.size(), c.eventsIn3s);
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].type, c.type);
            EXPECT_EQ(events[i].clip, c.clip);
            EXPECT_EQ(events[i].frame - start, static_cast<uint64_t>(c.stepsPerEvent) * (i + 1));
        }
        EXPECT_EQ(a->isPlaying(), c.type == Armature::kLoopComplete);
    }
}

TEST_F(ArmatureTest, InterruptedClipSendsNoEvent) {
    auto a = make();
    a->play("once");
    advance(0.5f);
    a->play("long");  // 2 s
    advance(1.0f);
    EXPECT_TRUE(events.empty());
    a->play("loop");
    a->play("once");  // interrupted before it ever advanced
    advance(0.9f);
    EXPECT_TRUE(events.empty());
    advance(0.1f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].clip, "once");
    EXPECT_EQ(events[0].type, Armature::kComplete);
}

TEST_F(ArmatureTest, ClipStartedInsideAStepBeginsAtThatStepsTime) {
    auto a = make();
    // Started from an action callback in step 1: its second runs from the end of step 1.
    a->performWithDelay([w = std::weak_ptr<Armature>(a)] { w.lock()->play("once"); }, 0);
    step(60);
    EXPECT_TRUE(events.empty());
    step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].frame, 61u);
}

TEST_F(ArmatureTest, ClipChainedFromTheHandlerRunsFromTheEventsMoment) {
    auto a = make();
    std::vector<double> times;
    a->setMovementHandler([&](int, const std::string& clip) {
        times.push_back(Director::get().time());
        if (clip == "once") a->play("loop");
    });
    a->play("once");
    // Steps of 0.4 s: "once" ends at 1.0 s (in the step ending 1.2 s); the chained 0.5 s loop
    // ends at 1.5 s, so in the step ending 1.6 s, not 1.7 + 0.1.
    for (int i = 0; i < 4; ++i) Director::get().step(0.4f);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 1.2, 1e-5);
    EXPECT_NEAR(times[1], 1.6, 1e-5);
}

TEST_F(ArmatureTest, KeyFramesInterpolateLinearly) {
    auto a = make();
    a->setPosition(300, 200);
    Node* arm = a->findByName("arm");
    ASSERT_NE(arm, nullptr);
    a->play("once");
    struct Sample {
        int steps;  // at 1/60 s: 2.5 steps a frame
        float x, rotation;
        uint8_t alpha;
        const char* hat;
    };
    // The key at frame 24 gives no opacity: the bone's own 255 applies there.
    const Sample samples[] = {
        {0, 10, 0, 255, "anim/hat.png"},     {15, 22, 45, 155, "anim/hat.png"},
        {15, 34, 90, 55, "anim/hat_d.png"},  {15, 22, 45, 155, "anim/hat_d.png"},
        {15, 10, 0, 255, "anim/hat_d.png"},
    };
    for (const auto& s : samples) {
        step(s.steps);
        SCOPED_TRACE("frame " + std::to_string(Director::get().frames()));
        EXPECT_NEAR(arm->getPosition().x, s.x, 1e-3);
        EXPECT_NEAR(arm->getPosition().y, 20, 1e-3);  // not keyed: the bone's own y
        EXPECT_NEAR(arm->getRotation(), s.rotation, 1e-3);
        auto drawn = render();
        const auto* q = drawn.find("anim/arm.png");
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->color.a, s.alpha);
        EXPECT_NE(drawn.find(s.hat), nullptr);
    }
    // A repeating clip wraps back to its first key.
    a->play("loop");
    Node* body = a->findByName("body");
    step(15);  // frame 6 of 12
    EXPECT_NEAR(body->getPosition().y - a->getAnchorPoint().y * a->getContentSize().height, 6, 1e-3);
    step(30);  // one loop later
    EXPECT_NEAR(body->getPosition().y - a->getAnchorPoint().y * a->getContentSize().height, 6, 1e-3);
}

TEST_F(ArmatureTest, OriginContentBoxDrawOrderAndFlip) {
    auto below = Sprite::create("anim/hat.png");
    auto above = Sprite::create("anim/hat_d.png");
    auto a = make();
    a->addChild(below, -1);
    a->addChild(above, 1);
    a->setPosition(300, 200);
    // body -50..50 x -100..100, arm 50..70 x 0..40, hat -20..20 x 40..60
    EXPECT_FLOAT_EQ(a->getContentSize().width, 120);
    EXPECT_FLOAT_EQ(a->getContentSize().height, 200);
    auto drawn = render();
    std::vector<std::string> order;
    for (const auto& q : drawn.quads) order.push_back(q.texture);
    EXPECT_EQ(order, (std::vector<std::string>{"anim/hat.png", "anim/body.png", "anim/hat.png", "anim/arm.png",
                                               "anim/hat_d.png"}));
    EXPECT_NEAR(drawn.quads[1].centre.x, 300, 1e-3);
    EXPECT_NEAR(drawn.quads[1].centre.y, 200, 1e-3);
    EXPECT_NEAR(drawn.quads[3].centre.x, 360, 1e-3);
    EXPECT_NEAR(drawn.quads[3].centre.y, 220, 1e-3);

    a->setFlippedX(true);  // the bones mirror about the origin; the other children stay
    drawn = render();
    EXPECT_NEAR(drawn.quads[1].centre.x, 300, 1e-3);
    EXPECT_NEAR(drawn.quads[3].centre.x, 240, 1e-3);
    EXPECT_NEAR(drawn.quads[3].centre.y, 220, 1e-3);
    Rect box = a->getBoundingBox();
    EXPECT_NEAR(box.minX(), 230, 1e-3);
    EXPECT_NEAR(box.maxX(), 350, 1e-3);
    EXPECT_TRUE(a->hitTest({235, 210}));
    EXPECT_FALSE(a->hitTest({365, 210}));
}

TEST_F(ArmatureTest, AFileFlipAxisMirrorsTheFigureAboutIt) {
    // The walker drawn 60 right of its origin: flipped, it turns about that x and stays there.
    std::string text = kWalker;
    text.replace(text.find("\"name\": \"walker\","), 18, "\"name\": \"walker\", \"flipAxis\": 60,");
    write("bone/walker.json", text);
    auto a = make();
    a->setPosition(300, 200);
    a->setFlippedX(true);
    const auto drawn = render();
    ASSERT_GE(drawn.quads.size(), 3u);
    // body at 300 + 2 x 60 - 0, the arm 60 to its left; the box -50..70 mirrored about 60
    EXPECT_NEAR(drawn.quads[0].centre.x, 420, 1e-3);
    EXPECT_NEAR(drawn.quads[2].centre.x, 360, 1e-3);
    EXPECT_NEAR(drawn.quads[2].centre.y, 220, 1e-3);
    const Rect box = a->getBoundingBox();
    EXPECT_NEAR(box.minX(), 350, 1e-3);
    EXPECT_NEAR(box.maxX(), 470, 1e-3);
    a->setFlippedX(false);  // back about the same axis
    EXPECT_NEAR(render().quads[0].centre.x, 300, 1e-3);
}

TEST_F(ArmatureTest, BoneShowHideChangeAndOwnSetters) {
    auto a = make();
    a->setPosition(300, 200);
    std::string photo = writePngHeader("photos/snowman.png", 30, 40);
    Bone hat = a->getBone("hat");
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat.name(), "hat");

    hat.hide();
    EXPECT_FALSE(hat.isShown());
    EXPECT_EQ(render().find("anim/hat.png"), nullptr);
    hat.show();
    EXPECT_NE(render().find("anim/hat.png"), nullptr);

    hat.change(1);
    EXPECT_EQ(hat.displayIndex(), 1);
    EXPECT_EQ(hat.displayFile(), "anim/hat_d.png");
    hat.change("anim/hat.png");  // by name in its list
    EXPECT_EQ(hat.displayIndex(), 0);
    hat.change(photo);  // an outside file
    EXPECT_EQ(hat.displayIndex(), -1);
    EXPECT_EQ(hat.displayFile(), photo);
    auto shown = render();
    const auto* q = shown.find(photo);
    ASSERT_NE(q, nullptr);
    EXPECT_FLOAT_EQ(q->size.width, 30);
    EXPECT_FLOAT_EQ(q->size.height, 40);

    logs.clear();
    hat.change(7);
    hat.change("anim/nowhere.png");
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_EQ(logsContaining("no display"), 2u);
    EXPECT_EQ(hat.displayFile(), photo);

    // Hiding a bone hides its own picture, not the bones hanging from it.
    a->getBone("body").hide();
    auto drawn = render();
    EXPECT_EQ(drawn.find("anim/body.png"), nullptr);
    EXPECT_NE(drawn.find("anim/arm.png"), nullptr);
    a->getBone("body").show();

    // Own setters act on top of the clip: position adds, scale and opacity multiply.
    Bone arm = a->getBone("arm");
    arm.setPosition(5, -5);
    arm.setScale(2);
    arm.setOpacity(128);
    a->play("once");
    step(15);  // frame 6: clip x 22, alpha 155
    Node* armNode = a->findByName("arm");
    EXPECT_NEAR(armNode->getPosition().x, 27, 1e-3);
    EXPECT_NEAR(armNode->getPosition().y, 15, 1e-3);
    EXPECT_NEAR(armNode->getScaleX(), 2, 1e-6);
    EXPECT_EQ(arm.getOpacity(), 128);
    EXPECT_EQ(render().find("anim/arm.png")->color.a, 78);  // 155 * 128 / 255
}

TEST_F(ArmatureTest, MissingBoneClipOrFileIsOneLogLineAndNoCrash) {
    auto a = make();
    a->play("once");
    step(30);

    logs.clear();
    Bone none = a->getBone("tail");
    EXPECT_FALSE(none);
    none.hide();
    none.show();
    none.change(1);
    none.change("anim/hat.png");
    none.setPosition(1, 2);
    none.setOpacity(3);
    EXPECT_EQ(none.displayFile(), "");
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(logsContaining("tail"), 1u);
    EXPECT_FALSE(a->hasBone("tail"));  // the silent check
    EXPECT_EQ(logs.size(), 1u);

    logs.clear();
    a->play("fly");
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(a->currentClip(), "once");  // what played goes on
    step(30);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].clip, "once");

    logs.clear();
    auto empty = Armature::create("bone/nobody", "nobody");
    scene->addChild(empty);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_FALSE(empty->isLoaded());
    EXPECT_EQ(empty->getContentSize(), Size{});
    empty->play("once");
    EXPECT_FALSE(empty->getBone("hat"));
    EXPECT_FALSE(empty->isPlaying());
    step(10);
    render();
    EXPECT_EQ(logs.size(), 3u);

    // A damaged file is the same: one line, an empty figure.
    write("bone/broken.json", "{\"bones\": [");
    logs.clear();
    auto broken = Armature::create("bone/broken");
    EXPECT_FALSE(broken->isLoaded());
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(ArmatureTest, OddFilesLoadWhatMakesSense) {
    write("bone/odd.json", R"({"name": "odd",
      "bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}, {"name": "c", "parent": "ghost"},
                {"name": "c"}, {"name": "d", "x": "far", "displays": ["anim/hat.png"], "display": 3}],
      "clips": {"zero": {"frames": 0, "loop": true, "bones": {"ghost": [{"frame": 0}], "d": "no"}}}})");
    logs.clear();
    auto a = Armature::create("bone/odd.json", "odd");
    scene->addChild(a);
    EXPECT_TRUE(a->isLoaded());
    for (const char* b : {"a", "b", "c", "d"}) EXPECT_TRUE(a->hasBone(b)) << b;
    EXPECT_GE(logs.size(), 5u);  // cycle, unknown parent, twice given, not a number, no display, unknown bone
    a->setMovementHandler([this](int type, const std::string& clip) { events.push_back({type, clip, 0}); });
    a->play("zero");  // a clip takes one frame at least, so a loop always takes time
    advance(1);
    EXPECT_EQ(events.size(), 24u);
    render();
}

TEST_F(ArmatureTest, ThrowingHandlerIsReportedAndTheGameGoesOn) {
    auto a = make();
    int calls = 0;
    a->setMovementHandler([&](int, const std::string&) {
        ++calls;
        throw std::runtime_error("handler broke");
    });
    a->play("loop");
    advance(1.0f);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("handler broke"), std::string::npos);
    EXPECT_NE(errors[0].find("armature event"), std::string::npos);
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(ArmatureTest, RemovedArmatureSendsNoEvents) {
    // b advances before a; its loop ends in the very step in which a's single run ends, and
    // its handler removes a.
    auto b = make();
    auto a = make();
    b->play("loop");
    a->play("loop", 0, 0);
    b->setMovementHandler([weak = Node::Weak(a)](int, const std::string&) {
        if (auto n = weak.lock()) n->removeFromParent();
    });
    advance(1.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(a->isDestroyed());

    // Taken off the tree (not destroyed), an armature stands still; put back, it goes on once per step.
    auto c = make();
    c->play("once");
    advance(0.5f);
    c->removeFromParent(false);
    advance(2.0f);
    EXPECT_TRUE(events.empty());
    scene->addChild(c);
    uint64_t back = Director::get().frames();
    advance(0.5f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].frame - back, 30u);
}

TEST_F(ArmatureTest, HandlesOfAReloadedFigureGoEmpty) {
    auto a = make();
    Bone hat = a->getBone("hat");
    a->load("bone/nobody");
    EXPECT_FALSE(hat);
    hat.hide();
    EXPECT_TRUE(a->load("bone/walker"));
    EXPECT_FALSE(hat);
    EXPECT_TRUE(a->getBone("hat").isShown());
}

// Once its scene's exit has started, an armature goes on playing and is drawn until the fade's
// midpoint, but sends no movement event: its handler would start work (a voice, the next
// stage) in a scene that is going away.
TEST_F(ArmatureTest, AnArmatureOfALeavingSceneSendsNoEventsButIsStillDrawn) {
    auto a = make();
    a->play("loop");  // a loop ends every 0.5 s
    advance(0.6f);
    ASSERT_EQ(events.size(), 1u);
    Director::get().replaceScene(Scene::create(), Fade{2.0f, {255, 255, 255}});
    advance(0.9f);  // through two more loop ends, before the midpoint
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(render().find("anim/body.png")) << "the leaving scene is drawn up to the midpoint";
    advance(0.2f);
    EXPECT_FALSE(render().find("anim/body.png")) << "past the midpoint the incoming scene is drawn";
    EXPECT_EQ(events.size(), 1u);
}
