#include "app/therma/layer/MainLayer.h"

#include <algorithm>
#include <array>

#include "app/common/constant/Banner.h"
#include "app/therma/node/Egg.h"
#include "app/therma/node/Item.h"
#include "app/therma/node/Mom.h"
#include "app/therma/node/Pobo.h"
#include "app/therma/node/Popframe.h"
#include "app/therma/node/Sidepobo.h"
#include "app/therma/node/Soysauce.h"
#include "app/therma/node/Towel.h"
#include "app/therma/node/UI.h"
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
    _snow = snow;

    _waterNode = D::img("therma/enjoy/bg/water2.png");
    _waterNode->to(_emptyNode, 11).p(_water2->p()).scale(_water2->scale()).opacity(0);
    common::PMethod.resetParent(_waterNode, this, 199);
    auto steam = P::newParticle("particle/therma/reqiqi.plist", _waterNode->cw() / 2, _waterNode->ch() / 2);
    steam->setPositionType(eng::ParticlePositionType::Grouped);
    steam->to(_waterNode, 1);
    _steam = steam;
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
            loadUI();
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
    performWithDelay([this] { loadTowelFrame(); }, 3);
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

// ---- bath items and pool colour -----------------------------------------------------------

void Main::loadUI() {
    const auto& g = host::settings();
    auto ui = std::make_shared<UI>(UI::Params{.layer = this, .image = "therma/enjoy/ui.png"});
    ui->to(this, 100).p(V::w() + 200, 240 + g.Y_OFFSET);
    ui->actionIn();
    _ui = ui;
    loadDetectMask();
}

void Main::loadDetectMask() {
    auto zone = U::loadNodeMask({.contentSize = {500, 400}, .color = {255, 255, 255}, .opacity = 0});
    zone->to(this, 100).p(480 + host::settings().X_OFFSET, 220);
    _detectmask = zone;
}

void Main::removeUI() {
    if (UI* ui = live(_ui)) ui->out();
}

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

// ---- towels ------------------------------------------------------------------------------

void Main::loadFrame() {
    const auto& g = host::settings();
    auto frame = std::make_shared<Popframe>(
        Popframe::Params{.layer = this, .image = "therma/ui.png", .iniP = {V::w_2(), 240 + g.Y_OFFSET}});
    frame->to(this, 200).p(V::w_2(), 230 + g.Y_OFFSET).scale(0);
    frame->popIn();
    _frame = frame;
}

void Main::loadTowelFrame() {
    ++_towelFrameCount;
    _phase = Stage::Towels;
    stopStandbyAction();
    loadFrame();
    loadTowel();
    if (auto* zone = live(_detectmask)) zone->remove();
    _detectmask.reset();
    performWithDelay(
        [this] {
            soundVoice::play("237189");
            _towelFrameLock = false;
            if (Towel* towel = live(_towel)) towel->loadGuide();
        },
        0.5f);
}

void Main::loadTowel() {
    Popframe* frame = live(_frame);
    if (!frame) return;
    auto towel = std::make_shared<Towel>(Towel::Params{.layer = this, .image = "therma/towel/01.png"});
    towel->to(frame, 1).p(frame->cw() / 2, 200);
    _towel = towel;
    _towelTable.push_back(towel);
}

void Main::nextTowel() {
    _towelFrameLock = true;
    loadTowel();
    Popframe* frame = live(_frame);
    Towel* towel = live(_towel);
    if (!frame || !towel) return;
    towel->px(V::w() + 200);
    soundEffect::play("23727015");
    A::line({A::easing("backout", A::moveTo(0.5f, {frame->cw() / 2, 200})), A::fn([this] {
                 _towelFrameLock = false;
                 if (Towel* t = live(_towel)) t->loadGuide();
             })})
        .at(towel);
}

void Main::towelToPerson() {
    for (size_t i = 0; i < _towelTable.size(); ++i) {
        Towel* towel = live(_towelTable[i]);
        if (!towel) continue;
        common::PMethod.resetParent(towel, this);
        if (i == 0)
            if (Popframe* frame = live(_frame)) frame->popOut();
        towel->z(300);
        towel->showfinish(static_cast<int>(i) + 1);
    }
}

// ---- eggs --------------------------------------------------------------------------------

namespace {
struct EggRow {
    eng::Vec2 place;  // in the sieve
    int type;         // 1 light, 2 dark
};
constexpr std::array<EggRow, 6> kEggs{{
    {{109.0f, 188.6f}, 1},
    {{211.9f, 168.0f}, 2},
    {{223.1f, 116.1f}, 1},
    {{90.4f, 140.1f}, 2},
    {{113.3f, 73.1f}, 1},
    {{204.7f, 73.3f}, 2},
}};
}  // namespace

void Main::loadEggFrame() {
    if (_eggFrameCount > 0) return;
    ++_eggFrameCount;
    _phase = Stage::Eggs;
    soundVoice::play("237228");
    loadFrame();
    loadBowl();
    performWithDelay(
        [this] {
            loadPocket();
            Pobo* pobo = live(_pobo);
            Mom* mom = live(_mom);
            _poboMask = pobo ? pobo->_mask : std::weak_ptr<Tinted>{};
            _momMask = mom ? mom->_mask : std::weak_ptr<Tinted>{};
            if (pobo) pobo->remove();
            if (mom) mom->remove();
        },
        0.5f);
}

void Main::loadBowl() {
    Popframe* frame = live(_frame);
    if (!frame) return;
    auto bowl = D::img("therma/egg/bowl.png");
    bowl->to(frame, 1).p(frame->cw() / 2, 175);
    bowl->bindTouch();
    D::img("therma/egg/bowl2.png")->to(bowl, 100).p(bowl->cw() / 2, bowl->ch() / 2);
    D::img("therma/shadow.png")->to(bowl, -1).p(187.3f, 25.6f).scale(0.7f);
    _bowl = bowl;
}

void Main::loadPocket() {
    const float X = host::settings().X_OFFSET;
    auto sieve = D::img("therma/egg/sieve.png");
    sieve->to(this, 300).p(V::w() + 300, 190);
    sieve->bindTouch();
    D::img("therma/egg/sieve2.png")->to(sieve, 10).p(sieve->cw() / 2, sieve->ch() / 2);
    soundEffect::play("23726001");
    A::easing("backout", A::moveTo(0.5f, {880 + X, 190})).at(sieve);
    _sieve = sieve;
    loadEggs();
    auto steam = P::newParticle("particle/wanyan.plist", sieve->cw() / 2 - 100, sieve->ch() / 2 + 20);
    steam->setPositionType(eng::ParticlePositionType::Grouped);
    steam->to(sieve, 11);
    _pocketParticle = steam;
}

void Main::loadEggs() {
    auto* sieve = live(_sieve);
    if (!sieve) return;
    for (size_t i = 0; i < kEggs.size(); ++i) {
        const int z = static_cast<int>(i) + 1;
        const EggRow& row = kEggs[i];
        auto egg = std::make_shared<Egg>(Egg::Params{.layer = this,
                                                     .image = "therma/egg/" + std::to_string(row.type) + "/1/01.png",
                                                     .iniP = row.place,
                                                     .scaleNum = 0.9f,
                                                     .type = row.type});
        egg->to(sieve, z).p(row.place).scale(0.9f);
        egg->_z = z;
    }
}

void Main::guideSieve() {
    if (_guideSieveAction) return;
    _guideSieveAction = A::line({A::delay(3), A::fn([this] {
                                     auto* sieve = live(_sieve);
                                     auto* bowl = live(_bowl);
                                     if (!sieve || !bowl) return;
                                     const eng::Vec2 start = sieve->worldpoint() + eng::Vec2{-100, 30};
                                     common::PMethod.addHandMove(sieve, this, -100, 30, bowl->worldpoint() - start, 3,
                                                                 false);
                                 })})
                            .at(this);
}

void Main::removeGuideSieve() {
    if (_guideSieveAction) _guideSieveAction->stop();
    _guideSieveAction.reset();
    common::PMethod.removeGuide(this);
}

void Main::guideEggKnock() {
    if (_guideKnockAction) return;
    _guideKnockAction = A::cycle({A::delay(0.5f), A::fn([this] {
                                      if (_bowlEgg.size() < 2) return;
                                      const int choice = _prerandom == 1 ? 2 : 1;
                                      _prerandom = choice;
                                      Egg* egg = live(_bowlEgg[static_cast<size_t>(choice - 1)]);
                                      if (!egg || egg->_knockFinish) egg = live(_bowlEgg[static_cast<size_t>(2 - choice)]);
                                      if (!egg || egg->_knockFinish) return;
                                      common::PMethod.changeNewAnchorP(egg, {0.5f, 0});
                                      soundEffect::play("23727025");
                                      A::Steps rock;
                                      for (float deg : {-5.0f, 5.0f, 5.0f, -5.0f, -5.0f, 5.0f, 5.0f, -5.0f})
                                          rock.push_back(A::rotateBy(0.05f, deg));
                                      A::line(rock).at(egg);
                                  }),
                                  A::delay(2)})
                            .at(this);
}

void Main::removeGuideKnock() {
    if (_guideKnockAction) _guideKnockAction->stop();
    _guideKnockAction.reset();
}

void Main::sieveFeedBack() {
    if (auto* sieve = live(_sieve)) A::line({A::jumpBy(0.2f, {0, 0}, -10, 1), A::jumpBy(0.2f, {0, 0}, -5, 1)}).at(sieve);
}

void Main::sieveOut() {
    removeGuideSieve();
    auto* sieve = live(_sieve);
    if (!sieve) return;
    soundEffect::play("23726002");
    A::line({A::moveBy(0.3f, {V::w(), 0}), A::fn([this] {
                 if (auto* steam = live(_pocketParticle)) steam->remove();
                 _sieve.reset();
             }),
             A::remove()})
        .at(sieve);
}

void Main::bowlFeedback() {
    if (auto* bowl = live(_bowl))
        A::line({A::scaleTo(0.1f, 1.1f, 0.9f), A::scaleTo(0.1f, 1.05f, 0.95f), A::scaleTo(0.1f, 1)}).at(bowl);
}

void Main::bowlOutIn() {
    for (size_t i = 0; i < _bowlEgg.size(); ++i)
        if (Egg* egg = live(_bowlEgg[i])) egg->changeEgg(static_cast<int>(i) + 1);
    loadSoysauce();
}

void Main::loadSoysauce() {
    const float X = host::settings().X_OFFSET;
    auto bottle = std::make_shared<Soysauce>(Soysauce::Params{
        .layer = this, .image = "therma/soysauce/soysauce.png", .iniP = {840 + X, V::h_2()}});
    bottle->to(this, 300).p(V::w() + 200, V::h_2());
    bottle->actionIn();
}

void Main::bowlAddSoy() {
    auto* bowl = live(_bowl);
    if (!bowl) return;
    auto soy = D::img("therma/soysauce/bowl/01.png");
    soy->to(bowl, 50).p(196.1f, 137.4f);
    A::file("therma/soysauce/bowl/0", 10, 0.1f).at(soy);
}

void Main::eggPopOut() {
    _phase = Stage::Eating;
    reloadPobo();
    for (size_t i = 0; i < _bowlEgg.size(); ++i) {
        Egg* egg = live(_bowlEgg[i]);
        if (!egg) continue;
        const int n = static_cast<int>(i) + 1;
        const eng::Vec2 hop = n == 1 ? eng::Vec2{-60, 50} : eng::Vec2{60, 50};
        std::weak_ptr<Egg> w = _bowlEgg[i];
        A::line({A::union_({A::easing("sinein", A::jumpBy(0.3f, hop, 10, 1)), A::scaleTo(0.3f, 1.2f)}), A::fn([this, w, n] {
                     Egg* e = live(w);
                     if (!e) return;
                     if (n == 1) {
                         if (Mom* mom = live(_mom)) mom->_isloadEgg = false;
                         if (Popframe* frame = live(_frame)) frame->popOut();
                     }
                     common::PMethod.resetParent(e, this);
                     e->loadSoysauce();
                     e->z(300);
                     e->showfinish(n);
                     if (Pobo* pobo = live(_pobo)) pobo->play_openMouth();
                     if (Mom* mom = live(_mom)) mom->play_openMouth();
                 })})
            .at(egg);
    }
}

void Main::reloadPobo() {
    const float X = host::settings().X_OFFSET;
    auto pobo = std::make_shared<Pobo>(
        CharacterParams{.layer = this, .file = "bone/sj_fpb", .armatureName = "fpb", .animName = "fpb_tiao4"});
    pobo->to(this, 11).p(330 + X, 143.6f).scale(1);
    pobo->_mask = _poboMask;
    if (Tinted* mask = live(_poboMask)) common::PMethod.resetParent(pobo, mask, -1, 1 / mask->scale());
    _pobo = pobo;

    auto mom = std::make_shared<Mom>(CharacterParams{
        .layer = this, .file = "bone/npb", .armatureName = "npb", .animName = "cnpb_zou", .iniP = eng::Vec2{800 + X, 209.9f}});
    mom->to(this, 11).p(600 + X, 108.1f).scale(1);
    mom->_mask = _momMask;
    if (Tinted* mask = live(_momMask)) common::PMethod.resetParent(mom, mask, -1, 1 / mask->scale());
    _mom = mom;
    mom->breath();
    mom->getBone("xnpb_yumao").show();
    mom->getBone("npb_yumao").show();
}

}  // namespace therma
