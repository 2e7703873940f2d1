#pragma once
// The scene base. A scene names its layers in getLayerNames; the framework builds them from
// the classes registered for the scene's name (see SceneRegistry.h), adds them as children
// named "main", "cartoon" and "button" and keeps them whatever the scene's own onRender does.
//
//   class Snowman : public dv::Scene {
//   public:
//       explicit Snowman(const dv::Params& p) : Scene(p), _quickType(p.quickType) { setClassName("Snowman"); }
//       std::vector<std::string> getLayerNames() const override { return {"main", "cartoon", "button"}; }
//       void onKeypadBackHandler() override { if (auto* b = getButtonLayer<Button>()) b->touchBackButtonEvent(); }
//   };
#include <string>
#include <string_view>
#include <vector>

#include "framework/Node.h"
#include "framework/Params.h"

namespace dv {

class Scene : public Base<eng::Scene, Scene> {
public:
    explicit Scene(Params params = {}) : params_(std::move(params)) {}

    // Some of "main", "cartoon", "button", in the order they are built.
    [[nodiscard]] virtual std::vector<std::string> getLayerNames() const { return {}; }
    // The hardware back key.
    virtual void onKeypadBackHandler() {}

    [[nodiscard]] Layer* getMainLayer() const { return getLayer("main"); }
    [[nodiscard]] Layer* getButtonLayer() const { return getLayer("button"); }
    [[nodiscard]] Layer* getCartoonLayer() const { return getLayer("cartoon"); }
    template <class T>
    [[nodiscard]] T* getMainLayer() const {
        return dynamic_cast<T*>(getMainLayer());
    }
    template <class T>
    [[nodiscard]] T* getButtonLayer() const {
        return dynamic_cast<T*>(getButtonLayer());
    }
    template <class T>
    [[nodiscard]] T* getCartoonLayer() const {
        return dynamic_cast<T*>(getCartoonLayer());
    }
    // A layer built from getLayerNames, or null.
    [[nodiscard]] Layer* getLayer(std::string_view name) const;

    // The table the scene was entered with.
    [[nodiscard]] const Params& getParams() const { return params_; }

    // Builds the named layers from the registry entry of this scene's name (its node name).
    // Runs once; the registry calls it right after construction, entering calls it again.
    void buildLayers();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onBackKey() override { onKeypadBackHandler(); }

private:
    Params params_;
    bool layersBuilt_ = false;
};

// While alive, nodes made have `scene` as their scene (used around building and entering).
class SceneScope {
public:
    explicit SceneScope(Scene* scene);
    ~SceneScope();
    SceneScope(const SceneScope&) = delete;
    SceneScope& operator=(const SceneScope&) = delete;
};

}  // namespace dv
