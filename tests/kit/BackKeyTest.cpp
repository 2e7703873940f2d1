// The back key pressed at moments spread over each registered scene's first half minute,
// with no other touch: the scene leaves for "select" and nothing it had started or had under
// way plays on there (music, one track of no scene, aside).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "framework/D.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Monkey.h"

namespace kit {
namespace {

std::vector<MonkeyScene> leavingScenes() {
    std::vector<MonkeyScene> out;
    for (const auto& s : monkeyScenes()) {
        if (s.name == "select" || s.name == "riceshelling") continue;  // the host's, no back button
        bool seen = false;
        for (const auto& o : out) seen = seen || (o.name == s.name && o.params == s.params);
        if (!seen) out.push_back(s);
    }
    return out;
}

class BackKey : public Fixture, public ::testing::WithParamInterface<MonkeyScene> {};

TEST_P(BackKey, LeavesNothingOfTheScenePlayingInSelect) {
    const MonkeyScene& s = GetParam();
    int pressed = 0;
    for (int k = 1; k <= 20; ++k) {
        const float at = 1.4f * static_cast<float>(k);
        eng::Director::reset();
        host::apply(host::settings());
        host::game().enterScene(s.name, s.params);
        advance(at);
        auto* scene = dv::D::getRunningDvScene();
        // A scene that handed over by itself in the meantime is done.
        if (!scene || scene->getName() != s.name || eng::Director::get().isTransitionRunning()) break;
        ++pressed;
        eng::Director::get().backKey();
        for (int i = 0; i < 120 && (i == 0 || eng::Director::get().isTransitionRunning()); ++i) step();
        step();
        ASSERT_EQ(eng::Director::get().getRunningScene()->getName(), "select") << "back at " << at << " s";
        auto& mixer = eng::Mixer::get();
        for (eng::SoundHandle h : mixer.playing())
            if (h != mixer.music()) ADD_FAILURE() << mixer.clipName(h) << " plays on in select (back at " << at << " s)";
    }
    EXPECT_GT(pressed, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackKey, ::testing::ValuesIn(leavingScenes()),
                         [](const ::testing::TestParamInfo<MonkeyScene>& info) {
                             std::string name = info.param.name;
                             for (char ch : info.param.params.str())
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             for (auto& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace kit
