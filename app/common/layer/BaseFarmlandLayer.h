#pragma once
// The autumn farm: one landscape for two screens side by side. Screen 1 is the rice field with
// the village on its left and trees on its right; screen 2, `_originNew` to the right, is the
// threshing ground with the straw mat before the farmhouse. Trees and grass sway, clouds
// float, five leaves fall at the start, and `turnNext` pans the whole layer to screen 2.
//
// All scenery hangs under `_emptyNode`, which sits at the centre of the design screen, so its
// places are relative to the centre of screen 1. A subclass calls `Farmland::onRender` first
// and then reads `_originNew` and `_emptyNode`.
#include <memory>
#include <vector>

#include "framework/Node.h"

namespace common {

class Farmland : public dv::LayerTouch {
public:
    Farmland();

    void onRender() override;
    // Sets GLOBAL_TOUCH_LOCK, then stops the action lists of the layer itself (the pan, the
    // leaf spawner, whatever a subclass runs on the layer); children's actions go on.
    void onExitTransitionStart() override;

    void createEmptyNode();
    void loadView();
    void loadCloud();
    // A cloud floats once; a second call on it does nothing.
    void cloudFloatAction(eng::Node* node);
    // The endless sway of one picture; durations are drawn once per picture.
    void treeBreathe(eng::Node* node);
    void loadSakura();
    // One linear move of the whole layer by (-_originNew, 0) over 1 s.
    void turnNext();

    // The width of the rice field as drawn (land.png at 0.7).
    [[nodiscard]] static float landWidth();

    float _originNew = 0;
    std::shared_ptr<dv::Node> _emptyNode;
    // The clouds that float already (their `isrun`).
    std::vector<std::weak_ptr<eng::Node>> _floating;
};

}  // namespace common
