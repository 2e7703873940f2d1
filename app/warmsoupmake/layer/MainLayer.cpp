#include "app/warmsoupmake/layer/MainLayer.h"

#include <algorithm>

#include "app/warmsoupmake/layer/CutLayer.h"
#include "app/warmsoupmake/node/Board.h"
#include "app/warmsoupmake/node/Cutfood.h"
#include "app/warmsoupmake/node/Knife.h"
#include "app/warmsoupmake/node/Peelpotato.h"
#include "app/warmsoupmake/node/Plate.h"
#include "app/warmsoupmake/node/Strippingcorn.h"
#include "app/warmsoupmake/node/Ui.h"
#include "app/warmsoupmake/node/Vegetables.h"
#include "framework/A.h"
#include "framework/P.h"
#include "framework/SceneRegistry.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace warmsoupmake {

using namespace dv;
using eng::Vec2;

Warmsoupmake::Warmsoupmake(const dv::Params& p) : Scene(p), _quickIndex(p.quickIndex) { setClassName("Warmsoupmake"); }

namespace {
[[maybe_unused]] const bool registered = [] {
    dv::registerScene("warmsoupmake", dv::sceneEntry<Warmsoupmake, Main>());
    return true;
}();
float yOffset() { return host::settings().Y_OFFSET; }
}  // namespace

Main::Main() { setClassName("Main"); }

void Main::onRender() {
    LayerTouch::onRender();
    createEmptyNode();
    enterType();
}

void Main::createEmptyNode() {
    _viewNode = U::loadNode();
    _viewNode->to(this, 2).p(V::w_2(), V::h_2() - yOffset());
    _viewNode->bindTouch();
}

void Main::enterType() {
    auto* scene = dynamic_cast<Warmsoupmake*>(getScene());
    const std::optional<int> q = scene ? scene->_quickIndex : std::nullopt;
    if (!q) {
        readyFood();
    } else if (*q >= 1 && *q <= 4) {
        loadBoard();
        chooseFinish(*q);
    }
}

void Main::readyFood() {
    loadUI();
    soundVoice::play("237200");
    loadBoard();
}

void Main::loadUI(bool isFlavour) {
    const bool many = _curFoods.size() > 3;
    _ui = Ui::create({.main = this, .food = &_curFoods, .isFlavour = isFlavour, .clickMove = many, .isautoMove = many});
    _ui->to(_viewNode, 2).p(V::w_2() + 200, yOffset());
    _ui->enter();
}

void Main::removeUI() {
    if (!_ui) return;
    _ui->stop();
    _ui->remove();
    _ui.reset();
}

void Main::loadBoard() {
    _board = std::make_shared<Board>(this);
    _board->to(_viewNode, 2).p(15, -87).scale(0.9f);
}

void Main::chooseFinish(int chooseId) {
    static constexpr const char* kVoices[] = {"237218", "237219", "237220", "237221"};
    if (chooseId >= 1 && chooseId <= 4) soundVoice::play(kVoices[chooseId - 1]);
    if (chooseId >= 1 && chooseId <= 3) {
        removeUI();
        makeFood(chooseId);
    } else if (chooseId == 4) {
        _pellPotato = Peelpotato::create({.main = this});
        const Vec2 b = _board ? _board->p() : Vec2{15, -87};
        _pellPotato->to(_viewNode, 10).p(b.x, b.y + 10);
        _pellPotato->bindTouch();
        _knife = Knife::create({.main = this, .initScale = 0.8f});
        _knife->to(_viewNode, 10).p(V::w_2() + 100, -19.2f).scale(0.8f);
    }
}

void Main::makeFood(int chooseId) {
    std::erase(_curFoods, chooseId);
    _foodIndex = chooseId;
    if (chooseId == 1) {
        auto cabbage = Vegetables::create({.main = this});
        cabbage->to(_viewNode, 2).p(15, -87);
        loadPlate();
        performWithDelay([w = std::weak_ptr<Vegetables>(cabbage)] {
            if (auto c = w.lock()) c->_lock = false;
        }, 0.5f);
    } else if (chooseId == 2) {
        auto corn = Strippingcorn::create({.main = this});
        corn->to(_viewNode, 2).p(15, -87);
        _corns.clear();
        loadPlate();
        performWithDelay([w = std::weak_ptr<Strippingcorn>(corn)] {
            if (auto c = w.lock()) c->_lock = false;
        }, 0.5f);
    } else if (chooseId == 3) {
        loadSteak();
        loadCutLayer(5);
    } else if (chooseId == 4) {
        P::newParticle("particle/xiaowan.plist", V::w_2() + 22, V::h_2() - 77 - yOffset())->to(this, 99);
        soundEffect::play("23726034");
        loadSteak();
        loadCutLayer(4);
    }
}

void Main::loadPlate() {
    _platePos = {-V::w_2() - 300, -87};
    _plate = Plate::create({.main = this});
    _plate->to(_viewNode, 1).p(_platePos);
    _plate->bindTouch();
    _plate->enter();
}

void Main::playPutParticle() {
    if (!_particle) {
        _particle = true;
        auto p = P::newParticle("particle/caiye.plist", -342, -87);
        p->to(_viewNode, 99);
        p->performWithDelay([this, w = eng::Node::Weak(p)] {
            _particle = false;
            if (auto n = w.lock()) n->removeFromParent();
        }, 1);
    }
    if (!_particleSound) {
        _particleSound = true;
        soundEffect::play("23728034");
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
    _cutFruitLayer = Cut::create({.layer = this, .cutcount = count});
    _cutFruitLayer->to(this, 10);
}

std::shared_ptr<eng::Node> Main::loadCutFruit() {
    if (_foodIndex == 3) return loadCutmeat();
    if (_foodIndex == 4) return loadCutpotato();
    return nullptr;
}

namespace {
std::shared_ptr<eng::Node> placeCutFood(Main* main, const std::string& image, Cutkind kind) {
    auto food = Cutfood::create({.layer = main, .image = image, .kind = kind});
    // On the board, which lies in the view node.
    food->to(main, 5).p(main->convertToNodeSpace(main->_viewNode->convertToWorldSpace({15, -87}))).scale(1);
    main->_cutFruit = food;
    return food;
}
}  // namespace

std::shared_ptr<eng::Node> Main::loadCutmeat() { return placeCutFood(this, "warmsoupmake/UI/meat.png", Cutkind::meat); }
std::shared_ptr<eng::Node> Main::loadCutpotato() {
    return placeCutFood(this, "warmsoupmake/UI/potato2.png", Cutkind::potato);
}

void Main::cutOver() {
    if (!_plate) loadPlate();
    else _plate->enter();
    _plate->_id = _foodIndex;
}

void Main::removeCutpart() {
    if (_cutFruitLayer) {
        _cutFruitLayer->closeSchedule();
        _cutFruitLayer->stop();
        _cutFruitLayer->remove();
        _cutFruitLayer.reset();
    }
    if (auto food = _cutFruit.lock()) food->removeFromParent();
    _cutFruit.reset();
}

void Main::initFlavor() {
    ++_flavorStages;
    _viewNode->removeAllChildren();
    _ui.reset();
    _plate.reset();
}

}  // namespace warmsoupmake
