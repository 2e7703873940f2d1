#pragma once
// The whisk in the bowl. Only the time it is held counts, in ticks of 0.1 s: at 30 the
// stirring passes to its second stage, at 60 (in as many holds as the child likes) the batter
// is done and the whisk flies away. While held it follows the finger inside a 180 x 50 band
// over the bowl. An arrow guide and a pulsing head show 2 s after it arrives or is let go.
#include <memory>
#include <string>

#include "engine/Action.h"
#include "framework/Armature.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace pumpkinmake {

class Main;

class Agitator : public dv::ArmatureTouch {
public:
    struct Params {
        Main* layer = nullptr;
        std::string file;
        std::string armatureName;
        std::string animName;
    };
    explicit Agitator(const Params& params);

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    // One hold's start (also from the bowl when the first clip ends with the finger down).
    void stir();
    void upProgressBarBar();
    void stopTimer();
    void stopStir();
    void playstir();
    void playCycleStir();
    void playCycleStir2();
    void playStopStir();
    void moveOut();
    void openGuide();
    void openNodeGuide(eng::Node* node, float scaleSize, float time, bool needEffect = true);
    void stopGuide();
    void loadHead();
    void subsectionEffect();
    void stopSubsectionEffect();

    // The band the finger is clamped to, in screen points.
    [[nodiscard]] static eng::Rect band();

    Main* _layer;  // the main layer outlives the whisk
    int _stage = 1;
    int _time = 0;
    int _tick = 5;
    bool _isLock = true;
    bool _finish = false;
    eng::ActionHandle _timer;
    std::weak_ptr<dv::Particle> _stirParticle;
    dv::SoundHandle _handle = 0;
    std::shared_ptr<dv::Sprite> _guide;
    eng::ActionHandle _guideAct;
    std::weak_ptr<dv::Sprite> _head;

private:
    void finish();
};

}  // namespace pumpkinmake
