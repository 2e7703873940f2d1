#pragma once
// One ingredient on the plate: the milk carton and the flour bag are dragged onto the bowl;
// the sugar stays in its sugar bowl and is fetched with its spoon. A pour plays its
// animation, fills the bowl and the ingredient slides out; the third pour ends the stage.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "framework/Node.h"

namespace pumpkinmake {

class Main;

class Batching : public dv::SpriteTouch {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
        eng::Vec2 iniP;
        std::string bname;
        int id = 1;
    };
    explicit Batching(const Params& params);

    void onRender() override;
    void loadShadow();
    void loadSpoon();
    void getSugar();
    // The finger's point, or the spoon's tip, in the bowl's drop zone.
    [[nodiscard]] bool detect(float x, float y) const;
    [[nodiscard]] bool detect2() const;
    void backToIniP();
    void spoonBackToIniP();
    void fallBatching();
    void fallAction();
    void fallMilk();
    void fallFlour();
    void fallSugar();
    void moveOut();
    void playGetSound();
    void playBackSound();

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    Main* _layer;  // the main layer outlives the ingredient
    eng::Vec2 _iniP;
    std::string _image;
    std::string _bname;
    int _id;
    std::string _name = "batching";
    int _iniZ = 0;
    bool _isLock = false;
    std::shared_ptr<dv::Sprite> _spoon;
    eng::Vec2 _spoonIniP;
    std::shared_ptr<dv::Sprite> _spoonNode;
    bool _isget = false;
};

}  // namespace pumpkinmake
