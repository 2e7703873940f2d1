#pragma once
// The landscape seen through a room's window: the season's countryside cut to the shape of
// the pane ("home/far/<season>.png"), whose trees and grass breathe and whose clouds drift.
// It has no picture of its own; its layers lie around its origin. Serves the soup-serving
// scene ("winter") and the pumpkin oven scene ("autumn").
//
//   auto view = common::Scenery::create({.main = this, .season = "winter"});
//   view->to(_window, 3).p(127.7f + X_OFFSET, 428.5f);
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/ClippingNode.h"
#include "framework/Node.h"

namespace common {

struct SceneryParams {
    eng::Node* main = nullptr;  // the owning main layer (kept, not used)
    std::string season;         // "spring", "summer", "autumn" or "winter"
};

class Scenery : public dv::Sprite {
public:
    static constexpr const char* TAG = "Scenery";

    explicit Scenery(const SceneryParams& params);
    static std::shared_ptr<Scenery> create(const SceneryParams& params);

    void onRender() override;
    // Leaving does nothing to the view.
    void onExitTransitionStart() override {}

    void loadClippingNode();
    void loadScenery();
    void loadCloud();
    void cloudFloatAction(eng::Node* node);
    void loadSunshine();

    eng::Node* _main;
    std::string _season;
    std::weak_ptr<eng::ClippingNode> _clippingNode;

private:
    [[nodiscard]] std::string picture(const std::string& name) const;
    // The layer of that name in the clipping node.
    [[nodiscard]] eng::Node* part(const std::string& name) const;
    // Clouds already drifting.
    std::vector<const eng::Node*> isrun_;
};

}  // namespace common
