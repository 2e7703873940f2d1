/*
 * Checks error reporting: how the label of the running scene is put together, which log lines and
 * hooks one report reaches, and that exceptions from touch, timer and delay callbacks are reported
 * without stopping the game. The director, the host settings and the trackback sinks are shared
 * state, so the table rows set what they vary before each call.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "framework/Framework.h"
#include "host/Settings.h"
#include "host/TrackBack.h"
#include "tests/kit/Kit.h"

namespace {

class TrackBack : public kit::Fixture {};

TEST_F(TrackBack, SceneLabelRules) {
    // The label is the module in parentheses, then the scene in brackets. The update module wins
    // over the current one, so "qxmod" and "curmod" together give "(qxmod)[snowman]". Without a
    // running scene the module is left out altogether.
    struct Case {
        const char* scene;  // nullptr: no running scene; "": a scene without a name
        std::optional<std::string> qx, current;
        const char* label;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, std::nullopt, "[nullScene]"},
        {nullptr, "qxmod", "curmod", "[nullScene]"},
        {"", std::nullopt, std::nullopt, "[noNameScene]"},
        {"snowman", std::nullopt, std::nullopt, "[snowman]"},
        {"snowman", "qxmod", std::nullopt, "(qxmod)[snowman]"},
        {"snowman", std::nullopt, "curmod", "(curmod)[snowman]"},
        {"snowman", "qxmod", "curmod", "(qxmod)[snowman]"},
        {"", "qxmod", "curmod", "(qxmod)[noNameScene]"},
    };
    for (const auto& c : cases) {
        // A fresh director has no running scene, which the nullptr rows need and which keeps one
        // row's scene out of the next.
        eng::Director::reset();
        // This tests the pointer, not the text, so the "" rows still get a scene, one with an
        // empty name.
        if (c.scene) {
            auto s = std::make_shared<dv::Scene>();
            s->setName(c.scene);
            eng::Director::get().runWithScene(s);
        }
        host::settings().QX_CURRENT_UPDATE_MODULE = c.qx;
        host::settings().CURRENT_MODULE_NAME = c.current;
        EXPECT_EQ(host::sceneLabel(), c.label) << (c.scene ? c.scene : "no scene");
    }
}

TEST_F(TrackBack, WritesTwoLogLinesAndFeedsTheHooksItIsGiven) {
    struct Case {
        bool hook, isios, reporter;
        std::optional<std::string> version;
    };
    const Case cases[] = {
        {false, false, false, std::nullopt},
        {true, false, false, std::nullopt},  // not iOS: the hook stays silent
        {true, true, false, std::nullopt},
        {false, false, true, std::nullopt},
        {true, true, true, "2.1.0"},
    };
    auto s = std::make_shared<dv::Scene>();
    s->setName("snowman");
    eng::Director::get().runWithScene(s);
    host::settings().CURRENT_MODULE_NAME = "autumn";
    for (const auto& c : cases) {
        std::vector<std::string> hookTexts, reports, traces;
        auto& sinks = host::trackBackSinks();
        // Drops the previous row's hooks, whose lambdas refer to vectors that ended with that row.
        sinks = {};
        if (c.hook) sinks.nativeErrorHook = [&](const std::string& t) { hookTexts.push_back(t); };
        sinks.isios = c.isios;
        if (c.reporter)
            sinks.crashReporter = [&](const std::string& t, const std::string& tr) {
                reports.push_back(t);
                traces.push_back(tr);
            };
        host::settings().CUR_VERSION = c.version;
        // The checks below use fixed positions in the log, so it must hold this report alone.
        clearLog();
        host::G_TRACKBACK("boom", "stack traceback:\n\tframe");

        ASSERT_GE(logLines().size(), 2u);
        EXPECT_EQ(logLines()[0], "[ERROR]C++ ERROR: boom");
        EXPECT_EQ(logLines()[1], "[ERROR]stack traceback:\n\tframe");
        // The native hook needs both flags. It gets a single string: the label inside one more
        // pair of brackets, the message, a line break and the trace.
        if (c.hook && c.isios)
            EXPECT_EQ(hookTexts, (std::vector<std::string>{"[(autumn)[snowman]]boom\nstack traceback:\n\tframe"}));
        else
            EXPECT_TRUE(hookTexts.empty());
        if (c.reporter) {
            // The reporter gets message and trace separately, with the version in single quotes in
            // front when there is one: the last row gives "'2.1.0'(autumn)[snowman]boom".
            std::string prefix = c.version ? "'" + *c.version + "'" : "";
            EXPECT_EQ(reports, (std::vector<std::string>{prefix + "(autumn)[snowman]boom"}));
            EXPECT_EQ(traces, (std::vector<std::string>{"stack traceback:\n\tframe"}));
            // A reporter also brings a third log line, and that line has to do without the quoted
            // version.
            ASSERT_EQ(logLines().size(), 3u);
            EXPECT_EQ(logLines()[2].find('\''), std::string::npos) << "the version goes to the reporter only";
        } else {
            EXPECT_TRUE(reports.empty());
            EXPECT_EQ(logLines().size(), 2u);
        }
    }
}

// Errors thrown in game callbacks reach G_TRACKBACK with the scene's label; the frame goes on.
TEST_F(TrackBack, ExceptionsInCallbacksAreReportedAndTheGameGoesOn) {
    expectErrors();
    auto scene = std::make_shared<dv::Scene>();
    scene->setName("snowman");
    eng::Director::get().runWithScene(scene);

    struct Thrower : dv::SpriteTouch {
        Thrower() : SpriteTouch("test/box100.png") {}
        // Throws before any claim is returned, so the touch code has no answer from this node.
        dv::TouchBegan onTouchBegan(float, float) override { throw std::runtime_error("touch fault"); }
    };
    std::make_shared<Thrower>()->to(scene).p(500, 400);
    int ticks = 0, afterDelay = 0;
    auto& d = eng::Director::get();
    // With interval 0 it runs in each step and throws on its second run only, ahead of the delay
    // fault at 0.05 s.
    d.scheduler().schedule([&](float) { if (++ticks == 2) throw std::runtime_error("timer fault"); }, 0);
    scene->performWithDelay([] { throw std::runtime_error("delay fault"); }, 0.05f);
    scene->performWithDelay([&] { ++afterDelay; }, 0.1f);

    tap(500, 400);
    advance(0.2f);

    std::vector<std::string> messages;
    for (auto& e : errors()) messages.push_back(e.message);
    // The order is that of time: the tap, the timer's second run, then the delay.
    EXPECT_EQ(messages, (std::vector<std::string>{"[snowman]touch fault", "[snowman]timer fault",
                                                  "[snowman]delay fault"}));
    // More than ten ticks show that the timer outlived its own throw, and the single afterDelay
    // that the failed delay did not take the later one with it.
    EXPECT_GT(ticks, 10);
    EXPECT_EQ(afterDelay, 1);
    EXPECT_EQ(countLog("[ERROR]C++ ERROR: touch fault"), 1);
    EXPECT_NE(errors()[0].trace.find("stack traceback:"), std::string::npos);
}

}  // namespace
