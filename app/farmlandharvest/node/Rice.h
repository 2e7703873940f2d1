#pragma once
// One rice plant of the field: a picture that sways by a shader program of its own (its
// speed, stiffness and clock are its own) until the harvester draws it in and cuts it; then it
// plays its cut frames and the cut sound of its column, and leaves straw behind.
#include <memory>
#include <optional>

#include "engine/Scheduler.h"
#include "engine/render/ShaderProgram.h"
#include "framework/Node.h"
#include "framework/P.h"

namespace farmlandharvest {

class Main;

class Rice : public dv::Sprite {
public:
    static constexpr float kTick = 0.01f;
    static constexpr float kClockStep = 0.04f;

    struct Params {
        Main* main = nullptr;
        int colnum = 1;     // 1 to 10 within its row
        int zorderNum = 11; // 10 x row + 1
    };
    explicit Rice(const Params& params);

    void onRender() override;
    void onDestructor() override;

    void loadRice();
    void loadFields();
    // A new program with a fresh speed and stiffness, clock from 0.
    void riceBeath();
    void openRiceSchedule();
    void closeRiceSchedule();
    void absorb();
    void backBreath();
    void brokenField(int row);
    void randStraw(int row);
    void particleShow();
    void playBrokenEffect();

    // The effect of a column: 23722003 + (column - 1) mod 5.
    [[nodiscard]] static int brokenEffectOf(int colnum) { return 23722003 + (colnum - 1) % 5; }
    // The extra height of the straw by row.
    [[nodiscard]] static float strawRaise(int row) { return row == 2 ? 15.0f : row == 3 ? 25.0f : 0.0f; }
    [[nodiscard]] bool isSwaying() const { return scUpdate.has_value(); }

    eng::Node::Weak _main;
    int _colnum;
    int _zorderNum;
    std::shared_ptr<dv::Sprite> _rice;
    std::shared_ptr<dv::Sprite> _fields;
    bool _beingAbsorb = false;
    bool _beingBroken = false;
    std::weak_ptr<dv::Particle> _mparticle;
    float _times = 0;
    std::optional<eng::TimerId> scUpdate;
    eng::ShaderProgramPtr _program;
};

}  // namespace farmlandharvest
