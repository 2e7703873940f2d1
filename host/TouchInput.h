#pragma once
// The window's touches on their way to the engine's dispatcher: the mouse is finger 1, each
// touch-screen finger gets the lowest free id from 2 up while it is down, and losing the
// focus cancels every touch. The window reports its platform events as they come and calls
// frame() once a frame, before the director's step.
//
// frame() first asks the platform which fingers are still down. A finger that is gone
// without its up (the platform lost the event) has its touch cancelled and its id freed,
// so the node it held takes touches again; without this its id is never given out again and
// the node stays claimed for good. A finger that is really down keeps its node: a second
// finger passes it by, as the dispatcher rules.
//
//   host::TouchInput input(platformFingers);
//   input.fingerDown({device, finger}, p);   // ... the frame's events
//   input.frame();                           // then the director's step
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Math.h"
#include "engine/TouchDispatcher.h"

namespace host {

// One finger as the platform names it: its touch device and its finger id on that device.
struct FingerKey {
    int64_t device = 0;
    int64_t finger = 0;
    auto operator<=>(const FingerKey&) const = default;
};

// The fingers the platform reports as down right now (SDL's touch-finger list in the window;
// tests stand in for it).
class PlatformFingers {
public:
    virtual ~PlatformFingers() = default;
    [[nodiscard]] virtual std::vector<FingerKey> fingersDown() const = 0;
};

class TouchInput {
public:
    static constexpr int kMouseId = 1;
    static constexpr int kFirstFingerId = 2;

    explicit TouchInput(const PlatformFingers& platform) : platform_(platform) {}

    void mouseDown(eng::Vec2 p);
    void mouseMoved(eng::Vec2 p);
    void mouseUp(eng::Vec2 p);
    // A finger that comes down again without its up keeps its id: the dispatcher then
    // cancels the lost touch before the new one begins.
    void fingerDown(FingerKey f, eng::Vec2 p);
    void fingerMoved(FingerKey f, eng::Vec2 p);
    void fingerUp(FingerKey f, eng::Vec2 p);
    // A platform that takes a touch away says so (a system gesture): the touch is cancelled.
    void fingerCancelled(FingerKey f, eng::Vec2 p);
    // Presses and fingers whose release the window will never see are cancelled.
    void focusLost();

    // Cancels the touches of fingers the platform no longer reports, then hands the frame's
    // events to the director's dispatcher in their order.
    void frame();

    // The touch id of a finger that is down, 0 for none.
    [[nodiscard]] int idOf(FingerKey f) const;
    [[nodiscard]] size_t fingersHeld() const { return ids_.size(); }

private:
    struct Pending {
        eng::TouchEvent event;
        bool cancelAll = false;
    };
    struct Held {
        int id;
        eng::Vec2 last;
    };
    void add(int id, eng::TouchPhase phase, eng::Vec2 p) { pending_.push_back({{id, phase, p}, false}); }
    void cancelGone();

    const PlatformFingers& platform_;
    bool mouseDown_ = false;
    std::map<FingerKey, Held> ids_;
    std::vector<Pending> pending_;
};

}  // namespace host
