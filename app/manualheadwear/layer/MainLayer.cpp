/*
 * Leads the player through making a headband, mostly by letting the end of one animation start the
 * next step. The plate slides in with two rattans; once both are on the model they are twined, the
 * plate leaves, the room zooms in and the leaf bar enters. The ok button or finishLeaf ends the
 * play: the bar goes, the photo is taken and the iris closes on the way to "manualskirt". `_stage`
 * gates the button, `_stageNow` follows the steps, and `_finish` lets the ending run once.
 */
#include "app/manualheadwear/layer/MainLayer.h"

#include <string>
#include <vector>

#include "app/common/bar/LeafBar.h"
#include "app/common/constant/Iris.h"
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

}  // namespace

Main::Main() : _guiderattans(std::make_shared<std::vector<std::weak_ptr<Rattan>>>()) { setClassName("Main"); }

eng::Vec2 Main::barPos() { return common::leafBarPos(); }

// The order matters: loadModel hangs the model on the `_emptyNode` made by loadBg, and beginManual
// opens the iris on the model's world point.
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
    // With anchor and place at the lower left, the room zooms out of that corner. In scaleModel
    // the model's height of 215 becomes 215 * 1.3 - 200 + Y() = 79.5 + Y(); takeshot undoes this
    // with scale 1 and {0, 0}.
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
        // Until plateOut sets 2 a press does nothing; once the ending has begun, finish itself
        // turns further presses away.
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
    // Hung on the layer and not on the room, so the later zoom of `_emptyNode` neither moves nor
    // enlarges it.
    _rattanmask->to(this, 111).p(354.9f + X(), 343.3f);
}

void Main::beginManual() {
    // The cover lies over the room, under the iris (5555).
    common::irisOpen(this, _model->worldpoint(), 5554);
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
    // Starts 300 to the right of its place, exactly what the slide takes back.
    _plate->to(_emptyNode, 6).p(kPlatePlace.x + 300 + X(), kPlatePlace.y);
    dv::D::img("manualheadwear/plate2.png")->to(_plate, -1).p(_plate->cw() / 2, _plate->ch() / 2 - 8);
    dv::soundEffect::play("23721020");
    dv::A::line({dv::A::easing("backout", dv::A::moveBy(0.5f, {-300, 0})), dv::A::fn([this] {
                     _rattanLock = false;
                     _stageNow = Stage::Rattans;
                     firstGuide();
                 })})
        .at(_plate);
    // Fills `_guiderattans`, so it has to run before the list goes to openGuideItems.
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
        // The wobble ends where it began and, with its waits, takes 0.5 s, as long as the plate's
        // slide.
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

// To be called once for each rattan, as the count rises even if the rattan is no longer in the
// guide list. The first call takes it off the list and guides to the other; the second brings the
// count to 2 and starts twine.
void Main::rattanOnModel(const Rattan* rattan) {
    ++_rattanCount;
    std::erase_if(*_guiderattans, [&](const std::weak_ptr<Rattan>& w) { return w.lock().get() == rattan; });
    if (_rattanCount == 2) twine();
    else common::PMethod.openGuideItems(_guiderattans);
}

void Main::twine() {
    _stageNow = Stage::Twine;
    for (auto& w : _rattans)
        if (auto r = w.lock()) r->hide();
    dv::soundEffect::play("23721023");
    _twinerattan->show();
    dv::A::line({dv::A::file("manualheadwear/rattan/01000", 7, 0.1f), dv::A::fn([this] { plateOut(); })})
        .at(_twinerattan);
    dv::soundEffect::play("23720016");
    dv::P::burst("particle/manual/chanrao1.plist", _model.get(), {165, 260}, 999, 2);
    dv::P::burst("particle/manual/chanrao2.plist", _model.get(), {165, 260}, 999, 2);
}

void Main::plateOut() {
    // From here the ok button works, although the leaf bar comes later; finish allows for a press
    // in between by testing `_scrollview`.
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
    _scrollview = common::loadLeafBar(this, items);
    _stageNow = Stage::Bar;
    scrollviewEnter();
}

void Main::scrollviewEnter() {
    common::enterLeafBar(
        _scrollview, {}, [this] { return !_finish; },
        [this] {
            _stageNow = Stage::Leaves;
            _twinerattan->guideLine();
        });
}

void Main::okEnter() {
    if (_finish || !_okBtn) return;
    _okBtn->enter();
}

void Main::finishLeaf() { finish(true); }

// The first call wins, whether from the ok button or from finishLeaf, and later ones return at
// once. Only the finishLeaf way sends the button off here. With no bar to wait for, the photo
// follows directly.
void Main::finish(bool fromFifthSpot) {
    if (_finish) return;
    _finish = true;
    _stageNow = Stage::Finishing;
    if (fromFifthSpot && _okBtn) {
        _okBtn->unbindTouch();
        _okBtn->leave();
    }
    if (!_scrollview) {
        takeshot();
        return;
    }
    common::quitLeafBar(_scrollview, 0.3f, [this] { takeshot(); });
}

void Main::takeshot() {
    _stageNow = Stage::Photo;
    // Taken before the room starts on its way back, 0.05 s later.
    _photoTaken = _twinerattan->shot();
    dv::A::line({dv::A::delay(0.05f), dv::A::fn([this] {
                     dv::A::union_({dv::A::scaleTo(0.5f, 1), dv::A::moveTo(0.5f, {0, 0})}).at(_emptyNode);
                     dv::A::line({dv::A::moveTo(0.5f, {dv::V::w_2(), _model->py()}), dv::A::fn([this] {
                                      dv::soundEffect::play("23720017");
                                      // A place in the room, used below as one in the layer. The
                                      // two agree by now, because the room's return to scale 1 and
                                      // {0, 0} takes the same 0.5 s as the model's move.
                                      const eng::Vec2 m = _model->p();
                                      dv::P::burst("particle/manual/touwancheng.plist", this, {m.x, m.y + 150}, 999, 2);
                                  }),
                                  dv::A::delay(0.5f), dv::A::fn([this] {
                                      // Worked out only now, since the twined rattan has just
                                      // moved to the middle along with the model.
                                      const eng::Vec2 centre = _twinerattan->worldpoint() - eng::Vec2{0, 40};
                                      common::irisClose(this, centre, 0.3f, 0.4f, [] {
                                          host::game().enterScene("manualskirt", {.stage = 3});
                                      });
                                  })})
                         .at(_model);
                 })})
        .at(this);
}

}  // namespace manualheadwear
