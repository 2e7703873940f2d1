#pragma once
// The loading interstitial of enterSceneWithLoading: shown at once, it leads on to the scene
// that was built for it after a short pause, with the given transition ("fade": over |time|
// seconds, 0.5 when time is missing, through the colour `more`, black when missing).
#include <memory>
#include <optional>
#include <string>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace common {

struct LoadingParams {
    std::shared_ptr<dv::Scene> scene;  // built, not shown yet
    std::string transitionType;
    std::optional<float> time = std::nullopt;
    std::optional<eng::Color3B> more = std::nullopt;
    dv::Params param;
    std::string moduleName;
};

class LoadingScene : public dv::Scene {
public:
    // How long the interstitial stays before it leads on.
    static constexpr float kPause = 0.5f;

    explicit LoadingScene(LoadingParams params);
    static std::shared_ptr<LoadingScene> create(LoadingParams params);
    void onRender() override;
    [[nodiscard]] const LoadingParams& loadingParams() const { return params_; }

private:
    void leadOn();
    LoadingParams params_;
};

}  // namespace common
