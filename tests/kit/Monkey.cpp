#include "tests/kit/Monkey.h"

#include <random>

#include "engine/Director.h"
#include "engine/Random.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"

namespace kit {

namespace {
std::vector<MonkeyScene>& scenes() {
    static std::vector<MonkeyScene> s;
    return s;
}

struct Finger {
    int id;
    std::vector<eng::Vec2> path;  // down at [0], moves, up at the last point
    size_t next = 0;
};
}  // namespace

bool registerMonkeyScene(const std::string& name, dv::Params params, float seconds) {
    scenes().push_back({name, params, seconds});
    return true;
}

const std::vector<MonkeyScene>& monkeyScenes() { return scenes(); }

MonkeyReport runMonkey(const std::string& scene, const dv::Params& params, float seconds, uint64_t seed, bool stay) {
    MonkeyReport report;
    auto& d = eng::Director::get();
    eng::rng().seed(seed);
    std::mt19937_64 gen(seed ^ 0x9e3779b97f4a7c15ull);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(gen); };
    auto chance = [&](float p) { return uniform(0, 1) < p; };

    host::game().enterScene(scene, params);
    d.step(kFrame);

    const eng::Size screen = d.getVisibleSize();
    std::vector<Finger> fingers;
    std::vector<eng::Node*> touchable;
    int nextId = 100;
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);

    auto somewhere = [&](eng::Vec2& out) {
        // Half of the gestures start on a touchable node of the shown scene.
        if (chance(0.5f)) {
            d.touch().collectTouchable(d.getRunningScene(), touchable);
            if (!touchable.empty()) {
                eng::Node* n = touchable[std::uniform_int_distribution<size_t>(0, touchable.size() - 1)(gen)];
                eng::Rect r = n->getWorldBoundingBox();
                out = {r.midX() + uniform(-0.4f, 0.4f) * r.size.width, r.midY() + uniform(-0.4f, 0.4f) * r.size.height};
                return true;
            }
        }
        out = {uniform(0, screen.width), uniform(0, screen.height)};
        return false;
    };

    auto shown = [&] { return d.getRunningScene() && d.getRunningScene()->getName() == scene; };
    int framesShown = 0;
    // Staying, a scene that keeps leaving still ends the run at four times its stretch.
    for (int f = 0; stay ? framesShown < frames && f < 4 * frames : f < frames; ++f) {
        if (stay && !shown() && !d.isTransitionRunning()) host::game().enterScene(scene, params);
        // Start gestures: mostly one finger at a time, sometimes a second or third.
        if (fingers.size() < 3 && chance(fingers.empty() ? 0.25f : 0.04f)) {
            Finger fg{nextId++, {}, 0};
            eng::Vec2 start;
            if (somewhere(start)) ++report.aimed;
            fg.path.push_back(start);
            if (!chance(0.35f)) {  // a drag, else a tap
                eng::Vec2 end;
                somewhere(end);
                if (chance(0.3f)) end = start + eng::Vec2{uniform(-150, 150), uniform(-150, 150)};
                int steps = static_cast<int>(uniform(3, 40));
                for (int i = 1; i <= steps; ++i) {
                    float t = static_cast<float>(i) / static_cast<float>(steps);
                    eng::Vec2 wobble{uniform(-4, 4), uniform(-4, 4)};
                    fg.path.push_back(start + (end - start) * t + wobble);
                }
            }
            fingers.push_back(std::move(fg));
        }
        // A finger's events: down at path[0], a move to each later point, up at the last one.
        for (auto& fg : fingers) {
            const size_t n = fg.path.size();
            eng::TouchPhase phase = fg.next == 0 ? eng::TouchPhase::Began
                                    : fg.next >= n ? eng::TouchPhase::Ended
                                                   : eng::TouchPhase::Moved;
            d.touch().queue({fg.id, phase, fg.path[std::min(fg.next, n - 1)]});
            ++report.events;
            ++fg.next;
        }
        std::erase_if(fingers, [](const Finger& fg) { return fg.next > fg.path.size(); });
        if (!stay && chance(0.002f)) d.backKey();
        d.step(kFrame);
        ++report.frames;
        if (shown()) ++framesShown;
    }
    report.inScene = static_cast<float>(framesShown) * kFrame;
    // Lift every finger that is still down.
    for (auto& fg : fingers) d.touch().queue({fg.id, eng::TouchPhase::Ended, fg.path.back()});
    d.step(kFrame);
    return report;
}

}  // namespace kit
