#pragma once
// Node makers and the running scene.
//
//   auto bg = D::img("snowman/bg2.png");   // a picture (dv::Sprite, anchor at its centre)
//   auto box = D::img();                   // an empty node (dv::Node, anchor lower-left)
//   bg->to(layer, -10).p(0, 275);
#include <memory>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "framework/Node.h"
#include "framework/Scene.h"

namespace dv::D {

[[nodiscard]] std::shared_ptr<Sprite> img(const std::string& file);
[[nodiscard]] std::shared_ptr<Node> img();

// The scene the director runs (during a fade: the one still shown until it ends), or null.
[[nodiscard]] eng::Scene* getRunningScene();
// The running scene when it is a dv scene, else null.
[[nodiscard]] Scene* getRunningDvScene();
// Replaces the running scene at the next step, at once or with a fade.
void replaceScene(std::shared_ptr<eng::Scene> scene, std::optional<eng::Fade> fade = std::nullopt);

}  // namespace dv::D
