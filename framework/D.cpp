/*
 * Thin calls over node construction and the engine director; a new node has no parent, so the
 * caller's pointer alone keeps it alive.
 */
#include "framework/D.h"

namespace dv::D {

std::shared_ptr<Sprite> img(const std::string& file) { return std::make_shared<Sprite>(file); }
std::shared_ptr<Node> img() { return std::make_shared<Node>(); }

eng::Scene* getRunningScene() { return eng::Director::get().getRunningScene(); }
Scene* getRunningDvScene() { return dynamic_cast<Scene*>(getRunningScene()); }

void replaceScene(std::shared_ptr<eng::Scene> scene, std::optional<eng::Fade> fade) {
    eng::Director::get().replaceScene(std::move(scene), fade);
}

}  // namespace dv::D
