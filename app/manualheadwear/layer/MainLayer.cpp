#include "app/manualheadwear/layer/MainLayer.h"

#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/manualheadwear/node/Leaf.h"
#include "app/manualheadwear/node/Rattan.h"
#include "app/manualheadwear/node/Twinerattan.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"
#include "host/Game.h"
#include "host/Settings.h"

namespace manualheadwear {

namespace {

using common::X;
using common::Y;
using common::BG;

constexpr eng::Vec2 kPlatePlace{747.1f, 163.4f};  // x without X_OFFSET

void particleAt(eng::Node* parent, const std::string& plist, eng::Vec2 at, int z, float seconds) {
    if (!eng::alive(parent)) return;
    auto p = dv::P::newParticle(plist, at.x, at.y);
    p->to(parent, z);
    p->performWithDelay(
        [w = eng::Node::Weak(p)] {
            if (auto n = w.lock()) n->removeFromParent(true);
        },
        seconds);
}

// An iris on the layer with its follow node at `centre`, scale `radius`, linked every frame.
std::shared_ptr<dv::Sprite> iris(Main* layer, eng::Vec2 centre, float radius) {
    auto mask = common::PMethod.loadMask({.imgPath = "loading/bg.png", .parent = layer, .pos = centre});
    if (!mask) return nullptr;
    mask->setClassName("Iris");
    if (auto follow = common::PMethod.of(mask)._follow.lock()) follow->setScale(radius);
    common::PMethod.updateMask(mask);
    return mask;
}

}  // namespace

Main::Main() : _guiderattans(std::make_shared<std::vector<std::weak_ptr<Rattan>>>()) { setClassName("Main"); }

eng::Vec2 Main::barPos() {
    return X() >= 60 ? eng::Vec2{800 + 2 * X(), 230 + Y()} : eng::Vec2{850 + 2 * X(), 230 + Y()};
}

void Main::onRender() {
    loadBg();
    loadOkBtn();
    loadModel();
    loadDetectMask();
    beginManual();
}

void Main::loadBg() {
    _emptyNode = dv::Node::create();
    _emptyNode->setClassName("Room");
    _emptyNode->setContentSize({dv::V::w(), dv::V::h()});
    _emptyNode->to(this, 0).p(0, 0).anchor(0, 0);
    dv::D::img("manualheadwear/bg/bg.png")->to(_emptyNode, 0).p(dv::V::w_2(), 349.4f).scale(BG());
    dv::D::img("manualheadwear/bg/board.png")->to(_emptyNode, 1).p(dv::V::w_2(), -23.0f).scale(BG());
    dv::D::img("manualheadwear/bg/pen.png")->to(_emptyNode, 2).p(110 + X(), 150);
    dv::D::img("manualheadwear/bg/box.png")->to(_emptyNode, 2).p(880 + X(), 420);
}

void Main::loadOkBtn() {
    _okBtn = common::OkBtnBase::create();
    _okBtn->to(this, 999);
    bindOkTouch();
}

void Main::bindOkTouch() {
    // The button is this layer's child: the layer is there whenever it calls.
    _okBtn->btnEven = [this] {
        if (_stage == 2) finish(false);
    };
}

void Main::loadModel() {
    _model = dv::D::img("manualheadwear/model.png");
    _model->setClassName("Model");
    _model->to(_emptyNode, 5).p(353 + X(), 215);
    dv::D::img("manualheadwear/shadow.png")->to(_model, -1).p(_model->cw() / 2, 20);
    auto line1 = dv::D::img("manualheadwear/rattanline.png");
    line1->to(_model, 2).p(167.4f, 270.1f).opacity(0);
    auto line2 = dv::D::img("manualheadwear/rattanline.png");
    line2->to(_model, 2).p(166.2f, 251.5f).rotate(176).opacity(0);
    _lines = {line1, line2};
    _twinerattan = std::make_shared<Twinerattan>(this, "manualheadwear/rattan/010001.png");
    _twinerattan->to(_model, 3).p(165.2f, 293.8f).hide();
}

void Main::loadDetectMask() {
    _rattanmask = dv::U::loadNodeMask({.contentSize = {400, 300}, .color = {255, 255, 255}, .opacity = 0});
    _rattanmask->setClassName("RattanZone");
    _rattanmask->to(this, 111).p(354.9f + X(), 343.3f);
}

void Main::beginManual() {
    auto cover = dv::D::img("loading/bg.png");
    cover->setClassName("Cover");
    cover->to(this, 5554).p(dv::V::w_2(), dv::V::h_2()).scale(BG());
    auto mask = iris(this, _model->worldpoint(), 0);
    if (mask) {
        if (auto follow = common::PMethod.of(mask)._follow.lock()) {
            dv::A::line({dv::A::fn([c = eng::Node::Weak(cover)] {
                             if (auto n = c.lock()) n->removeFromParent(true);
                         }),
                         dv::A::easing("backout", dv::A::scaleTo(2.5f, 1.5f)),
                         dv::A::fn([m = eng::Node::Weak(mask), f = follow->weak()] {
                             if (auto n = m.lock()) n->removeFromParent(true);
                             if (auto n = f.lock()) n->removeFromParent(true);
                         })})
                .at(follow);
        }
    }
    performWithDelay(
        [this] {
            loadPlate();
            dv::soundVoice::play("237185");
        },
        1);
}

void Main::loadPlate() {
    _plate = dv::D::img("manualheadwear/plate.png");
    _plate->setClassName("Plate");
    _plate->to(_emptyNode, 6).p(kPlatePlace.x + 300 + X(), kPlatePlace.y);
    dv::D::img("manualheadwear/plate2.png")->to(_plate, -1).p(_plate->cw() / 2, _plate->ch() / 2 - 8);
    dv::soundEffect::play("23721020");
    dv::A::line({dv::A::easing("backout", dv::A::moveBy(0.5f, {-300, 0})), dv::A::fn([this] {
                     _rattanLock = false;
                     _stageNow = Stage::Rattans;
                     firstGuide();
                 })})
        .at(_plate);
    loadRattan();
    common::PMethod.openGuideItems(_guiderattans);
}

void Main::loadRattan() {
    for (int id = 1; id <= 2; ++id) {
        const RattanPlace& place = rattanPlace(id);
        auto rattan = std::make_shared<Rattan>(RattanParams{
            .layer = this, .image = "manualheadwear/rattan" + std::to_string(id) + ".png", .id = id, .iniP = place.plate});
        rattan->to(_plate, 1).p(place.plate).rotate(place.plateTurn);
        _rattans.push_back(rattan);
        _guiderattans->push_back(rattan);
        dv::A::line({dv::A::delay(0.2f), dv::A::moveBy(0.1f, {-10, 0}), dv::A::delay(0.1f), dv::A::moveBy(0.1f, {10, 0})})
            .at(rattan);
    }
}

void Main::firstGuide() {
    for (auto& line : _lines) {
        dv::A::cycle({dv::A::fn([] { dv::soundEffect::play("23720009"); }), dv::A::fadeTo(0.5f, 255),
                      dv::A::fadeTo(0.5f, 0)},
                     2)
            .at(line);
    }
}

void Main::modelShake() { dv::A::jumpBy(0.1f, {0, 0}, 4, 2).at(_model); }

void Main::twine() {
    _stageNow = Stage::Twine;
    for (auto& w : _rattans)
        if (auto r = w.lock()) r->hide();
    dv::soundEffect::play("23721023");
    _twinerattan->show();
    dv::A::line({dv::A::file("manualheadwear/rattan/01000", 7, 0.1f), dv::A::fn([this] { plateOut(); })})
        .at(_twinerattan);
    dv::soundEffect::play("23720016");
    particleAt(_model.get(), "particle/manual/chanrao1.plist", {165, 260}, 999, 2);
    particleAt(_model.get(), "particle/manual/chanrao2.plist", {165, 260}, 999, 2);
}

void Main::plateOut() {
    _stage = 2;
    _stageNow = Stage::Zoom;
    dv::soundEffect::play("23721028");
    dv::A::line({dv::A::moveTo(0.3f, {dv::V::w() + 200, _plate->py()}), dv::A::fn([this] {
                     scaleModel();
                     _plate->removeFromParent(true);
                 })})
        .at(_plate);
}

void Main::scaleModel() {
    dv::A::line({dv::A::union_({dv::A::scaleTo(0.5f, 1.3f), dv::A::moveBy(0.5f, {0, Y() - 200})}), dv::A::fn([this] {
                     loadScrollUI();
                     _twinerattan->loadLineInRattan();
                 })})
        .at(_emptyNode);
}

void Main::loadScrollUI() {
    std::vector<std::shared_ptr<common::Item>> items;
    for (int id = 1; id <= 6; ++id) {
        const std::string pic = "manualskirt/ui/item" + std::to_string(id) + ".png";
        auto item = std::make_shared<Leaf>(
            common::ItemParams{.layer = this, .image = pic, .id = id, .dImage = pic, .size = 1});
        item->setScale(1);
        items.push_back(item);
    }
    auto bar = common::Scrollview::create({.mainLayer = this,
                                           .clipImg = "manualskirt/ui/ui.png",
                                           .needPreview = false,
                                           .items = items,
                                           .itemsSpace = 140,
                                           .maxperpage = 3,
                                           .isScroll = true,
                                           .maxHeight = 320,
                                           .pos = barPos()});
    bar->to(this, 100).p(850 + X() + dv::V::w_2(), 230 + Y());
    bar->bindTouch();
    dv::D::img("manualskirt/ui/ui2.png")->to(bar, 1000).p(bar->cw() / 2, bar->ch() / 2);
    for (auto& item : bar->_items) item->_bar = bar;
    _scrollview = bar;
    _stageNow = Stage::Bar;
    scrollviewEnter();
}

void Main::scrollviewEnter() {
    auto bar = _scrollview;
    bar->_cannotMove = true;
    bar->_touchLock = true;
    std::weak_ptr<common::Scrollview> weak = bar;
    bar->enter(
        [this, weak] {
            auto b = weak.lock();
            if (!b || b->isDestroyed()) return;
            b->preview(0.3f);
            b->performWithDelay(
                [this, weak] {
                    auto open = weak.lock();
                    if (!open || _finish) return;
                    open->_touchLock = false;
                    open->_cannotMove = false;
                    _stageNow = Stage::Leaves;
                    _twinerattan->guideLine();
                },
                0.3f * 2 * 3);
        },
        60);
}

void Main::okEnter() {
    if (_finish || !_okBtn) return;
    _okBtn->enter();
}

void Main::finishLeaf() { finish(true); }

void Main::finish(bool fromFifthSpot) {
    if (_finish) return;
    _finish = true;
    _stageNow = Stage::Finishing;
    if (fromFifthSpot && _okBtn) {
        _okBtn->unbindTouch();
        _okBtn->leave();
    }
    auto bar = _scrollview;
    if (!bar) {
        takeshot();
        return;
    }
    bar->_time = 0.3f;
    bar->_touchLock = true;
    bar->_cannotMove = true;
    std::weak_ptr<common::Scrollview> weak = bar;
    bar->quit([this, weak] {
        if (auto b = weak.lock()) b->removeFromParent(true);
        _scrollview = nullptr;
        takeshot();
    });
}

void Main::takeshot() {
    _stageNow = Stage::Photo;
    _photoTaken = _twinerattan->shot();
    dv::A::line({dv::A::delay(0.05f), dv::A::fn([this] {
                     dv::A::union_({dv::A::scaleTo(0.5f, 1), dv::A::moveTo(0.5f, {0, 0})}).at(_emptyNode);
                     dv::A::line({dv::A::moveTo(0.5f, {dv::V::w_2(), _model->py()}), dv::A::fn([this] {
                                      dv::soundEffect::play("23720017");
                                      const eng::Vec2 m = _model->p();
                                      particleAt(this, "particle/manual/touwancheng.plist", {m.x, m.y + 150}, 999, 2);
                                  }),
                                  dv::A::delay(0.5f), dv::A::fn([this] {
                                      const eng::Vec2 centre = _twinerattan->worldpoint() - eng::Vec2{0, 40};
                                      auto mask = iris(this, centre, 1.5f);
                                      auto follow = mask ? common::PMethod.of(mask)._follow.lock() : nullptr;
                                      auto enter = dv::A::fn([] { host::game().enterScene("manualskirt", {.stage = 3}); });
                                      if (!follow) {
                                          enter.at(this);
                                          return;
                                      }
                                      dv::A::line({dv::A::scaleTo(0.5f, 0.3f), dv::A::delay(0.1f), dv::A::scaleTo(0.3f, 0.4f),
                                                   dv::A::scaleTo(0.3f, 0), dv::A::delay(0.1f), enter})
                                          .at(follow);
                                  })})
                         .at(_model);
                 })})
        .at(this);
}

}  // namespace manualheadwear
