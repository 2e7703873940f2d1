#pragma once
// The big front-view heroine of the skirt scene ("bone/syfpb", "syfpb"): walk-in, talk sets,
// feedback and cheers chained by the table in movementHandler, the hat hint, and her skirt and
// hat bones dressed with the photo files (or the stock pictures when a photo is missing).
#include <functional>
#include <string>

#include "engine/Math.h"
#include "framework/Armature.h"

namespace manualskirt {

class Main;

struct PoboParams {
    Main* layer = nullptr;
    std::string file;
    std::string armatureName;
    std::string animName;
};

struct OpacityRamp {
    std::string boneName;
    float endOpacity = 255;
    float time = 0.5f;
    float changeTime = 1.0f / 60;
};

class Pobo : public dv::ArmatureTouch {
public:
    explicit Pobo(const PoboParams& params);

    void onRender() override;
    void init();
    void actionIn();
    // Talk set `index` for `seconds`, then fn.
    void speak(int index, float seconds, std::function<void()> fn = {});
    // Talk set `index` for the length of the voice (5 s when unknown), then fn.
    void speak(int index, const std::string& voice, std::function<void()> fn = {});
    // Plays feedback clip `index` and returns its length in seconds.
    float feedback(int index = 1);
    void encourage(int index = 1);
    void encourageEnd();
    void breath();
    void guideHat();
    void changeSkirt();
    void changeHat();
    // Dresses the bone with the picture when the file exists; true when it did.
    bool changeBoneWithFile(const std::string& boneName, const std::string& path, const std::string& clip = {},
                            float scale = 1);
    void setBoneOpacity(const std::string& boneName, float opacity);
    [[nodiscard]] float getBoneOpacity(const std::string& boneName);
    void changeBoneOpacity(const OpacityRamp& ramp);
    void movementHandler(int type, const std::string& clip) override;
    // Plays a clip when the armature has it; a missing clip is one log line and nothing else.
    void playClip(const std::string& clip, int loop = 0);
    // The clip's length in seconds (frames / 24); 0 when it is missing.
    [[nodiscard]] float clipLength(const std::string& clip) const;

    Main* _layer;  // the layer owns the heroine

private:
    int talkSet_ = 1;
};

}  // namespace manualskirt
