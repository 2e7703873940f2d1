#pragma once
// The heroine at her table, dressed for it by initbone. She reacts to the pies, opens her
// mouth for each slice, swallows, and after the fourth says her closing line; her clip ends
// drive the main layer (zoom in, zoom back, hand-back).
#include <set>
#include <string>

#include "app/common/node/BasePobo.h"
#include "framework/Sound.h"

namespace pumpkinoven {

class Main;

class Pobo : public common::BasePobo {
public:
    explicit Pobo(Main* layer);

    void onRender() override;
    void movementHandler(int type, const std::string& name) override;

    void eat();
    void openMouth();
    void swallowSoup();
    void eatFinish();
    void speak();
    void playEatEffect();
    void initbone();
    void hideWinterHat();
    void changeHand();
    // Shows the picture file on the bone at the bone scale, when the picture exists.
    void changeBoneWithFile(const std::string& bone, const std::string& file, const std::string& clip, float scale);
    // Puts the cached frame into the bone's display list at the slot.
    void changeBoneIndex(const std::string& bone, const std::string& frame, int slot);

    Main* _main;  // the main layer outlives the heroine
    int _swallowCount = 0;
    bool _eatType = false;
    dv::SoundHandle _effect = 0;
    bool _eatFinish = false;

private:
    // The bone, or an empty handle when she lacks it (one log line per missing bone).
    eng::Bone bone(const std::string& name);
    std::set<std::string> _reported;
};

}  // namespace pumpkinoven
