/*
 * Builds the making scene's room and steps it through foods, pot, flavours and stirring, with
 * _stage recording the step. A normal start opens the food menu, while a quick index jumps to a
 * later step and loads what it needs. chooseFinish and makeFood turn a chosen id into a board,
 * cutting or peeling step; curflavourFinish shrinks _curFoods until the spoon can come in. Nodes
 * hang on _viewNode, or on the layer itself for the cutting, and are reached later through live(),
 * since they may be gone by then.
 */
#include "app/warmsoupmake/layer/MainLayer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>

#include "app/common/constant/PublicMethod.h"
#include "app/common/node/Breath.h"
#include "app/warmsoupmake/layer/CutLayer.h"
#include "app/warmsoupmake/node/Bar.h"
#include "app/warmsoupmake/node/Board.h"
#include "app/warmsoupmake/node/Cutmeat.h"
#include "app/warmsoupmake/node/Cutpotato.h"
#include "app/warmsoupmake/node/Knife.h"
#include "app/warmsoupmake/node/Peelpotato.h"
#include "app/warmsoupmake/node/Plate.h"
#include "app/warmsoupmake/node/Pot.h"
#include "app/warmsoupmake/node/Spoon.h"
#include "app/warmsoupmake/node/Stove.h"
#include "app/warmsoupmake/node/Strippingcorn.h"
#include "app/warmsoupmake/node/Ui.h"
#include "app/warmsoupmake/node/Vegetables.h"
#include "app/warmsoupmake/scene/WarmsoupmakeScene.h"
#include "engine/nodes/MotionStreak.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace warmsoupmake {

using namespace dv;

namespace {

// Where each food is prepared, in the view node.
constexpr eng::Vec2 kBoardPos{15, -87};
// Where the food plate rests while food is put on it.
constexpr eng::Vec2 kPlateIn{-342, -87};
constexpr eng::Vec2 kPotPos{-51.9f, -39.2f};

constexpr std::array<const char*, 4> kFoodVoices{"237218", "237219", "237220", "237221"};

// The pieces a quick start puts straight into the pot, by food id.
struct PotPieces {
    int id;
    int count;
};
constexpr std::array<PotPieces, 4> kQuickPot{{{1, 5}, {2, 24}, {3, 5}, {4, 4}}};

// The fire sound's stretches: the clip's start plays once, then [from, to] repeats.
struct Segment {
    double from, to;
};
constexpr std::array<Segment, 2> kFireSegments{{{0.11, 2.024}, {2.025, 8.410}}};

using eng::live;

}  // namespace

Main::Main() { setClassName("Main"); }

// The order matters: enterType hangs its nodes on the view node that createEmptyNode makes.
void Main::onRender() {
    LayerTouch::onRender();
    createEmptyNode();
    initView();
    enterType();
}

void Main::onExitTransitionStart() {
    // This call reads _handle, so it must run before the handle is set to 0, which means that no
    // fire sound is held.
    stopSubsectionEffect();
    // Only clearing the loop would let the clip play out over the next scene.
    sound::stopSound(_handle);
    _handle = 0;
    removeCutpart();
}

// Places on this node count from the middle of the screen, lowered by Y_OFFSET, so an x of
// -V::w_2() - 300 lies 300 beyond the left edge.
void Main::createEmptyNode() {
    _viewNode = U::loadNode();
    _viewNode->to(this, 2).p(V::w_2(), V::h_2() - host::settings().Y_OFFSET);
    _viewNode->bindTouch();
}

void Main::initView() {
    const auto& g = host::settings();
    auto wall = U::loadBg("warmsoupmake/bg/1.png", g.BG_SCALE);
    wall->to(this, -2).py(390.5f);
    wall->bindTouch();
    U::loadBg("warmsoupmake/bg/2.png", g.BG_SCALE)->to(this, -1).py(-24.4f);

    const float w = wall->cw(), h = wall->ch();
    D::img("warmsoupmake/bg/4.png")->to(wall, 0).p(w / 2 + 230, h * 0.7f);
    D::img("warmsoupmake/bg/part/1.png")->to(wall, 1).p(w / 2 - 300, h * 0.8f).scale(0.8f);
    D::img("warmsoupmake/bg/part/2.png")->to(wall, 0).p(w / 2 - 300, h * 0.8f - 14).scale(0.8f);
    for (float dx : {-340.0f, -260.0f}) {
        auto glove = D::img(dx < -300 ? "warmsoupmake/bg/part/3.png" : "warmsoupmake/bg/part/4.png");
        glove->to(wall, 2).p(w / 2 + dx, h * 0.8f - 60).scale(0.8f);
        common::brethNode(glove.get());
    }
    D::img("warmsoupmake/bg/6.png")->to(this, 1).p(70 + g.X_OFFSET, 430).scale(g.BG_SCALE);
}

void Main::enterType() {
    auto* scene = dynamic_cast<Warmsoupmake*>(getScene());
    // A scene of another type counts as one without a quick index and gets the normal start.
    std::optional<int> quick = scene ? scene->_quickIndex : std::nullopt;
    if (!quick) {
        readyFood();
        return;
    }
    struct QuickStart {
        int index;
        void (Main::*start)(int);
    };
    static constexpr std::array<QuickStart, 7> kQuickStarts{{
        {1, &Main::quickFood},
        {2, &Main::quickFood},
        {3, &Main::quickFood},
        {4, &Main::quickFood},
        {5, &Main::quickPot},
        {6, &Main::quickFlavour},
        {7, &Main::quickStir},
    }};
    // An index without a row starts nothing: 8 would leave just the room.
    for (const auto& row : kQuickStarts)
        if (row.index == *quick) (this->*row.start)(*quick);
}

// The board comes first because chooseFinish places the potato by it.
void Main::quickFood(int id) {
    loadBoard();
    chooseFinish(id);
}

void Main::quickPot(int) { initFlavor(); }

// Adds 5 + 24 + 5 + 4 = 38 pieces, with one loadPotFood call for each.
void Main::fillPot() {
    loadPot();
    loadStove();
    if (Pot* pot = live(_pot))
        for (const auto& row : kQuickPot)
            for (int i = 0; i < row.count; ++i) pot->loadPotFood(row.id);
}

void Main::quickFlavour(int) {
    fillPot();
    setFlavourIds();
    loadUI(true);
    if (Pot* pot = live(_pot)) pot->waterHigh();
}

void Main::quickStir(int) {
    fillPot();
    loadSpoon();
    if (Pot* pot = live(_pot)) pot->waterHigh();
}

// ---- foods --------------------------------------------------------------------------------

void Main::readyFood() {
    loadUI();
    soundVoice::play("237200");
    loadBoard();
}

void Main::loadUI(bool isFlavour) {
    // Four or more entries scroll, three do not. The Ui is given the address of _curFoods, so
    // removals made in this class change the very list it points to.
    bool scrolls = _curFoods.size() > 3;
    auto ui = std::make_shared<Ui>(Ui::Params{
        .main = this, .food = &_curFoods, .isFlavour = isFlavour, .clickMove = scrolls, .isautoMove = scrolls});
    ui->to(_viewNode, 2).p(V::w_2() + 200, host::settings().Y_OFFSET);
    ui->enter();
    _ui = ui;
    _stage = isFlavour ? Stage::Flavour : Stage::Menu;
}

void Main::removeUI() {
    if (Ui* ui = live(_ui)) {
        ui->stop();
        ui->remove();
    }
    _ui.reset();
}

void Main::loadBoard() {
    auto board = std::make_shared<Board>(this);
    board->to(_viewNode, 2).p(kBoardPos).scale(0.9f);
    _board = board;
}

// Ids 1 to 3 close the menu and go straight to makeFood. Id 4 gets a peeling step first, and this
// path leaves both the menu and the id in _curFoods in place. Other ids do nothing, as foodVoice
// ignores them too.
void Main::chooseFinish(int chooseId) {
    foodVoice(chooseId);
    if (chooseId >= 1 && chooseId <= 3) {
        removeUI();
        makeFood(chooseId);
        return;
    }
    if (chooseId != 4) return;
    eng::Vec2 at = kBoardPos + eng::Vec2{0, 10};
    if (Board* board = live(_board)) at = board->p() + eng::Vec2{0, 10};
    auto potato = std::make_shared<Peelpotato>(Peelpotato::Params{.main = this});
    potato->to(_viewNode, 10).p(at);
    potato->bindTouch();
    _pellPotato = potato;
    auto knife = std::make_shared<Knife>(Knife::Params{.main = this, .initScale = 0.8f});
    knife->to(_viewNode, 10).p(V::w_2() + 100, -19.2f).scale(0.8f);
    _knife = knife;
    _stage = Stage::Peeling;
}

void Main::foodVoice(int id) {
    if (id >= 1 && id <= static_cast<int>(kFoodVoices.size())) soundVoice::play(kFoodVoices[static_cast<size_t>(id - 1)]);
}

// Puts a whole food on the board, brings the plate in and unlocks the food after 0.5 s. The timer
// holds a weak pointer, so it does not keep a removed food alive, and live() skips one that is
// gone.
template <class Food>
void Main::boardFood() {
    auto food = std::make_shared<Food>(typename Food::Params{.main = this});
    food->to(_viewNode, 2).p(kBoardPos);
    if constexpr (std::is_same_v<Food, Strippingcorn>) _corns.clear();
    loadPlate();
    performWithDelay(
        [w = std::weak_ptr<Food>(food)] {
            if (Food* f = live(w)) f->_lock = false;
        },
        0.5f);
}

void Main::makeFood(int chooseId) {
    // One row per food: the stage it opens, and either the whole food on the board or the
    // cutting with its number of cuts (the potato with a splash as it lands).
    struct FoodRow {
        int id;
        Stage stage;
        void (Main::*board)();
        int cuts;
        bool splash;
    };
    static constexpr FoodRow kRows[] = {
        {1, Stage::Cabbage, &Main::boardFood<Vegetables>, 0, false},
        {2, Stage::Corn, &Main::boardFood<Strippingcorn>, 0, false},
        {3, Stage::Meat, nullptr, 5, false},
        {4, Stage::Potato, nullptr, 4, true},
    };
    // This comes before the row lookup, so an id without a row also leaves the list and becomes
    // _foodIndex. loadCutFruit and cutOver read that index later to tell which food is being cut.
    T::removeOrder(_curFoods, chooseId);
    _foodIndex = chooseId;
    const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [chooseId](const FoodRow& r) { return r.id == chooseId; });
    if (row == std::end(kRows)) return;
    if (row->splash) {
        const float y = host::settings().Y_OFFSET;
        P::newParticle("particle/xiaowan.plist", V::w_2() + 22, V::h_2() - 77 - y)->to(this, 99);
        soundEffect::play("23726034");
    }
    // A null board method means cutting: id 3 gets the streak and a cut layer with 5 cuts, while
    // id 1 runs boardFood and its 0 goes unused.
    if (row->board) {
        (this->*row->board)();
    } else {
        loadSteak();
        loadCutLayer(row->cuts);
    }
    _stage = row->stage;
}

void Main::loadPlate() {
    _platePos = {-V::w_2() - 300, -87};
    auto plate = std::make_shared<Plate>(Plate::Params{.main = this});
    plate->to(_viewNode, 1).p(_platePos);
    plate->bindTouch();
    plate->enter();
    _plate = plate;
}

// The comparison protects a newer plate: once _plate points to another one, a late call for the
// old plate changes nothing.
void Main::forgetPlate(const eng::Node* plate) {
    if (plate && _plate.lock().get() == plate) _plate.reset();
}

// Calls in quick succession share one burst and one sound: a living particle is not replaced, and
// _particleSound stays up until the timer lowers it after the clip's length.
void Main::playPutParticle() {
    if (!live(_particle)) {
        _particle = P::burst("particle/caiye.plist", _viewNode.get(), kPlateIn, 99, 1);
    }
    if (!_particleSound) {
        soundEffect::play("23728034");
        _particleSound = true;
        performWithDelay([this] { _particleSound = false; },
                         static_cast<float>(soundVoice::getVoiceTime("sfx23728034", 1)));
    }
}

void Main::loadSteak() {
    auto streak = eng::MotionStreak::create(0.3f, 1, 10, {255, 255, 255}, "common/streak.png");
    addChild(streak, 1999);
    _streak = streak;
}

void Main::loadCutLayer(int count) {
    auto cut = std::make_shared<Cut>(Cut::Params{.layer = this, .cutcount = count});
    cut->to(this, 10);
    _cutFruitLayer = cut;
}

// Chooses by _foodIndex, so makeFood must have run first; a food that is not cut gives null.
std::shared_ptr<eng::Node> Main::loadCutFruit() {
    if (_foodIndex == 3) return loadCutmeat();
    if (_foodIndex == 4) return loadCutpotato();
    return nullptr;
}

// The food node sits on the board: its place goes through the view node, which is lowered by
// Y_OFFSET.
std::shared_ptr<eng::Node> Main::loadCutmeat() {
    auto meat = std::make_shared<Cutmeat>(Cutmeat::Params{.layer = this, .image = "warmsoupmake/UI/meat.png"});
    meat->to(this, 5).p(_viewNode->p() + kBoardPos).scale(1);
    _cutFruit = meat;
    return meat;
}

std::shared_ptr<eng::Node> Main::loadCutpotato() {
    auto potato =
        std::make_shared<Cutpotato>(Cutpotato::Params{.layer = this, .image = "warmsoupmake/UI/potato2.png"});
    potato->to(this, 5).p(_viewNode->p() + kBoardPos).scale(1);
    _cutFruit = potato;
    return potato;
}

// loadPlate already calls enter on the plate it makes, so only a plate found alive is sent in
// here. Either way the plate then gets the id of the food just cut.
void Main::cutOver() {
    Plate* plate = live(_plate);
    if (!plate) {
        loadPlate();
        plate = live(_plate);
    } else {
        plate->enter();
    }
    if (plate) plate->_id = _foodIndex;
}

// The food hangs on this layer and not on the cut layer, so it is removed separately. Both
// pointers are reset, so a repeated call, such as the one on leaving the scene, finds nothing to
// do.
void Main::removeCutpart() {
    if (Cut* cut = live(_cutFruitLayer)) {
        cut->closeSchedule();
        cut->stop();
        cut->remove();
    }
    if (auto fruit = _cutFruit.lock(); fruit && !fruit->isDestroyed()) fruit->removeFromParent();
    _cutFruitLayer.reset();
    _cutFruit.reset();
}

// ---- pot, flavours, stirring --------------------------------------------------------------

void Main::initFlavor() {
    // Clears the board, menu and plates in one go; what hangs on the layer itself, such as the
    // streak, stays. It must come before the loads, or it would take the new pot away too.
    _viewNode->removeAllChildren();
    loadPot();
    loadStove();
    loadSoupPlate();
    NV::removeAd();
    _stage = Stage::Pot;
}

void Main::loadPot() {
    auto pot = std::make_shared<Pot>(Pot::Params{.layer = this, .image = "warmsoupmake/pot/1.png"});
    pot->to(_viewNode, 1).p(kPotPos);
    pot->boiling();
    _pot = pot;
}

void Main::loadStove() {
    auto stove = std::make_shared<Stove>(Stove::Params{.layer = this, .image = "warmsoupmake/1.png"});
    stove->to(_viewNode, 0).p(7, -87);
    stove->loadFire();
    _stove = stove;
}

void Main::loadSoupPlate() {
    _soupPlatePos = {V::w_2() + 300, 122};
    auto plate = std::make_shared<Plate>(Plate::Params{.main = this, .id = 1});
    plate->to(_viewNode, 70).p(_soupPlatePos);
    plate->soupSceneEnter();
    plate->hideShadow();
    _soupPlate = plate;
}

void Main::plateGuide() {
    if (Plate* plate = live(_soupPlate)) common::PMethod.openGuide(plate, 1.0f);
}

void Main::cancelPlateGuide() {
    if (Plate* plate = live(_soupPlate)) common::PMethod.stopGuide(plate);
}

// Starts the clip afresh and loops one stretch of it. Index 1 plays up to 2.024 s, jumps back to
// 0.11 s and repeats those 1.914 s; index 2 plays from the clip's start to 8.410 s and then
// repeats from 2.025 s. The callback captures its own handle, so it does not seek a clip started
// later.
void Main::subsectionEffect(int index) {
    if (index < 1 || index > static_cast<int>(kFireSegments.size())) return;
    sound::stopSound(_handle);
    _handle = soundEffect::play("23723117");
    const Segment seg = kFireSegments[static_cast<size_t>(index - 1)];
    sound::setTimeCallback(_handle, seg.to, [h = _handle, from = seg.from] { sound::setCurrentTime(h, from); });
}

void Main::stopSubsectionEffect() {
    if (_handle) sound::clearTimeCallback(_handle);
}

void Main::isLoadOK() {
    // This is what will be left after one more removal: with 4 listed n is 3 and the button comes,
    // with 3 listed n is 2 and it leaves. Casting before the subtraction makes an empty list give
    // -1 instead of wrapping round.
    const auto n = static_cast<int>(_curFoods.size()) - 1;
    if (n == 3) {
        loadOkBtn();
        soundEffect::play("23726037");
    } else if (n == 2) {
        if (OkBtn* ok = live(_okBtn)) ok->leave();
        soundEffect::play("23726038");
    }
}

void Main::curflavourFinish(int chooseId) {
    removeUI();
    T::removeOrder(_curFoods, chooseId);
    switch (_curFoods.size()) {
        case 4:
        case 3:
            loadUI(true);
            break;
        case 2:
            // With two left the spoon comes only if the ok button is alive and locked; a tap on
            // the unlocked button is the other way to it, through bindOkTouch.
            if (OkBtn* ok = live(_okBtn); ok && ok->_lock) loadSpoon();
            break;
        default:
            break;
    }
}

void Main::loadOkBtn() {
    if (live(_okBtn)) return;
    const auto& g = host::settings();
    // Turns a screen place into one on the view node by subtracting that node's own place,
    // (V::w_2(), V::h_2() - Y_OFFSET), which is why Y_OFFSET is added.
    auto ok = std::make_shared<OkBtn>(
        common::OkBtnParams{.pos = eng::Vec2{650 + 2 * g.X_OFFSET - V::w_2(), 780 + g.Y_OFFSET - V::h_2()}});
    ok->to(_viewNode, 69);
    bindOkTouch(ok.get());
    _okBtn = ok;
    ok->enter();
}

void Main::bindOkTouch(OkBtn* okBtn) {
    if (!okBtn) return;
    // The closure is stored in the button itself, so it holds a raw pointer; a shared one would
    // make the button keep itself alive.
    okBtn->btnEven = [this, okBtn] {
        if (Ui* ui = live(_ui)) ui->_lock = true;
        if (okBtn->_lock) return;
        if (Ui* ui = live(_ui)) {
            ui->leave(true);
            soundEffect::play("23726038");
        }
        loadSpoon();
    };
}

void Main::loadSpoon() {
    auto spoon = std::make_shared<Spoon>(Spoon::Params{.main = this});
    spoon->to(_viewNode, 33).p(-50, V::h_2() + 200).scale(0.8f);
    spoon->enter();
    _spoon = spoon;
    _stage = Stage::Stirring;
}

void Main::loadBar() {
    auto bar = std::make_shared<Bar>(Bar::Params{.main = this, .image = "warmsoupmake/bar/bottom.png"});
    bar->to(_viewNode, 4).p(-V::w_2() - 200, -40);
    bar->actionIn();
    _bar = bar;
}

void Main::soupFinish() {
    // While the sparkle lives, about a second, further calls are ignored, so the closing steps are
    // not scheduled twice.
    if (live(_finishParticle)) return;
    soundEffect::play("23728038");
    auto sparkle = P::newParticle("particle/zhuwanla.plist", kPotPos.x, kPotPos.y);
    sparkle->to(_viewNode, 100);
    _finishParticle = sparkle;
    _stage = Stage::Finish;
    performWithDelay(
        [this] {
            if (auto* sparkle = live(_finishParticle)) sparkle->remove();
            Pot* pot = live(_pot);
            // _falseUp appears in the same callback that hides _up, so the swap falls within one
            // frame.
            if (pot && eng::alive(pot->_falseUp)) pot->_falseUp->show();
            if (auto* up = live(_up)) up->setVisible(false);
            if (pot) pot->showInCenter();
        },
        1);
}

void Main::loadMask() {
    auto mask = U::loadNodeMask({.contentSize = {2 * V::w(), 2 * V::h()}, .color = {0, 0, 0}, .opacity = 0});
    mask->to(_viewNode, 0).p(V::w_2(), V::h_2());
    // Dims to 150 of 255, so the scene still shows through. At order 0 the mask stays below higher
    // nodes, such as the pot as loadPot adds it.
    A::fadeTo(0.3f, 150).at(mask);
    _mask = mask;
}

}  // namespace warmsoupmake
