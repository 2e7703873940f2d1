#pragma once
// The corn cob with its 24 kernels. The child rubs the kernels off: every kernel within 20
// points of the finger leaves the cob and flies to the food plate. When the 24th has landed,
// the plate with its kernels slides out to the left, the cob to the right, and the next menu
// (or the pot stage) comes. In show mode (the menu's item and its drag copy) it is only the
// cob with its kernels: no guide, no touch area.
//
// At most three fly sounds and three landing sounds start within any 0.2 s, however many
// kernels fly at once.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/warmsoupmake/node/TouchMask.h"
#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/Node.h"

namespace warmsoupmake {

class Main;

// The kernels' places in the holder's frame: bottom row, top row, middle row.
inline constexpr std::array<eng::Vec2, 24> kCornPos{{
    {24.6f, 78.4f},  {49.5f, 70.9f},  {72.8f, 70.4f},  {95.5f, 67.2f},   {126.4f, 62},     {158.7f, 60.7f},
    {187.8f, 59.1f}, {219.6f, 58},    {25.9f, 123.5f}, {41.5f, 127.7f},  {67.5f, 131.6f},  {95.5f, 136},
    {125.5f, 137.7f}, {158, 138.2f},  {184.3f, 139.9f}, {214.1f, 139.7f}, {22.3f, 103.9f}, {42.1f, 103.1f},
    {69.9f, 103.9f}, {95.9f, 106},    {125.6f, 103.3f}, {155.1f, 101.6f}, {185.2f, 100.5f}, {218.3f, 101},
}};

class Strippingcorn : public dv::SpriteTouch {
public:
    static constexpr float kReach = 20;      // a kernel this close to the finger goes
    static constexpr int kSoundsAtOnce = 3;  // of each kind within kSoundSpan
    static constexpr float kSoundSpan = 0.2f;

    struct Params {
        Main* main = nullptr;  // not used in show mode
        bool isshow = false;
    };
    explicit Strippingcorn(const Params& p);

    void onRender() override;

    void loadCorns();
    // The hand guide 3 s from now, unless one is pending or the corn is done.
    void loadGuide();
    void cancelGuide();
    // Strips every kernel within reach of the screen point.
    void isTouchCorns(float x, float y);
    // A kernel flies from the screen point to the plate.
    void loadPlateCorn(eng::Vec2 screen);
    void cornrotate();
    void randFlySound();
    void randDownSound();
    void finish();

    dv::TouchBegan onMaskTouchBegan(float x, float y);
    dv::TouchMoved onMaskTouchMoved(float x, float y);
    void onMaskTouchEnded(float x, float y);

    Main* _main;  // the main layer outlives the cob; null in show mode
    bool _isshow;
    std::vector<eng::Vec2> _cornPos;
    std::vector<std::shared_ptr<dv::Sprite>> _corns;
    std::shared_ptr<dv::Node> _centerNode;
    std::shared_ptr<TouchMask> _mask;
    bool _lock = true;
    std::optional<eng::ActionHandle> _handGuide;
    eng::ActionHandle _rotateAct;
    int _soundNum = 0, _soundDownNum = 0;
    bool _finished = false;

private:
    // Starts one sound of the list unless `count` kernels' sounds started within the span.
    void limitedSound(int& count, const std::vector<const char*>& clips);
};

}  // namespace warmsoupmake
