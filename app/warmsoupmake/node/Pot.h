#pragma once
// The cooking pot of the making scene. It boils (bubbles, heat particles and a looped boil
// sound) from its creation until the stove is switched off; each pour from the soup plate
// leaves floating pieces and raises the water; flavours tint the water and sparkle; while it
// is stirred the water gives way to the soup, which plays its stage frames; at the finish it
// jumps to the middle of the screen and the scene hands over to "warmsoup".
//
// The pot puts its front rim on the main layer's view node (the layer's `_up`, z 50), over
// the floating pieces (z 30 to 39) and a pouring bottle (z 49).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace warmsoupmake {

class Main;

class Pot : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit Pot(const Params& params);

    void onRender() override;
    void onDestructor() override;

    void boiling();
    void stopBoiling();
    void boilingEffect();
    void stopBoilingEffect();
    void boilingEffect2();
    void stopBoilingEffect2();

    // One floating piece of food id (1 cabbage, 2 corn, 3 meat, 4 potato).
    void loadPotFood(int id);
    // Lets the node float about its place; nothing when it floats already.
    void FloatAction(eng::Node* node);
    void waterUp(int id);
    void waterHigh();
    // Tints the water for flavour `index` (2 and 5 only).
    void waterColor(int index);
    void playParticle();
    void loadSoupFood();
    // The soup's animation for stirring stage `index` (1 to 4).
    void changeSoup(int index);
    void cleanFood();
    void showInCenter();

    Main* _layer;  // the main layer outlives the pot
    std::string _image;
    std::shared_ptr<dv::Sprite> _water;
    std::shared_ptr<dv::Node> _bubblesNode;
    std::vector<std::shared_ptr<dv::Sprite>> _bubbles;
    bool _isBoiling = false;
    std::weak_ptr<dv::Particle> _heatParticle, _heatParticle2;
    dv::SoundHandle _handle = 0, _handle2 = 0;
    // The floating pieces (they live on the view node).
    std::vector<std::weak_ptr<dv::Sprite>> _foods;
    std::shared_ptr<dv::Node> _soupBox;     // holds the soup; fades in
    std::shared_ptr<dv::Sprite> _soupNode;  // the soup picture
    eng::ActionHandle _roundAct;
    std::weak_ptr<dv::Particle> _particle;
    std::shared_ptr<dv::Sprite> _falseUp;

private:
    // The bubbles' endless runs, each after its wait.
    void startBubbles();
    // Nodes that float already (the `isrun` flag), by node with a handle to tell reuse apart.
    std::unordered_map<const eng::Node*, std::weak_ptr<eng::Node>> _floating;
};

}  // namespace warmsoupmake
