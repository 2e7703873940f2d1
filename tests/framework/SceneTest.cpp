/*
 * Checks how a named scene is built from the registry and in which order the hooks of the scene
 * and its layers run. The logging types append their tag and hook name to one shared log; a test
 * registers them under a name, makes the scene with createScene, steps the director and compares
 * the log, clearing it between phases. Further tests look at hooks that run while the director is
 * reset and at nodes built before they have a parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "framework/Framework.h"

using namespace dv;

namespace {

// Global, since the registry builds the scene and layers itself and the test cannot hand them a
// log.
std::vector<std::string> g_log;

template <class B>
class Logged : public B {
public:
    explicit Logged(std::string tag) : tag_(std::move(tag)) {
        // Asked in the constructor, before the finished layer can be added to anything: the scene
        // must be known by then. this-> is needed because the base depends on B.
        sceneAtCtor_ = this->getScene();
        g_log.push_back(tag_ + ".ctor");
    }
    void onRender() override { g_log.push_back(tag_ + ".onRender"); }
    void onEnterTransitionFinish() override { g_log.push_back(tag_ + ".enterFinish"); }
    void onExitTransitionStart() override { g_log.push_back(tag_ + ".exitStart"); }
    void onDestructor() override { g_log.push_back(tag_ + ".destructor"); }
    Scene* sceneAtCtor_ = nullptr;

private:
    std::string tag_;
};

class TMain : public Logged<LayerTouch> {
public:
    TMain() : Logged("main") {}
};
class TButton : public Logged<Layer> {
public:
    TButton() : Logged("button") {}
};
class TScene : public Scene {
public:
    explicit TScene(const Params& p) : Scene(p) { g_log.push_back("scene.ctor"); }
    std::vector<std::string> getLayerNames() const override { return {"main", "button"}; }
    // Does not call the base: the layers are built all the same.
    void onRender() override { g_log.push_back("scene.onRender"); }
    void onKeypadBackHandler() override { g_log.push_back("scene.back"); }
};

// Swaps the entry in on construction and puts the former one back on destruction, which also
// happens when an ASSERT leaves the test early. The void slot means no cartoon layer.
struct Registered {
    std::optional<SceneEntry> old = registerScene("ttest", sceneEntry<TScene, TMain, void, TButton>());
    ~Registered() { restoreScene("ttest", std::move(old)); }
};

}  // namespace

TEST(Scene, LayersComeFromTheRegistryAndKnowTheirSceneInTheConstructor) {
    eng::Director::reset();
    Registered reg;
    g_log.clear();
    auto s = createScene("ttest", Params{.quickType = 2});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getName(), "ttest");
    EXPECT_EQ(s->getParams(), (Params{.quickType = 2}));
    auto* main = s->getMainLayer<TMain>();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->sceneAtCtor_, s.get());
    EXPECT_TRUE(s->getButtonLayer<TButton>());
    EXPECT_EQ(s->getCartoonLayer(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"scene.ctor", "main.ctor", "button.ctor"}));
}

TEST(Scene, LifecycleOrderAcrossAReplaceWithAFade) {
    eng::Director::reset();
    Registered reg;
    auto& d = eng::Director::get();
    g_log.clear();
    d.runWithScene(createScene("ttest"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"scene.ctor", "main.ctor", "button.ctor", "main.onRender",
                                               "button.onRender", "scene.onRender", "main.enterFinish",
                                               "button.enterFinish"}));
    for (int i = 0; i < 10; ++i) d.step(1.0f / 60);
    g_log.clear();
    // Both scenes use the same tags: the exitStart lines come from the old scene's layers, the
    // onRender lines from the new ones.
    d.replaceScene(createScene("ttest"), eng::Fade{0.5f, {255, 255, 255}});
    d.step(1.0f / 60);
    // The old scene starts to leave; the new one is built and rendered once, not finished yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"scene.ctor", "main.ctor", "button.ctor", "main.exitStart",
                                               "button.exitStart", "main.onRender", "button.onRender",
                                               "scene.onRender"}));
    g_log.clear();
    // The fade lasts 30 frames; the cap of 40 makes a stuck transition fail the next check instead
    // of looping forever.
    for (int i = 0; i < 40 && d.isTransitionRunning(); ++i) d.step(1.0f / 60);
    EXPECT_FALSE(d.isTransitionRunning());
    EXPECT_EQ(g_log, (std::vector<std::string>{"main.destructor", "button.destructor", "main.enterFinish",
                                               "button.enterFinish"}));
    g_log.clear();
    d.backKey();
    d.step(1.0f / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"scene.back"}));
}

TEST(Scene, HooksRunDuringResetTalkToTheDirectorThatIsGoing) {
    eng::Director::reset();
    struct Leaving : Node {
        eng::Director** seen;
        explicit Leaving(eng::Director** s) : seen(s) {}
        void onExitTransitionStart() override { performWithDelay([] {}, 1); }
        void onDestructor() override { *seen = &eng::Director::get(); }
    };
    eng::Director* seen = nullptr;
    auto scene = std::make_shared<Scene>();
    std::make_shared<Leaving>(&seen)->to(scene);
    eng::Director* before = &eng::Director::get();
    before->runWithScene(scene);
    // Drops the test's own reference and leaves the scene to the director, so the nodes are
    // destroyed inside reset. There, Director::get must still give the old director, not a new
    // one.
    scene.reset();
    eng::Director::reset();
    EXPECT_EQ(seen, before);
}

TEST(Scene, NodesMadeInOnRenderKnowTheirSceneBeforeTheyAreAdded) {
    eng::Director::reset();
    struct Child : Sprite {
        Scene* atCtor;
        Child() : Sprite("x.png"), atCtor(getScene()) {}
    };
    struct Main : Layer {
        std::shared_ptr<Child> made;
        // made is never added to a parent, so atCtor can only come from the scene being rendered,
        // not from a parent chain.
        void onRender() override { made = std::make_shared<Child>(); }
    };
    struct S : Scene {
        explicit S(const Params& p) : Scene(p) {}
        std::vector<std::string> getLayerNames() const override { return {"main"}; }
    };
    auto old = registerScene("tchild", sceneEntry<S, Main>());
    auto s = createScene("tchild");
    eng::Director::get().replaceScene(s, eng::Fade{0.5f, {}});
    eng::Director::get().step(1.0f / 60);
    auto* main = s->getMainLayer<Main>();
    ASSERT_TRUE(main && main->made);
    EXPECT_EQ(main->made->atCtor, s.get());
    restoreScene("tchild", std::move(old));
}
