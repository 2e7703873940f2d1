/*
 * Runs the host's entry on a folder with one resource pack and checks what it leaves behind:
 * search paths, mounted packs, log lines and the running scene. The config callback runs first,
 * then moduleInit, and only then is a scene started. An exception in config goes to the error
 * handler, skips moduleInit and the scene, and makes entry return false.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/Director.h"
#include "engine/gfx/TextureCache.h"
#include "host/ResourcePacks.h"
#include "host/Startup.h"
#include "tests/kit/Kit.h"

namespace {

class Startup : public kit::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The list of mounted packs lives outside the fixture, so it is cleared before and after
        // each test.
        host::clearPacks();
        std::filesystem::create_directories(storeDir() / "res");
        std::ofstream(storeDir() / "res" / "qx.bin") << "pack";
    }
    void TearDown() override {
        host::clearPacks();
        Fixture::TearDown();
    }
};

TEST_F(Startup, RunsTheEntryInOrder) {
    std::vector<std::string> order;
    const std::string root = storeDir().string();
    bool ok = host::entry(root, {.config = [&] { order.push_back("config"); },
                                 .moduleInit = [&] {
                                     order.push_back("init");
                                     EXPECT_EQ(eng::Director::get().getRunningScene(), nullptr);
                                 }});
    EXPECT_TRUE(ok);
    EXPECT_EQ(order, (std::vector<std::string>{"config", "init"}));
    EXPECT_EQ(eng::TextureCache::get().searchPaths(), (std::vector<std::string>{root + "/src", root + "/res"}));
    EXPECT_EQ(host::mountedPacks(), (std::vector<std::string>{root + "/res/qx.bin"}));
    // A missing pack is logged once and does not make entry fail.
    EXPECT_EQ(countLog("resource pack not found: res/box.bin"), 1);
    EXPECT_EQ(countLog("resource pack not found: res/game.bin"), 1);
    ASSERT_TRUE(eng::Director::get().getRunningScene());
    EXPECT_EQ(eng::Director::get().getRunningScene()->getName(), "select");
}

TEST_F(Startup, AnErrorInAStepGoesToTheHandlerAndStopsTheSteps) {
    expectErrors();
    bool initRan = false;
    bool ok = host::entry(storeDir().string(), {.config = [] { throw std::runtime_error("bad config"); },
                                                .moduleInit = [&] { initRan = true; }});
    EXPECT_FALSE(ok);
    EXPECT_FALSE(initRan);
    EXPECT_EQ(eng::Director::get().getRunningScene(), nullptr);
    ASSERT_EQ(errors().size(), 1u);
    // The handler's message carries the scene label, [nullScene] as no scene has started yet,
    // while the log line below has the bare text.
    EXPECT_EQ(errors()[0].message, "[nullScene]bad config");
    EXPECT_EQ(countLog("[ERROR]C++ ERROR: bad config"), 1);
}

}  // namespace
