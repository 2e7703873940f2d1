#include "app/pumpkinmake/layer/MainLayer.h"

#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/common/node/Breath.h"
#include "app/pumpkinhandle/node/Kitchen.h"
#include "app/pumpkinmake/node/Agitator.h"
#include "app/pumpkinmake/node/Bar.h"
#include "app/pumpkinmake/node/Batching.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "app/pumpkinmake/node/Egg.h"
#include "app/pumpkinmake/node/Mould.h"
#include "app/pumpkinmake/node/Skin.h"
#include "app/pumpkinmake/node/UI.h"
#include "app/pumpkinmake/scene/PumpkinmakeScene.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace pumpkinmake {

using namespace dv;

namespace {

using common::X;
using common::Y;

// The ingredients on the plate, in plate order.
struct Ingredient {
    int id;
    const char* name;
    eng::Vec2 home;
    int z;
};
constexpr std::array<Ingredient, 3> kIngredients{{
    {1, "milk", {266.9f, 208.9f}, 2},
    {2, "flour", {119.1f, 246.3f}, 1},
    {3, "sugar", {177.4f, 106.1f}, 3},
}};

// The crusts on their plate, in the order they are laid out.
struct PlateSkin {
    eng::Vec2 at;
    int id;
    int z;
};
constexpr std::array<PlateSkin, 4> kPlateSkins{{
    {{74.3f, 105.4f}, 3, 1},
    {{145.4f, 105}, 2, 2},
    {{77.9f, 48.9f}, 4, 3},
    {{148.0f, 50}, 1, 4},
}};

// The ingredient voices by id (any other id: the sugar's).
const char* ingredientVoice(int id) {
    if (id == 1) return "237165";
    if (id == 2) return "237164";
    return "237163";
}

}  // namespace

Main::Main() {
    setClassName("Main");
    if (auto* scene = dynamic_cast<Pumpkinmake*>(getScene())) _stage = scene->_stage;
}

void Main::onRender() {
    LayerTouch::onRender();
    loadBg();
    loadBowl();
    loadPlate();
    loadNodeInPlate();
    playOrQuick();
}

void Main::playOrQuick() {
    struct StartStage {
        int stage;
        void (Main::*start)();
    };
    static constexpr std::array<StartStage, 5> kStarts{{
        {1, &Main::fallPumpkin},
        {2, &Main::startIngredients},
        {3, &Main::startEgg},
        {4, &Main::startBatter},
        {5, &Main::startMould},
    }};
    for (const auto& row : kStarts)
        if (row.stage == _stage) (this->*row.start)();
}

void Main::startIngredients() {
    if (Bowl* bowl = live(_bowl)) {
        bowl->addFlour();
        bowl->addMilk();
        bowl->addSugar();
    }
    plateOut([this] { loadEgg(); });
}

void Main::startEgg() {
    if (Bowl* bowl = live(_bowl)) {
        bowl->addEgg();
        bowl->addFlour();
        bowl->addMilk();
        bowl->addSugar();
    }
    plateOut([this] { loadAgitator(); });
}

void Main::startBatter() {
    plateOut([this] {
        if (Bowl* bowl = live(_bowl)) {
            bowl->loadStir();
            bowl->stir(4);
        }
        performWithDelay([this] { bowlToSide(); }, 0.5f);
    });
}

void Main::startMould() {
    plateOut([this] {
        loadMould();
        if (Mould* mould = live(_mould))
            for (int id = 1; id <= 4; ++id) mould->full(id);
        if (Bowl* bowl = live(_bowl)) bowl->bowlOut();
    });
}

// ---- kitchen ------------------------------------------------------------------------------------

void Main::loadBg() {
    const float s = host::settings().BG_SCALE;
    auto wall = U::loadBg("pumpkinhandle/bg/1.png", s);
    wall->to(this, -2).py(390.5f);
    wall->bindTouch();
    U::loadBg("pumpkinhandle/bg/2.png", s)->to(this, -1).py(-24.4f);

    // The window, the hook and its spoons hang on the wall, in the wall's own points.
    const float w = wall->cw(), h = wall->ch();
    D::img("pumpkinhandle/bg/4.png")->to(wall, 0).p(w / 2 + 150, h * 0.62f);
    const eng::Vec2 hook{w / 2 - 250, h * 0.72f};
    D::img("pumpkinhandle/bg/part/2.png")->to(wall, 0).p(hook + eng::Vec2{4, -6});
    D::img("pumpkinhandle/bg/part/5.png")->to(wall, 2).p(hook);
    D::img("pumpkinhandle/bg/part/6.png")->to(wall, 0).p(hook + eng::Vec2{0, -70});
    for (auto [file, dx] : {std::pair{"pumpkinhandle/bg/part/7.png", -30.0f}, {"pumpkinhandle/bg/part/8.png", 30.0f}}) {
        auto spoon = D::img(file);
        spoon->to(wall, 1).p(hook.x + dx, hook.y - 55);
        common::brethNode(spoon.get());
    }
}

void Main::loadBowl() {
    auto bowl = std::make_shared<Bowl>(Bowl::Params{.layer = this, .image = "pumpkinmake/bowl.png"});
    bowl->to(this, 5).p(291.7f + X(), 170.2f);
    bowl->_iniP = bowl->p();
    _bowl = bowl;
}

void Main::loadPlate() {
    auto plate = D::img("pumpkinmake/plate.png");
    plate->to(this, 4).p(699.6f + X() + V::w_2(), 157.6f);
    plate->bindTouch();
    D::img("pumpkinmake/plate_s.png")->to(plate, -1).p(plate->cw() / 2, plate->ch() / 2 - 8);
    _plate = plate;
}

void Main::loadNodeInPlate() {
    auto plate = _plate.lock();
    if (!plate) return;
    _batchings->clear();
    for (const auto& row : kIngredients) {
        auto b = std::make_shared<Batching>(Batching::Params{.layer = this,
                                                              .image = std::string("pumpkinmake/") + row.name + ".png",
                                                              .iniP = row.home,
                                                              .bname = row.name,
                                                              .id = row.id});
        b->to(plate, row.z).p(row.home);
        b->_iniZ = row.z;
        // A touch on the spoon standing up out of the sugar bowl reaches the sugar.
        if (row.id == 3) b->bindTouch({.rectFactorX = 1, .rectFactorY = 1.5f});
        _batchings->push_back(b);
    }
}

// ---- pieces and ingredients ---------------------------------------------------------------------

void Main::fallPumpkin() {
    _stageNow = Stage::Pieces;
    Bowl* bowl = live(_bowl);
    if (!bowl) return;
    bowl->px(V::w_2());
    for (auto& b : bowl->_blocks) b.node->hide();
    loadBlock();
    auto plate = _fallplate.lock();
    if (!plate) return;
    common::PMethod.resetParent(plate, bowl);
    soundEffect::play("23723023");
    A::line({A::easing("backout", A::moveBy(0.5f, {600, 0})), A::rotateBy(0.2f, 30), A::fn([this] {
                 Bowl* b = live(_bowl);
                 auto fallplate = _fallplate.lock();
                 if (!b || !fallplate) return;
                 auto steam = P::newParticle("particle/pumpkin/shude.plist", 174.9f, 101.9f);
                 steam->to(b, 5);
                 _gasParticle = steam;
                 for (size_t i = 0; i < _foodTab.size() && i < b->_blocks.size(); ++i) {
                     auto piece = _foodTab[i].lock();
                     if (!piece) continue;
                     const auto& target = b->_blocks[i];
                     const eng::Vec2 to = fallplate->convertToNodeSpace(target.node->worldpoint());
                     const float wait = 0.1f * static_cast<float>(5 - i);
                     A::line({A::delay(wait),
                              A::union_({A::rotateTo(0.3f, target.rota - fallplate->rotate()), A::jumpTo(0.3f, to, 50, 1)}),
                              A::hide(), A::fn([w = std::weak_ptr<dv::Sprite>(target.node)] {
                                  if (auto n = w.lock()) {
                                      n->show();
                                      common::PMethod.shakeNodeDuang(n);
                                  }
                              })})
                         .at(piece);
                 }
                 performWithDelay([this] { fallOver(); }, 0.9f);
             })})
        .at(plate);
}

void Main::loadBlock() {
    auto plate = D::img("pumpkincook/plate.png");
    plate->to(this, 6).p(-200, 364);
    _foodTab.clear();
    // The steamed pieces lie as the kitchen's plate layout has them, cooked.
    for (const auto& row : pumpkinhandle::kBlocks) {
        const std::string kind = std::to_string(row.id);
        auto piece = D::img(pumpkinhandle::Block::cookedImage(row.id));
        piece->to(plate, row.z).p(row.place);
        auto shadow = D::img("pumpkincook/block/3_" + kind + ".png");
        shadow->to(piece, -2).p(row.shadowPlace).rotate(row.shadowTurned ? 5 : 0);
        _foodTab.push_back(piece);
    }
    _fallplate = plate;
}

void Main::fallOver() {
    auto plate = _fallplate.lock();
    if (!plate) return;
    A::line({A::moveBy(0.3f, {-V::w(), 0}), A::fn([this] {
                 if (Bowl* bowl = live(_bowl)) A::easing("backout", A::moveTo(0.3f, bowl->_iniP)).at(bowl);
                 plateIn();
                 if (auto p = _fallplate.lock()) p->remove();
             })})
        .at(plate);
}

void Main::plateIn() {
    _stageNow = Stage::Ingredients;
    soundVoice::play("237162");
    soundEffect::play("23721020");
    auto plate = _plate.lock();
    if (!plate) return;
    A::line({A::easing("backout", A::moveBy(0.5f, {-V::w_2(), 0})),
             A::fn([this] { common::PMethod.openGuideItems(_batchings); })})
        .at(plate);
}

void Main::plateOut(std::function<void()> fn) {
    auto plate = _plate.lock();
    if (!plate) return;
    A::line({A::delay(0.5f), A::fn([] { soundEffect::play("23721028"); }), A::moveBy(0.5f, {V::w(), 0}),
             A::fn([this] { bowlToCenter(); }), A::delay(0.5f), A::fn([fn = std::move(fn)] {
                 if (fn) fn();
             })})
        .at(plate);
}

void Main::bowlToCenter() {
    if (Bowl* bowl = live(_bowl)) A::moveTo(0.5f, {V::w_2(), bowl->py()}).at(bowl);
}

void Main::batchingVoice(int id) {
    if (_batchingVoice) return;
    const std::string voice = ingredientVoice(id);
    _batchingVoice = soundVoice::play(voice);
    performWithDelay([this] { _batchingVoice = 0; },
                     static_cast<float>(soundVoice::getVoiceTime("v" + voice, 1)));
}

// ---- egg and whisk --------------------------------------------------------------------------------

void Main::loadEgg() {
    _stageNow = Stage::Egg;
    const float homeX = 780 + X();
    auto egg = std::make_shared<Egg>(
        Egg::Params{.layer = this, .file = "bone/egg", .armatureName = "egg_dangao", .iniP = {homeX, 200}});
    egg->to(this, 10).p(V::w() + 200, 200);
    A::easing("backout", A::moveTo(0.5f, {homeX, 200})).at(egg);
    auto plate = D::img("pumpkincook/plate.png");
    plate->to(this, 9).p(V::w() + 200, 185);
    D::img("pumpkinmake/bowl_s.png")->to(plate, -1).p(103.4f, 47.5f).scale(0.7f);
    A::easing("backout", A::moveTo(0.5f, {homeX, 185})).at(plate);
    egg->plate = plate;
    soundEffect::play("23723032");
    common::PMethod.openGuide(egg);
    _egg = egg;
}

void Main::loadAgitator() {
    _stageNow = Stage::Whisk;
    NV::removeAd();
    Bowl* bowl = live(_bowl);
    if (!bowl) return;
    bowl->_iniPos = bowl->p();
    auto whisk = std::make_shared<Agitator>(
        Agitator::Params{.layer = this, .file = "bone/jbq", .armatureName = "jpq", .animName = "jbq_jz"});
    whisk->to(bowl, 6).p(200, V::h());
    whisk->_isLock = true;
    soundVoice::play("237167");
    soundEffect::play("23722011");
    A::line({A::easing("backout", A::moveTo(0.5f, {200, 250})), A::fn([this] {
                 if (Agitator* a = live(_agitator)) {
                     a->_isLock = false;
                     a->openGuide();
                 }
                 if (auto* steam = live(_gasParticle)) {
                     steam->stopSystem();
                     A::line({A::delay(3), A::remove()}).at(steam);
                 }
             })})
        .at(whisk);
    _agitator = whisk;
    loadProgressBar();
}

void Main::loadProgressBar() {
    auto bar = std::make_shared<Bar>(Bar::Params{.layer = this, .image = "pumpkinmake/bar/bottom.png"});
    bar->to(this, 20);
    _progressBar = bar;
}

void Main::bowlToSide() {
    Bowl* bowl = live(_bowl);
    if (!bowl) return;
    A::line({A::moveTo(0.3f, {V::w() + 200, bowl->py()}), A::fn([this] {
                 loadMould();
                 loadSkinPlate();
             })})
        .at(bowl);
}

// ---- mould and crusts -------------------------------------------------------------------------------

void Main::loadMould() {
    _stageNow = Stage::Crusts;
    auto mould = std::make_shared<Mould>(Mould::Params{.layer = this, .image = "pumpkinmake/mould/mould.png"});
    mould->to(this, 3).p(-200, 170);
    soundEffect::play("23721020");
    A::easing("backout", A::moveTo(0.5f, {250 + X(), 170})).at(mould);
    _mould = mould;
}

void Main::loadSkinPlate() {
    auto plate = D::img("pumpkincook/plate.png");
    // Under the crusts, which are put on the layer at their own z 1 to 4 when it has come.
    plate->to(this, 0).p(V::w() + 200, 160).scale(1.8f);
    plate->bindTouch();
    D::img("pumpkinmake/bowl_s.png")->to(plate, -1).p(104.2f, 63.2f).scale(0.7f, 0.9f);
    _skinplate = plate;
    loadSkin();
    soundVoice::play("237182");
    A::line({A::easing("backout", A::moveTo(0.5f, {700 + X(), 160})), A::fn([this] {
                 for (auto& w : *_skins) {
                     Skin* skin = live(w);
                     if (!skin) continue;
                     common::PMethod.resetParent(skin, this, skin->_iniz, 1.0f);
                     skin->_iniP = skin->p();
                     skin->_isLock = false;
                 }
                 common::PMethod.openGuideItems(_skins);
             })})
        .at(plate);
}

void Main::loadSkin() {
    auto plate = _skinplate.lock();
    if (!plate) return;
    _skins->clear();
    for (const auto& row : kPlateSkins) {
        auto skin = std::make_shared<Skin>(Skin::Params{
            .layer = this, .image = "pumpkinmake/mould/skin/0" + std::to_string(row.id) + ".png", .id = row.id, .iniz = row.z});
        skin->to(plate, row.z).p(row.at).scale(1 / 1.8f);
        _skins->push_back(skin);
    }
}

void Main::skinPlateOut() {
    auto plate = _skinplate.lock();
    if (!plate) return;
    A::line({A::moveTo(0.3f, {V::w() + 200, 160}), A::fn([this] { bowlIn(); })}).at(plate);
}

void Main::bowlIn() {
    Bowl* bowl = live(_bowl);
    if (!bowl) return;
    _stageNow = Stage::Pour;
    A::line({A::moveTo(0.3f, {700 + X(), bowl->py()}), A::fn([this] {
                 Bowl* b = live(_bowl);
                 if (!b) return;
                 b->_bowlLock = false;
                 b->_iniP = b->p();
                 if (Mould* mould = live(_mould)) mould->loadGuide();
             })})
        .at(bowl);
}

void Main::mouldToCenter() {
    Mould* mould = live(_mould);
    if (!mould) return;
    soundEffect::play("23721028");
    A::line({A::moveTo(0.5f, {V::w_2() - 100, mould->py()}), A::fn([this] {
                 Mould* m = live(_mould);
                 if (!m) return;
                 // The zone stays where the mould stands now, whatever the mould does later.
                 if (m->_mask) common::PMethod.resetParent(m->_mask, this);
                 loadUI();
             })})
        .at(mould);
}

void Main::loadUI() {
    _stageNow = Stage::Sprinkles;
    auto ui = std::make_shared<UI>(UI::Params{.layer = this, .image = "manualskirt/ui/ui.png"});
    ui->to(this, 30).p(V::w() + 200, 240 + Y());
    _ui = ui;
    ui->actionIn();
    soundVoice::play("237168");
}

bool Main::isfinish() const {
    Mould* mould = live(_mould);
    if (!mould) return false;
    for (const auto& cup : mould->_nodes)
        if (cup->_icingNum < _maxnum) return false;
    return true;
}

void Main::guideAction() {
    if (_hasGuideAction) return;
    _hasGuideAction = true;
    _guideAction = performWithDelay(
        [this] {
            if (Mould* mould = live(_mould)) mould->openGuideLine();
        },
        2);
}

void Main::stopGuideAction() {
    _guideAction.stop();
    _guideAction = {};
    _hasGuideAction = false;
    if (Mould* mould = live(_mould)) mould->stopGuideLine();
}

}  // namespace pumpkinmake
