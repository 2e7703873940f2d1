#pragma once
// The mixing bowl: it takes the steamed pieces, the milk, flour, sugar and egg, shows the
// batter while the whisk works, and in the pour stage is dragged over the mould, where it
// flies to the nearest empty cup and pours (four cups, then it leaves).
//
// Its drop zone `_mask` (350 x 300) is what the ingredients and the egg are dropped on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"

namespace pumpkinmake {

class Main;

class Bowl : public dv::SpriteTouch {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit Bowl(const Params& params);

    void onRender() override;
    void loadBlock();
    // Whether a screen point lies in the drop zone.
    [[nodiscard]] bool inZone(eng::Vec2 screen) const;

    // ---- contents ------------------------------------------------------------------------------
    void addMilk();
    void addFlour();
    void addSugar();
    void addEgg(std::function<void()> callback = {});
    void blockFloat();
    void blockFloat2();
    void feedback();

    // ---- batter ----------------------------------------------------------------------------------
    void loadStir();
    void stir(int index);
    void stopStir();
    void shakeBowl();
    void stopShakeBowl();

    // ---- pouring -----------------------------------------------------------------------------------
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    // The finger's point in the mould's pour zone.
    [[nodiscard]] bool detect(float x, float y) const;
    void backToIniP();
    void iniPfeedback();
    void moveTofall();
    void fallAction(int mouldid);
    void fallcycle();
    void stopFallAction();
    void correction();
    void bowlOut();

    Main* _layer;  // the main layer outlives the bowl
    eng::Vec2 _iniP;
    std::vector<std::shared_ptr<dv::Sprite>> _things;
    bool _bowlLock = true;
    int _fullCount = 0;
    std::shared_ptr<dv::ColorNode> _mask;
    std::shared_ptr<dv::Sprite> _shadow;
    struct Block {
        std::shared_ptr<dv::Sprite> node;
        std::shared_ptr<dv::Sprite> shadow;
        float rota = 0;
    };
    std::vector<Block> _blocks;
    std::shared_ptr<dv::Sprite> _milk;
    std::shared_ptr<dv::Sprite> _stir;
    eng::Vec2 _inip;  // the batter picture's home
    std::shared_ptr<dv::Sprite> _liquid;
    eng::Vec2 _iniPos;
    bool _isFirstOver = false;
    bool _stopStirflag = false;
    eng::Vec2 _shakePos;
    bool _touchLock = false;
    bool _touchend = false;
    bool _falling = false;
    bool _isout = false;
};

}  // namespace pumpkinmake
