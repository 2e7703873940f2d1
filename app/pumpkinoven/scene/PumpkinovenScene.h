#pragma once
// "pumpkinoven", the last scene of the pumpkin dish: the pies bake, the heroine is fed four
// slices at her table and the scene hands back to "select" with {id = 8}. Entered by name
// alone; the bake starts by itself.
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace pumpkinoven {

class Pumpkinoven : public dv::Scene {
public:
    explicit Pumpkinoven(const dv::Params& params);

    void onKeypadBackHandler() override;
    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main", "button"}; }

    // The banner test before the zoom: true when the banner may stay shown.
    [[nodiscard]] bool isLoadAd() const;
};

}  // namespace pumpkinoven
