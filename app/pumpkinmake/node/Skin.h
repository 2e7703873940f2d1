#pragma once
// A crust on the crust plate. It goes only into its own cup: dropped with the finger inside
// that cup's outline box it jumps into the mould; anywhere else it jumps home.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "framework/Node.h"

namespace pumpkinmake {

class Main;

class Skin : public dv::SpriteTouch {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
        int id = 1;
        int iniz = 1;
    };
    explicit Skin(const Params& params);

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    // The finger's point inside the own cup's outline box.
    [[nodiscard]] bool detect(float x, float y) const;
    void backToIniP();
    void jumpToMould();

    Main* _layer;  // the main layer outlives the crust
    std::string _image;
    int _id;
    int _iniz;
    eng::Vec2 _iniP;
    bool _isLock = true;
};

}  // namespace pumpkinmake
