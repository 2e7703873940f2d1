#pragma once
// The heroine Pobo as a skeletal armature. `Heroine` carries what both views share: one
// parameter table, the render sequence, the movement events and the season-bone rule.
// `BasePobo` is the front view; `BaseSidePobo` (BaseSidePobo.h) the side view.
//
//   class FrontPanda : public common::BasePobo {
//   public:
//       FrontPanda(Main* main) : BasePobo({.file = "bone/sj_fpbhz", .armatureName = "fpbhz"}), _main(main) {}
//       void movementHandler(int type, const std::string& clip) override { ... }
//   };
//   auto pobo = std::make_shared<FrontPanda>(this);
//   pobo->to(_leftNode, 400).p(289, -128);
//   pobo->initClothes("winter");
//
// Render sequence, run once: loadRenderOtherwise (binds touch; no handlers, so touches pass
// through), loadDisplay (places the node at iniP when one was given), addMovementEventListener
// (armature events reach movementHandler2 and then movementHandler). Subclasses may replace
// each step. The bases play no clip by themselves.
//
// Seasons are the keys of the class's suffix table `_fix`; a season that is not a key is
// refused with one log line and changes nothing.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature/Armature.h"
#include "framework/Armature.h"

namespace common {

struct PoboParams {
    std::string file = {};                             // "bone/" + the file's name without extension
    std::string armatureName = {};
    std::optional<std::string> animName = std::nullopt;  // a clip to play from the start
    eng::Node* layer = nullptr;                        // the owning layer, if any
    std::optional<eng::Vec2> iniP = std::nullopt;      // home position
    std::optional<std::string> season = std::nullopt;  // side view only: the dress at render
};

// One row of a season suffix table: the season's bones carry the suffix.
struct SeasonSuffix {
    std::string_view season;
    std::string_view suffix;
};

class Heroine : public dv::ArmatureTouch {
public:
    explicit Heroine(const PoboParams& params);

    void onRender() override;
    virtual void loadRenderOtherwise();
    virtual void loadDisplay();
    virtual void addMovementEventListener();
    virtual void movementHandler2(eng::Armature* armature, int type, const std::string& clip);
    // Type 1: a clip that plays once has ended; type 2: one loop of a repeating clip ended.
    void movementHandler(int /*type*/, const std::string& /*clip*/) override {}

    virtual void initClothes(const std::string& season) = 0;
    // For every other season of the table, hides the bones name + that suffix that the
    // armature has; then shows the bones name + this season's suffix. Missing bones are
    // skipped without notice.
    void showSeasonBone(const std::string& season, const std::vector<std::string>& names);
    // The suffix of a season, or nothing (one log line) when the season is not a key.
    [[nodiscard]] std::optional<std::string> suffixOf(const std::string& season) const;

    eng::Node* _layer;
    std::optional<eng::Vec2> _iniP;

protected:
    [[nodiscard]] virtual std::span<const SeasonSuffix> seasonTable() const = 0;
    // The owning layer when it is still there.
    [[nodiscard]] eng::Node* liveLayer() const;

private:
    std::weak_ptr<eng::Node> layerRef_;
};

class BasePobo : public Heroine {
public:
    static constexpr std::string_view TAG = "BasePobo";
    static constexpr std::array<SeasonSuffix, 6> _fix{{
        {"spring", ""},
        {"summer", "_x"},
        {"autumn", ""},
        {"winter", "_d"},
        {"home", "_s"},
        {"leaf", "_s"},
    }};

    explicit BasePobo(const PoboParams& params);

    void initClothes(const std::string& season = "spring") override;
    void changeRightHand(const std::string& season);
    void changeLightHand(const std::string& season);
    void changeLegHand(const std::string& season);
    void changeBody(const std::string& season);
    void changeHat(const std::string& season);
    void changeBow(const std::string& season);
    void changeBag(const std::string& season);
    void changeScarf(const std::string& season);

    // The oven scene and the hot spring add bones of their own dress to the shared front
    // armature (a chef's hat, scarf and sleeves, a blush), shown from the start wherever the
    // armature is used; another scene's heroine hides them so she wears only her own dress.
    static constexpr std::array<std::string_view, 11> kAddedDressBones{
        {"fpb1_mao", "fpb1_maox", "fpb1_yl_d", "fpb1_yl1_d", "fpb1_ys_d", "fpb1_ys2_d", "fpb1_ysz_d", "fpb1_zs_d",
         "fpb1_zs2_d", "fpb1_zsz_d", "fpb1_hy"}};
    void hideAddedDress();

protected:
    [[nodiscard]] std::span<const SeasonSuffix> seasonTable() const override { return _fix; }
};

}  // namespace common
