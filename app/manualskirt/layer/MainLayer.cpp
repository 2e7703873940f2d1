/*
 * Runs the skirt scene as a chain of callbacks, with _stage choosing the path. Stages 1 and 2 open
 * the popup and offer a bar of leaves, then of flowers; nextScrollview leads from one to the
 * other, and finishOnce closes the flower stage. After that the figure is photographed, the
 * heroine changes and the scene moves on to "manualheadwear". Stage 3 skips all this and plays
 * only the cheering finale. _passage and _finish keep a bar change or the finish from being
 * started twice over.
 */
#include "app/manualskirt/layer/MainLayer.h"

#include <optional>
#include <string>
#include <utility>

#include "app/common/bar/LeafBar.h"
#include "app/common/constant/Iris.h"
#include "app/common/constant/Screen.h"
#include "app/manualskirt/node/Flower.h"
#include "app/manualskirt/node/Frame.h"
#include "app/manualskirt/node/Frampobo.h"
#include "app/manualskirt/node/Leaf.h"
#include "app/manualskirt/node/Pobo.h"
#include "app/manualskirt/scene/ManualskirtScene.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/P.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Game.h"
#include "host/Settings.h"

namespace manualskirt {

using common::X;
using common::Y;
using common::BG;

Main::Main() { setClassName("Main"); }

eng::Vec2 Main::barPos() { return common::leafBarPos(); }

void Main::onRender() {
    // With a scene of another type _stage keeps its default 1, and the play starts with the
    // walk-in.
    if (auto* scene = dynamic_cast<Manualskirt*>(getScene())) _stage = scene->_stage;
    _stageNow = _stage == 3 ? Stage::Finale : Stage::WalkIn;
    loadBg();
    bindTouch();
    loadFrame();
    loadOkBtn();
    // Comes last because it starts the play: stage 3 goes straight into beginManual, the other
    // stages into the walk-in.
    loadPobo();
}

void Main::loadBg() {
    dv::D::img("manualskirt/bg/board.png")->to(this, 0).p(dv::V::w_2(), dv::V::h_2() - 200 * BG()).scale(BG());
    dv::D::img("manualskirt/bg/bg.png")->to(this, 0).p(dv::V::w_2(), dv::V::h_2() + 60 * BG()).scale(BG());
    dv::D::img("manualskirt/bg/bookrack.png")->to(this, 0).p(120 + X(), 330);
    // Right of the heroine, left of where the item bar rests (850 + 2X, or 800 + 2X from X 60
    // on, 200 wide): the bar's window is see-through, so nothing of the room may stand under it.
    dv::D::img("manualskirt/bg/flowerpot.png")->to(this, 0).p(680 + X(), 200);
    dv::D::img("manualskirt/bg/carpet.png")->to(this, 0).p(dv::V::w_2(), 90);
}

void Main::loadPobo() {
    _pobo = std::make_shared<Pobo>(PoboParams{.layer = this, .file = "bone/syfpb", .armatureName = "syfpb", .animName = "syz_hx"});
    _pobo->to(this, 1).scale(1.5f).p(-200, 220);
    if (_stage == 3) {
        // Has to be placed before beginManual, because the iris and the particles take their
        // centre from her position.
        _pobo->p(dv::V::w_2(), 220);
        beginManual();
    } else {
        _pobo->actionIn();
    }
}

void Main::loadFrame() {
    _frame = std::make_shared<Frame>(this, "manualskirt/ui/frame.png", eng::Vec2{dv::V::w_2() - 80, 234 + Y()});
    // Scale 0 keeps the popup out of sight until popIn.
    _frame->to(this, 10).p(dv::V::w_2(), 120 + Y()).scale(0);
}

void Main::loadOkBtn() {
    _okBtn = common::OkBtnBase::create();
    _okBtn->to(this, 999);
    bindOkTouch();
}

void Main::bindOkTouch() {
    // The button is this layer's child: the layer is there whenever it calls.
    _okBtn->btnEven = [this] { finishOnce(false); };
}

void Main::okEnter() {
    // Once the finish has begun, a late call must not bring the button back.
    if (_finish || !_okBtn) return;
    _okBtn->enter();
}

void Main::beginManual() {
    if (_stage == 3) {
        // No callback is passed, so the cheers do not wait for the iris: both start together.
        holeViewOpen();
        encourage();
        return;
    }
    _stageNow = Stage::PopupOpening;
    // The figure must be in the popup before popIn, whose callback uses it when the play starts at
    // stage 2.
    loadPoboInFrame();
    _frame->popIn([this] {
        if (_stage == 1) {
            loadScrollUI("leaf");
        } else {
            _framePobo->loadQuickleaf();
            loadScrollUI("flower");
        }
    });
}

void Main::loadPoboInFrame() {
    _framePobo = std::make_shared<Frampobo>(this, "manualskirt/ui/pobi.png");
    _framePobo->to(_frame->_clip.get(), 1).p(292.3f, 218.5f);
}

// Any kind other than "flower" gives leaves: six of them, against five flowers. Kind "leaf" with
// id 3 uses "manualskirt/ui/item3.png" both in the bar and as the drag picture.
std::vector<std::shared_ptr<common::Item>> Main::getItem(const std::string& kind) {
    std::vector<std::shared_ptr<common::Item>> items;
    const bool leaf = kind != "flower";
    for (int id = 1; id <= (leaf ? 6 : 5); ++id) {
        const std::string pic = leaf ? "manualskirt/ui/item" + std::to_string(id) + ".png"
                                     : "manualskirt/flower/flower" + std::to_string(id) + ".png";
        const common::ItemParams p{.layer = this, .image = pic, .id = id, .dImage = pic, .size = 1};
        std::shared_ptr<common::Item> item;
        if (leaf) item = std::make_shared<Leaf>(p);
        else item = std::make_shared<Flower>(p);
        item->setScale(1);
        items.push_back(item);
    }
    return items;
}

void Main::loadScrollUI(const std::string& kind) {
    auto bar = common::loadLeafBar(this, getItem(kind));
    bar->setClassName(kind == "flower" ? "FlowerBar" : "LeafBar");
    _scrollview = bar;
    scrollviewEnter(kind);
}

void Main::scrollviewEnter(const std::string& kind) {
    common::enterLeafBar(
        _scrollview, [this, kind] { guideLine(kind); }, [this] { return !_finish && !_passage; },
        [this, kind] { _stageNow = kind == "flower" ? Stage::Flowers : Stage::Leaves; });
}

void Main::guideLine(const std::string& kind) {
    if (!_framePobo) return;
    if (kind == "flower") {
        dv::soundVoice::play("237154");
        _framePobo->guideFlowerLine();
    } else {
        _framePobo->guideLine();
    }
}

void Main::nextScrollview(const std::string& kind, float delay) {
    // A call during a running change is ignored, as is one before there is a bar.
    if (_passage || !_scrollview) return;
    _passage = true;
    _stageNow = Stage::Passage;
    common::quitLeafBar(_scrollview, 0.3f, [this, kind, delay] {
        performWithDelay(
            [this, kind] {
                // The stage rises only after the old bar has quit and the delay is over. From 1 it
                // goes to 2, the one value finishOnce accepts, so a finish asked for earlier has
                // no effect.
                ++_stage;
                _passage = false;
                loadScrollUI(kind);
            },
            delay);
    });
}

void Main::finishFlower() { finishOnce(true); }

void Main::finishOnce(bool fromFifthSpot) {
    // The tick and the fifth spot can both ask for the finish; the first one wins and the other
    // returns here.
    if (_finish || _stage != 2) return;
    _finish = true;
    _stageNow = Stage::Finishing;
    if (_framePobo) _framePobo->loadFinishParticle();
    // On this path the button was not tapped, so its touch is taken away before it is sent off.
    if (fromFifthSpot && _okBtn) {
        _okBtn->unbindTouch();
        _okBtn->leave();
    }
    if (!_scrollview) {
        changeSkirt();
        return;
    }
    common::quitLeafBar(_scrollview, std::nullopt, [this] { changeSkirt(); });
}

void Main::changeSkirt() {
    _stageNow = Stage::Wearing;
    // The photo is taken while the popup still shows the figure, before popOut. The flag stays
    // false when there is no figure or the shot fails.
    _photoTaken = _framePobo && _framePobo->shot();
    performWithDelay(
        [this] {
            _pobo->changeSkirt();
            _frame->popOut(eng::Vec2{dv::V::w_2(), 150 + Y()}, [this] {
                auto p = dv::P::newParticle("particle/manual/pobiqun.plist", 100, 100);
                p->to(_pobo, 10);
                dv::soundEffect::play("23721018");
                dv::soundEffect::play("23730003");
                // feedback returns a time in seconds, and the first spoken line waits that long.
                const float f = _pobo->feedback(dv::N::random(1, 2));
                performWithDelay(
                    [this] {
                        dv::soundVoice::play("237155");
                        // The 0.2 is a pause between the two lines. If the voices last 2 and 3 s,
                        // the second line starts after 2.2 s and speak is given 5.2 s, with
                        // enterNext as its callback.
                        const float t1 = static_cast<float>(dv::soundVoice::getVoiceTime("v237155", 2)) + 0.2f;
                        const float t2 = static_cast<float>(dv::soundVoice::getVoiceTime("v237156", 3));
                        _pobo->speak(2, t1 + t2, [this] { enterNext(); });
                        performWithDelay([] { dv::soundVoice::play("237156"); }, t1);
                    },
                    f);
            });
        },
        1.05f);
}

void Main::enterNext() {
    _stageNow = Stage::IrisClosing;
    _pobo->guideHat();
    // Leaves the hat hint one second on screen before the iris starts to close.
    performWithDelay([this] { holeViewClose(); }, 1);
}

void Main::holeViewClose() {
    common::irisClose(this, _pobo->p() + eng::Vec2{0, 100}, 0.27f, 0.3f,
                      [] { host::game().enterScene("manualheadwear"); });
}

void Main::holeViewOpen(std::function<void()> callback) {
    common::irisOpen(this, _pobo->p() + eng::Vec2{0, 150}, 100, std::move(callback));
}

// The delays add up in one sequence. With l = 4 the particles come at 0.5 s, the voice at 3 s,
// encourageEnd at 7.3 s and the scene change at 8 s. The length is read up front because the
// delays are fixed when the sequence is built.
void Main::encourage() {
    const float l = static_cast<float>(dv::soundVoice::getVoiceTime("v237157", 4));
    dv::A::line({dv::A::delay(0.5f), dv::A::fn([this] {
                     const eng::Vec2 at = _pobo->p() - eng::Vec2{0, 60};
                     dv::P::newParticle("particle/manual/qunjili.plist", at.x, at.y)->to(this, 999);
                     dv::soundEffect::play("23730004");
                     _pobo->encourage(3);
                 }),
                 dv::A::delay(2.5f), dv::A::fn([this, l] {
                     dv::soundVoice::play("237157");
                     _pobo->encourage(1);
                     // Runs beside the sequence on the heroine's own timer and ends 0.7 s before
                     // the scene change.
                     _pobo->performWithDelay([this] { _pobo->encourageEnd(); }, l + 0.3f);
                 }),
                 dv::A::delay(l + 1), dv::A::fn([] {
                     dv::hotUpdate::reset();
                     host::game().enterScene("select", {.id = 9}, "fade", 0.5f, eng::Color3B{255, 255, 255});
                 })})
        .at(this);
}

}  // namespace manualskirt
