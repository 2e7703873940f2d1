#pragma once
// The touchable things on the meadow, by id: fallen leaves 1 to 5 go into the basket and
// count; withered leaves 6 to 8 are shaken out of it and fall off the screen with a remark;
// the dead-leaf butterfly 9 drops the withered leaf it carries when touched and flies off
// along a curve, facing the way it flies. Its class name is "Cloud".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/Node.h"

namespace manualcollect {

class Main;

struct LeafParams {
    Main* layer = nullptr;
    std::string image = {};
    int id = 1;
    int posid = 1;
    eng::Vec2 iniP = {};
};

// Basket slots of the fallen leaves 1 to 5 in the layer (x without X_OFFSET).
std::vector<eng::Vec2> basketSlots();
// The butterfly's way points for ground spot `posid` starting at p, at the screen's X_OFFSET.
std::vector<eng::Vec2> butterflyPath(int posid, eng::Vec2 p);

class Leaf : public dv::Sprite {
public:
    enum Type { Fallen = 1, Withered = 2, Butterfly = 3 };

    explicit Leaf(const LeafParams& params);

    void onRender() override;

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    [[nodiscard]] bool detect(eng::Vec2 p) const;
    void clickEvent(eng::Vec2 p);
    void judge();
    void outScreen();
    void flyOut();
    void backToIniP();
    [[nodiscard]] std::vector<eng::Vec2> getTrajectoryPos() const;
    void flyTrajectory();
    void detectDirect();
    void hideShadow();
    void showShadow();
    void fakeBreath();
    void loadButterLeaf();
    void unLockFirstLock() { _firstLock = false; }
    // The carried leaf's fall back to the ground and its landing.
    void dropFromButterfly();

    // The scale it rests at.
    [[nodiscard]] float restScale() const { return _id == 8 || _id == 9 ? 0.8f : 1.0f; }

    Main* _layer;  // the layer owns every leaf
    eng::Vec2 _iniP;
    std::string _image;
    int _id;
    int _posid;
    bool _firstLock = true;
    bool _touchLock = false;
    Type _type = Fallen;
    std::shared_ptr<dv::Sprite> _shadow;
    std::shared_ptr<dv::Sprite> _grass;
    std::weak_ptr<Leaf> _leaf;
    std::optional<eng::Vec2> _preP;
    // The leaf has landed in the basket.
    bool _collected = false;
    // The carried leaf is on the ground and free.
    bool _landed = false;

private:
    eng::ActionHandle grow_;
};

}  // namespace manualcollect
