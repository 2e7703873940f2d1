#include "app/therma/layer/MainLayer.h"

#include <algorithm>
#include <array>

#include "app/common/constant/Banner.h"
#include "app/therma/node/Mom.h"
#include "app/therma/node/Pobo.h"
#include "app/therma/node/Popframe.h"
#include "app/therma/node/Sidepobo.h"
#include "app/therma/scene/ThermaScene.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/U.h"
#include "host/Game.h"
#include "host/Settings.h"

namespace therma {

using namespace dv;

namespace {

common::Rgba rgba(eng::Color3B c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

// A picture of the scenery root: place (x from the left of the design screen, X added),
// z order, mirrored.
struct SceneryRow {
    const char* file;
    eng::Vec2 place;
    int z;
    bool flip = false;
};
constexpr std::array<SceneryRow, 11> kScenery{{
    {"therma/enjoy/bg/2.png", {300, 262}, -1},
    {"therma/enjoy/bg/2.png", {1110, 262}, -1},
    {"therma/enjoy/bg/14.png", {560, 380}, -2},
    {"therma/enjoy/bg/snow.png", {150, 236}, 9},
    {"therma/enjoy/bg/snow2.png", {830, 240}, 9},
    {"therma/enjoy/bg/13.png", {40, 196}, 9},
    {"therma/enjoy/bg/stone1.png", {70, 40}, 12},
    {"therma/enjoy/bg/stone2.png", {900, 66}, 12},
    {"therma/enjoy/bg/stone3.png", {760, 8}, 12},
    {"therma/enjoy/bg/stone.png", {250, -14}, 12},
    {"therma/enjoy/bg/stone.png", {700, -14}, 12, true},
}};
constexpr SceneryRow kBasin{"therma/enjoy/bg/12.png", {30, 96}, 13};

// The nine trees 3 to 11 along the top, by their bottom centres.
constexpr std::array<eng::Vec2, 9> kTrees{{
    {-60, 320}, {70, 330}, {200, 318}, {340, 334}, {620, 322}, {760, 336}, {900, 320}, {1040, 330}, {1180, 318},
}};

// Body masks by the person's _id.
struct MaskRow {
    eng::Vec2 place;  // on the layer, X added
    float scale;
};
constexpr std::array<MaskRow, 2> kMasks{{{{120.1f, 40.5f}, 0.5f}, {{389.4f, 15}, 1}}};

constexpr std::array<const char*, 4> kFootsteps{"23726009", "23726010", "23726011", "23726012"};

}  // namespace

// ---- small pieces -------------------------------------------------------------------------

MainRef::MainRef(Main* main) {
    if (main) main_ = main->weak();
}

Main* MainRef::get() const { return eng::liveAs<Main>(main_); }

Tinted::Tinted(const std::string& file, eng::Color3B color) : Sprite(file), _startColor(color) {
    setClassName("Tinted");
    setColor(color);
}

// ---- the layer ----------------------------------------------------------------------------

Main::Main() {
    setClassName("Main");
    if (auto* scene = dynamic_cast<ThermaScene*>(getScene())) _stage = scene->_stage;
}

void Main::onRender() {
    Layer::onRender();
    loadScenery();
    loadWater();
    loadTrees();
    loadSnowAndSteam();
    loadCharacters();
    bindTouch();
}

void Main::onEnterTransitionFinish() { _bgEffect = soundEffect::play("23727030"); }

void Main::onExitTransitionStart() {
    if (_bgEffect) common::PMethod.musicFadeOut(this, _bgEffect, 0.2f);
}

void Main::loadScenery() {
    const auto& g = host::settings();
    _emptyNode = U::loadNode();
    _emptyNode->setContentSize(V::fullSize());
    _emptyNode->to(this, 0).p(-200, 0);
    _emptyNode->bindTouch();

    // The back wall twice, stretched upward, so the pan never shows its edge.
    for (float x : {V::w_2(), 1600 + g.X_OFFSET}) {
        auto wall = U::loadBg("therma/enjoy/bg/1.png", g.BG_SCALE);
        wall->to(_emptyNode, -3).p(x, 291.6f).scale(g.BG_SCALE, g.BG_SCALE * 1.3f);
    }
    for (const SceneryRow& row : kScenery) {
        auto pic = D::img(row.file);
        pic->to(_emptyNode, row.z).p(row.place.x + g.X_OFFSET, row.place.y).flipX(row.flip);
    }
    D::img(kBasin.file)->to(_emptyNode, kBasin.z).p(kBasin.place.x + g.X_OFFSET, kBasin.place.y);
}

void Main::loadWater() {
    const float X = host::settings().X_OFFSET;
    struct WaterRow {
        std::shared_ptr<Water>* field;
        const char* file;
        eng::Vec2 place;
        float high;
        eng::Color3B color;
    };
    const std::array<WaterRow, 2> rows{{
        {&_water1, "therma/enjoy/bg/water.png", {472.4f + X, 125.8f}, 0.01f, kWater1},
        {&_water2, "therma/enjoy/bg/water2.png", {472.4f + X, 130.8f}, 0.02f, kWater2},
    }};
    for (const WaterRow& row : rows) {
        auto water = std::make_shared<Water>(row.file);
        water->to(_emptyNode, 11).p(row.place).scale(0.91f);
        water->setColor(row.color);
        water->_startRgb = rgba(row.color);
        water->_endRgb = rgba(row.color);
        common::PMethod.shaderMix(water, row.high, 1.0f, 2.0f, 0.0f, rgba(row.color), rgba(row.color));
        *row.field = water;
    }
}

void Main::loadTrees() {
    const float X = host::settings().X_OFFSET;
    for (size_t i = 0; i < kTrees.size(); ++i) {
        const int n = static_cast<int>(i) + 3;
        auto tree = D::img("therma/enjoy/bg/" + std::to_string(n) + ".png");
        tree->to(_emptyNode, n == 11 ? 0 : 1).p(kTrees[i].x + X, kTrees[i].y + tree->ch() / 2);
        common::PMethod.changeAnchorP(tree, {0.5f, 0});
        const float s = tree->scale();
        auto draw = [](int lo, int hi) { return static_cast<float>(N::random(lo, hi)); };
        const float a = draw(15, 25), b = draw(15, 25), c = draw(15, 25), d = draw(8, 12), e = draw(8, 12);
        A::cycle({A::rotateBy(a / 10, -1.5f), A::rotateBy(b / 5, 3), A::rotateBy(c / 10, -1.5f)}).at(tree);
        A::cycle({A::scaleTo(d / 10, 1.01f * s, 0.98f * s), A::scaleTo(e / 10, s)}).at(tree);
    }
}

void Main::loadSnowAndSteam() {
    auto snow = P::newParticle("particle/therma/snowwo.plist", V::w_2(), V::h());
    snow->setPositionType(eng::ParticlePositionType::Grouped);
    snow->to(_emptyNode, 900);

    _waterNode = D::img("therma/enjoy/bg/water2.png");
    _waterNode->to(_emptyNode, 11).p(_water2->p()).scale(_water2->scale()).opacity(0);
    common::PMethod.resetParent(_waterNode, this, 199);
    auto steam = P::newParticle("particle/therma/reqiqi.plist", _waterNode->cw() / 2, _waterNode->ch() / 2);
    steam->setPositionType(eng::ParticlePositionType::Grouped);
    steam->to(_waterNode, 1);
}

void Main::loadCharacters() {
    const float X = host::settings().X_OFFSET;
    auto mom = std::make_shared<Mom>(CharacterParams{
        .layer = this, .file = "bone/npb", .armatureName = "npb", .animName = "cnpb_zou", .iniP = eng::Vec2{800 + X, 209.9f}});
    mom->to(this, 11).p(V::w() + 400, 209.9f).scale(1);
    _mom = mom;

    auto side = std::make_shared<SidePobo>(CharacterParams{.layer = this,
                                                           .file = "bone/sj_spb",
                                                           .armatureName = "spb",
                                                           .animName = "spb_wqpao",
                                                           .iniP = eng::Vec2{700 + X, -27.7f}});
    side->to(this, 1).p(V::w() + 200, -27.7f).scale(1).flipX(true);
    _sidePobo = side;

    auto pobo = std::make_shared<Pobo>(CharacterParams{.layer = this, .file = "bone/sj_fpb", .armatureName = "fpb"});
    pobo->to(this, 11).p(130 + X, 143.6f).scale(1).hide();
    // Her towel shows on her head once towel 1 has landed there.
    pobo->getBone("fpb1_mao").hide();
    _pobo = pobo;
    if (auto mask = loadPersonMask(pobo.get())) common::PMethod.resetParent(pobo, mask, -1, 1 / mask->scale());
}

// ---- arrival and pan ----------------------------------------------------------------------

void Main::startPlay() {
    if (_started) return;
    _started = true;
    _phase = Stage::Arrival;
    if (SidePobo* side = live(_sidePobo)) side->actionIn();
}

void Main::playWalkEffect() { soundEffect::play(kFootsteps[static_cast<size_t>(N::random(0, 3))]); }

std::shared_ptr<Tinted> Main::loadPersonMask(eng::Node* person, std::optional<int> z) {
    auto* who = dynamic_cast<Character*>(person);
    if (!who || who->_id < 1 || who->_id > 2) return nullptr;
    const MaskRow& row = kMasks[static_cast<size_t>(who->_id - 1)];
    auto mask = std::make_shared<Tinted>("therma/enjoy/bg/mask.png", kWater2);
    mask->to(this, z.value_or(20)).p(row.place.x + host::settings().X_OFFSET, row.place.y).scale(row.scale);
    mask->bindTouch();
    who->_mask = mask;
    _personMasks.push_back(mask);
    A::cycle({A::moveBy(1, {0, -5}), A::moveBy(1, {0, 5})}).at(mask);
    return mask;
}

void Main::loadshadow(eng::Node* mask) {
    if (!eng::alive(mask)) return;
    const eng::Vec2 at{mask->getContentSize().width / 2 + 10, mask->getContentSize().height / 2 + 76};
    for (auto [file, z] : {std::pair{"therma/shadow1.png", 0}, std::pair{"therma/shadow2.png", -2}}) {
        auto shadow = std::make_shared<Tinted>(file, kWater1);
        shadow->to(mask, z).p(at);
        _personShadows.push_back(shadow);
    }
}

void Main::screenMove() {
    _phase = Stage::Pan;
    const eng::Vec2 by{200, 0};
    A::moveBy(0.5f, by).at(_emptyNode);
    A::moveBy(0.5f, by).at(_waterNode);
    for (auto& w : _personMasks)
        if (Tinted* mask = live(w)) A::moveBy(0.5f, by).at(mask);
    // The wait counts from the landing; the mother's own line starts later.
    performWithDelay(
        [this] {
            _moverOver = true;
            quick();
        },
        static_cast<float>(soundVoice::getVoiceTime("v237187", 3)));
}

void Main::quick() {
    switch (_stage) {
        case 1:
            _phase = Stage::BathItem;
            _bath.loadUI();
            break;
        case 2:
            toBeWarm();
            break;
        case 3:
            if (Mom* mom = live(_mom)) mom->_isloadEgg = true;
            hungry();
            break;
        default:
            _phase = Stage::Rest;
            break;
    }
}

bool Main::isLoadAd() { return common::isLoadAd(); }

// ---- between the stages -------------------------------------------------------------------

void Main::toBeWarm() {
    performWithDelay([this] { _towels.loadTowelFrame(); }, 3);
}

void Main::loadStandbyAction() {
    if (Mom* mom = live(_mom)) mom->standbyAction();
    if (Pobo* pobo = live(_pobo)) pobo->standbyAction();
}

void Main::stopStandbyAction() {
    if (Mom* mom = live(_mom)) mom->stopStandbyAction();
    if (Pobo* pobo = live(_pobo)) pobo->stopStandbyAction();
}

void Main::towelFinish() {
    if (Pobo* pobo = live(_pobo)) pobo->play_standBy();
    performWithDelay(
        [this] {
            if (Mom* mom = live(_mom)) mom->play_standBy();
        },
        0.5f);
    performWithDelay([this] { hungry(); }, 2);
}

void Main::hungry() {
    _phase = Stage::Hunger;
    soundVoice::play("237190");
    performWithDelay([] { soundEffect::play("23726039"); }, 0.3f);
    if (Pobo* pobo = live(_pobo)) pobo->paly_hungry();
    performWithDelay(
        [this] {
            if (Mom* mom = live(_mom)) mom->paly_hungry();
        },
        static_cast<float>(soundVoice::getVoiceTime("v237190", 2)));
}

void Main::eatFinish() {
    _phase = Stage::Closing;
    if (Pobo* pobo = live(_pobo)) pobo->encourage();
    if (Mom* mom = live(_mom)) mom->encourage();
}

void Main::enterNext() {
    if (_leaving) return;
    _leaving = true;
    _phase = Stage::Leaving;
    hotUpdate::reset();
    host::game().enterScene("select", {.id = 12}, "fade", 0.5f, eng::Color3B{255, 255, 255});
}

// ---- pool colour ---------------------------------------------------------------------------

void Main::changePoolColor(int index, std::optional<float> time) {
    if (index < 1 || index > static_cast<int>(kPoolColors.size())) return;
    _colorId = index;
    const PoolColor& c = kPoolColors[static_cast<size_t>(index - 1)];
    changeWater(_water1.get(), c.water1, time);
    changeWater(_water2.get(), c.water2, time);
    for (auto& w : _personMasks)
        if (Tinted* mask = live(w)) common::PMethod.changeColor(mask, mask->_startColor, c.water2, 2.0f);
    for (auto& w : _personShadows)
        if (Tinted* shadow = live(w)) common::PMethod.changeColor(shadow, shadow->_startColor, c.water1, 2.0f);
    performWithDelay(
        [this] {
            P::burst("particle/therma/good.plist", this, {getContentSize().width / 2, 150}, 999, 2);
            soundEffect::play("23727024");
        },
        0.5f);
}

void Main::changeWater(Water* node, eng::Color3B color, std::optional<float> time) {
    if (!eng::alive(node)) return;
    const common::Rgba start = node->_endRgb.value_or(rgba(kWater2));
    common::PMethod.changeSoupColor(node, start, rgba(color), std::nullopt, std::nullopt, time.value_or(2.0f));
    node->_endRgb = rgba(color);
}

// ---- the popup -----------------------------------------------------------------------------

void Main::loadFrame() {
    const auto& g = host::settings();
    auto frame = std::make_shared<Popframe>(
        Popframe::Params{.layer = this, .image = "therma/ui.png", .iniP = {V::w_2(), 240 + g.Y_OFFSET}});
    frame->to(this, 200).p(V::w_2(), 230 + g.Y_OFFSET).scale(0);
    frame->popIn();
    _frame = frame;
}

Popframe* Main::frame() const { return live(_frame); }

ColorNode* Main::mask() const { return live(_mask); }

}  // namespace therma
