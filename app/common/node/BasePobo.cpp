/*
 * Dresses the front view of the heroine by showing, hiding and swapping the displays of named
 * armature bones. A season name is checked against the class's suffix table and then drives two
 * mechanisms: the limbs follow the suffix rule in showSeasonBone, while hat, bow, bag and scarf
 * are looked up in kFrontDress. initClothes runs all the part methods in turn, yet each can also
 * be called alone because it checks the season itself. The render steps here do not dress her, so
 * initClothes is a separate call.
 */
#include "app/common/node/BasePobo.h"

#include <algorithm>

#include "engine/Log.h"

namespace common {

// ---- Heroine ------------------------------------------------------------------------------

Heroine::Heroine(const PoboParams& params)
    : ArmatureTouch({.file = params.file, .armatureName = params.armatureName, .animName = params.animName.value_or("")}),
      _layer(params.layer),
      _iniP(params.iniP) {
    // The weak reference lets liveLayer notice that the layer has gone; _layer itself keeps the
    // old address.
    if (_layer) layerRef_ = _layer->weak();
}

void Heroine::onRender() {
    ArmatureTouch::onRender();
    loadRenderOtherwise();
    loadDisplay();
    addMovementEventListener();
}

void Heroine::loadRenderOtherwise() { bindTouch(); }

void Heroine::loadDisplay() {
    if (_iniP) p(*_iniP);
}

void Heroine::addMovementEventListener() {
    // The armature owns the handler, so `this` outlives every call of it.
    setMovementHandler([this](int type, const std::string& clip) { movementHandler2(this, type, clip); });
}

void Heroine::movementHandler2(eng::Armature* /*armature*/, int type, const std::string& clip) {
    movementHandler(type, clip);
}

// seasonTable is virtual, so each view searches its own rows. It is pure in Heroine and so must
// not be reached from Heroine's constructor.
std::optional<std::string> Heroine::suffixOf(const std::string& season) const {
    for (const auto& row : seasonTable())
        if (row.season == season) return std::string(row.suffix);
    eng::logLine(getClassName() + ": no season \"" + season + "\"");
    return std::nullopt;
}

void Heroine::showSeasonBone(const std::string& season, const std::vector<std::string>& names) {
    auto mine = suffixOf(season);
    if (!mine) return;
    // All hiding comes first, so a suffix shared with another season ends up shown.
    for (const auto& row : seasonTable()) {
        // Seasons are compared, not suffixes: for "leaf" the "home" row hides "fpb_zdt_s", and the
        // last loop shows that same bone again.
        if (row.season == season) continue;
        for (const auto& b : names)
            if (std::string bone = b + std::string(row.suffix); hasBone(bone)) getBone(bone).hide();
    }
    for (const auto& b : names)
        if (std::string bone = b + *mine; hasBone(bone)) getBone(bone).show();
}

eng::Node* Heroine::liveLayer() const { return eng::alive(layerRef_) ? _layer : nullptr; }

// ---- BasePobo -----------------------------------------------------------------------------

namespace {

// Unchanged leaves the hat as the previous call left it, so its look depends on what was worn
// before.
enum class Hat { Hidden, Plain, Winter, Unchanged };

// How the front dress treats the parts that do not follow the season-bone rule.
struct FrontDress {
    std::string_view season;
    Hat hat;
    bool bow;    // shown, else hidden
    bool bag;    // shown, else hidden
    bool scarf;  // the winter scarf shown, else hidden
};

// Each key of BasePobo::_fix has a row here. A key without one would make the hat, bow, bag and
// scarf methods return without doing anything.
constexpr std::array<FrontDress, 6> kFrontDress{{
    {"spring", Hat::Plain, true, true, false},
    {"summer", Hat::Hidden, true, true, false},
    {"autumn", Hat::Plain, true, true, false},
    {"winter", Hat::Winter, false, true, true},
    {"home", Hat::Hidden, true, false, false},
    {"leaf", Hat::Unchanged, true, true, false},
}};

// The result points into a constant with static storage, so it stays valid; nullptr means no row.
const FrontDress* frontDress(const std::string& season) {
    auto it = std::find_if(kFrontDress.begin(), kFrontDress.end(), [&](auto& r) { return r.season == season; });
    return it == kFrontDress.end() ? nullptr : &*it;
}

void showIf(eng::Bone bone, bool shown) {
    if (shown) bone.show();
    else bone.hide();
}

}  // namespace

BasePobo::BasePobo(const PoboParams& params) : Heroine(params) { setClassName(std::string(TAG)); }

void BasePobo::initClothes(const std::string& season) {
    // One check up front gives an unknown season a single log line instead of one per part, and
    // keeps the two hides at the end from running.
    if (!suffixOf(season)) return;
    changeRightHand(season);
    changeLightHand(season);
    changeLegHand(season);
    changeBody(season);
    changeHat(season);
    changeBow(season);
    changeBag(season);
    changeScarf(season);
    getBone("fpb_wq").hide();  // apron
    getBone("fpb_zz").hide();  // table
}

void BasePobo::changeRightHand(const std::string& season) {
    showSeasonBone(season, {"fpb_ys", "fpb_ys1", "fpb_ys2", "fpb_ysz"});
}

void BasePobo::changeLightHand(const std::string& season) {
    showSeasonBone(season, {"fpb_zs", "fpb_zs1", "fpb_zs2", "fpb_zsz"});
}

void BasePobo::changeLegHand(const std::string& season) { showSeasonBone(season, {"fpb_zdt", "fpb_ydt"}); }

void BasePobo::changeBody(const std::string& season) {
    // The body is one bone that swaps its display, so nothing has to be hidden: "winter" gives
    // "fpb_st_d".
    if (auto s = suffixOf(season)) getBone("fpb_st").change("fpb_st" + *s);
}

void BasePobo::changeHat(const std::string& season) {
    // suffixOf goes first for its log line; frontDress reports nothing when it finds no row.
    const FrontDress* d = suffixOf(season) ? frontDress(season) : nullptr;
    if (!d) return;
    eng::Bone mao = getBone("fpb_mao"), maox = getBone("fpb_maox");
    switch (d->hat) {
        case Hat::Hidden:
            mao.hide();
            maox.hide();
            break;
        case Hat::Plain:
            // Winter swaps the display of this same bone, so the plain one must be put back, or
            // spring after winter would still show the winter hat.
            mao.change("fpb_mao");
            maox.change("fpb_maox");
            mao.show();
            maox.show();
            break;
        case Hat::Winter:
            mao.change("fpb_mao_d");
            maox.change("fypb_maox_d");
            mao.show();
            maox.show();
            break;
        case Hat::Unchanged:
            break;
    }
}

void BasePobo::changeBow(const std::string& season) {
    if (const FrontDress* d = suffixOf(season) ? frontDress(season) : nullptr) showIf(getBone("fpb_hdj"), d->bow);
}

void BasePobo::changeBag(const std::string& season) {
    if (const FrontDress* d = suffixOf(season) ? frontDress(season) : nullptr) showIf(getBone("fpb_bao"), d->bag);
}

void BasePobo::changeScarf(const std::string& season) {
    const FrontDress* d = suffixOf(season) ? frontDress(season) : nullptr;
    if (!d) return;
    eng::Bone yl = getBone("fpb_yl"), yl1 = getBone("fpb_yl1");
    // Displays are swapped only when the scarf is worn. The other seasons hide both bones, so
    // there is no plain display to restore.
    if (d->scarf) {
        yl.change("fpb_yl_d");
        yl1.change("fpb_yl1_d");
    }
    showIf(yl, d->scarf);
    showIf(yl1, d->scarf);
}

void BasePobo::hideAddedDress() {
    // The names are fixed, so no season is needed. initClothes touches none of these bones, so the
    // two calls may come in either order.
    for (std::string_view name : kAddedDressBones)
        if (hasBone(std::string(name))) getBone(std::string(name)).hide();
}

}  // namespace common
