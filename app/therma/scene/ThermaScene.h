#pragma once
// The scene "therma", activity 12: a winter hot spring. The heroine and her mother get into
// the pool, a bath item colours the water, two towels are folded for their heads, two
// hot-spring eggs are cracked and seasoned, and both eat. {stage = 2} starts at the towels,
// {stage = 3} at the hunger talk before the eggs; the arrival and the intro run every time.
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace therma {

class ThermaScene : public dv::Scene {
public:
    explicit ThermaScene(const dv::Params& params);

    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main", "cartoon", "button"}; }
    // The back key acts as the back button.
    void onKeypadBackHandler() override;

    // The start stage, 1 when the table has none; read by the main layer as it is built.
    int _stage = 1;
    int _id = 12;
};

}  // namespace therma
