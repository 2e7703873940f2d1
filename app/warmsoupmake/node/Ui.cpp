#include "app/warmsoupmake/node/Ui.h"

#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Uiflavour.h"
#include "app/warmsoupmake/node/Uifood.h"
#include "engine/nodes/ClippingNode.h"
#include "framework/A.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace warmsoupmake {

using namespace dv;
using common::gui::ScrollView;

Ui::Ui(const Params& p)
    : _main(p.main), _pendingFood(p.food), _isFlavour(p.isFlavour), _clickMove(p.clickMove), _isautoMove(p.isautoMove) {
    setClassName("Ui");
}

void Ui::enter() {
    soundEffect::play("23726030");
    const auto& g = host::settings();
    const float x = g.X_OFFSET >= 60 ? V::w_2() - 160 : V::w_2() - 120;
    _enterAct = A::line({A::fn([this] { loadScrollView(); }), A::moveTo(0.3f, {x, g.Y_OFFSET}),
                         A::fn([this] { bindTouch(); }), A::fn([this] {
                             _lock = false;
                             foodGuide();
                         })})
                    .at(this);
}

void Ui::leave(bool isFinish) {
    unbindTouch();
    // A leaving panel offers nothing more: its slide-in must not unlock it on arrival.
    _leaving = true;
    _lock = true;
    _enterAct.stop();
    A::line({A::moveTo(0.3f, {V::w_2() + 300, host::settings().Y_OFFSET}), A::fn([this, isFinish] {
                 if (isFinish) _main->removeUI();
             })})
        .at(this);
}

void Ui::loadScrollView() {
    if (_scrollView) return;
    display("warmsoupmake/UI/UI.png");
    auto stencil = U::loadNodeMask({.contentSize = {230, 386}, .color = {0, 0, 0}});
    _clip = eng::ClippingNode::create(stencil);
    _clip->setInverted(false);
    _clip->setAlphaThreshold(0);
    _clip->setAnchorPoint({0.5f, 0.5f});
    _clip->setPosition(cw() / 2, ch() / 2 + 2);
    addChild(_clip, 10);
    _clip->bindTouch();
    _scrollView = ScrollView::create({.rect = {0, 0, 230, V::h()},
                                      .itemsSpace = 150,
                                      .items = loadChoose(),
                                      .clickMove = _clickMove,
                                      .isautoMove = _isautoMove,
                                      .uipath = "warmsoupmake/UI/UI.png"});
    _scrollView->to(_clip.get(), 10).p(0, 0).anchor(0.5f, 0.5f).scale(0.85f);
}

std::vector<std::shared_ptr<eng::Node>> Ui::loadChoose() { return _isFlavour ? loadFlavour() : loadFood(); }

std::vector<std::shared_ptr<eng::Node>> Ui::loadFood() {
    removeFood();
    if (_pendingFood)
        for (int id : *_pendingFood) {
            if (!foodRow(id)) continue;
            auto item = std::make_shared<Uifood>(Uifood::Params{.parent = this, .main = _main, .id = id});
            item->scale(foodRow(id)->menuScale);
            _foods.push_back(item);
        }
    return _foods;
}

std::vector<std::shared_ptr<eng::Node>> Ui::loadFlavour() {
    removeFood();
    if (_pendingFood)
        for (int id : *_pendingFood) {
            auto item = std::make_shared<Uiflavour>(Uiflavour::Params{.parent = this, .main = _main, .id = id});
            item->scale(1);
            _foods.push_back(item);
        }
    return _foods;
}

void Ui::removeFood() {
    for (auto& item : _foods)
        if (eng::alive(item)) item->removeFromParent();
    _foods.clear();
}

eng::Node* Ui::randFood() const {
    std::vector<eng::Node*> shown;
    for (const auto& item : _foods)
        if (eng::alive(item) && ScrollView::inBand(item->getPosition().y)) shown.push_back(item.get());
    return T::random(shown).value_or(nullptr);
}

void Ui::foodGuide() {
    if (_guideClosed || (_guide && _guide->isRunning())) return;
    _guide = A::cycle({A::delay(3), A::fn([this] {
                           soundEffect::play(23700001);
                           eng::Node* item = randFood();
                           if (!item) return;
                           _guideIndex = item->weak();
                           _oldScale = item->getScale();
                           const float s = _oldScale;
                           A::line({A::scaleTo(0.2f, 1.1f * s), A::scaleTo(0.1f, s), A::scaleTo(0.2f, 1.1f * s),
                                    A::scaleTo(0.1f, s)})
                               .at(item);
                       })})
                 .at(this);
}

void Ui::closeGuide() {
    _guideClosed = true;
    if (!_guide) return;
    if (auto item = _guideIndex.lock(); eng::alive(item)) {
        item->stopAllActions();
        item->setScale(_oldScale);
    }
    _guide->stop();
    _guide.reset();
}

}  // namespace warmsoupmake
