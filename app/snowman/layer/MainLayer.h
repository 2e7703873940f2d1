#pragma once
// The snowman's main layer: the two-screen winter world and the hub of the stages. Every
// stage node hangs under the stage frame `_leftNode` and calls the operations below by name.
//
//   intro gameStart -> createBroom -> (eight strokes) broomOut -> createShovel
//   -> (two pats) createSidePanda -> gloves -> turnNextView -> makeSnowball (rolling, twice)
//   -> createUI (decoration) -> finishsnowman -> loadEnding (photo) -> "select"
//
// The rolling, decoration and ending are stages owned by the layer: rolling(), decoration()
// and ending(). Steps that run later on the layer go through later(), which runs them only
// while the layer is still there.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/snowman/layer/DecorationStage.h"
#include "app/snowman/layer/EndingStage.h"
#include "app/snowman/layer/RollingStage.h"
#include "engine/Action.h"
#include "engine/Scheduler.h"
#include "framework/Node.h"
#include "framework/Sound.h"

namespace dv {
class ColorNode;
}

namespace snowman {

class Broom;
class FrontPanda;
class Glovewindows;
class Scatteredsnow;
class Shovel;
class SidePanda;
class Snowboy;
class Snowdrift;
class TextureSprite;
class WinterPanda;

class Main : public dv::LayerTouch {
public:
    Main();

    [[nodiscard]] RollingStage& rolling() { return _rolling; }
    [[nodiscard]] DecorationStage& decoration() { return _decoration; }
    [[nodiscard]] EndingStage& ending() { return _ending; }
    // Runs step on this layer t seconds from now, only while the layer is still there.
    eng::ActionHandle later(float t, std::function<void(Main&)> step);

    void onRender() override;
    void onEnterTransitionFinish() override;
    void onExitTransitionStart() override;
    void onDestructor() override;

    // The world
    void createEmptyNode();
    void initView();
    void loadSnowUnderGround();
    void loadCloud();
    void loadTree();
    void treeBreathe(eng::Node* tree);
    void createSnowdrift();
    void createSnowBoy();
    void createScatteredSnow();
    // The developer start stages of `quickType` 1 to 5.
    void gameStarType(int type);

    // Pan to screen 2 (after the gloves and after ball 1) and back to screen 1.
    void turnNextView();
    void turnBack();
    // Shrinks the screen-2 bumps near an erase point given in the frame of `_bg1_right`.
    void snowReduce(eng::Vec2 point);
    void recoveryUnderSnow();
    void removeUnderGround();
    void closeSchduleUpdate();

    // Sweeping and patting
    void createBroom();
    void broomOut();
    void broomGuide();
    void cancelBroomGuide();
    void removeScattered();
    void createShovel();
    void shovelGuide();
    void cancelShovelGuide();
    void createDottedline();
    void hideDottedline();
    void showDottedline();
    [[nodiscard]] bool istouchDottedline(eng::Vec2 point) const;

    // Gloves
    void createSidePanda(bool quick = false);
    void createFrontPanda();
    void createwinterPanda();
    void createGlovewindows();
    void loadMask();
    void removeMask();

    // Fields (design points; stage-frame places unless said otherwise)
    float _scale = 1.0f;
    float _moveXDistance;
    eng::Vec2 _deviateSidePos{131, 179};
    eng::Vec2 _deviateFrontPos{0, 177};
    eng::Vec2 _snowBallPos{162, -169};
    std::vector<eng::Vec2> _ballEndPos;
    eng::Vec2 _posDottedline{-7.1f, 113.9f};
    // Decoration places and scales by item kind (index 0 face, 1 hand, 2 hat, 3 scarf, 4 gift),
    // one entry per item id 1 to 5; kinds without a value have an empty row.
    std::vector<std::vector<eng::Vec2>> _ornamentPos;
    std::vector<std::vector<float>> _ornamentScale;
    // Preset gift places in the main layer's frame.
    std::vector<eng::Vec2> _randompos;
    int _giftCount = 0;
    int _stage = 1;
    std::vector<std::weak_ptr<eng::Node>> _detectLines;

    std::shared_ptr<dv::Node> _viewNode;
    std::shared_ptr<dv::Node> _leftNode;
    float _originNew;
    std::shared_ptr<TextureSprite> _bg1;
    std::weak_ptr<TextureSprite> _bg1_right;

    struct UnderSnow {
        std::shared_ptr<dv::Sprite> node;
        bool _changeing = false;
    };
    std::vector<UnderSnow> _underSnow;
    std::vector<eng::Vec2> _underSnowPos;
    std::vector<eng::Vec2> _underSnowWorldPos;
    std::optional<eng::TimerId> _cloudSchedule;

    std::shared_ptr<Snowdrift> _midSnow;
    // Index 0 is pile 1. An entry is cleared when the piles are removed.
    std::vector<std::weak_ptr<Scatteredsnow>> _ScatteredSnows;
    std::vector<eng::Vec2> _scatteredPos;

    std::shared_ptr<Snowboy> _snowBoy;
    struct SnowHead {
        std::shared_ptr<dv::Sprite> node;
        std::shared_ptr<dv::Sprite> _shadow;
    } _snowHead;

    std::weak_ptr<Broom> _broomNode;
    std::weak_ptr<Shovel> _shovel;
    std::weak_ptr<dv::Sprite> _dottedline;

    std::shared_ptr<SidePanda> _sidePobo;
    std::shared_ptr<FrontPanda> _frontPobo;
    std::shared_ptr<WinterPanda> _winterPobo;
    std::weak_ptr<dv::ColorNode> _mask;

    std::weak_ptr<eng::Node> _bgParticle;
    dv::SoundHandle _snowEffect = 0;
    bool _isonExit = false;

private:
    RollingStage _rolling{*this};
    DecorationStage _decoration{*this};
    EndingStage _ending{*this};

    // One cloud in the view node that drifts right by `distance` in `seconds` and goes.
    void addCloud(eng::Vec2 place, float distance, float seconds);
    void onCloudTick();
};

}  // namespace snowman
