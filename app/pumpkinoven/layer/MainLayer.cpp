/*
 * Runs the oven scene from baking to feeding and the exit. The living room is built at the start,
 * hidden behind the kitchen, so `changeBg` only has to remove the kitchen to reveal it. Everything
 * in the room hangs on `_emptyNode`, which lets the zoom move it as one. `_stageNow` follows the
 * timeline, while `_cookiesLock`, `_isfinish` and the guide handle control when slices can be
 * dragged and when the hand appears.
 */
#include "app/pumpkinoven/layer/MainLayer.h"

#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/pumpkinoven/node/Cookie.h"
#include "app/pumpkinoven/node/Pobo.h"
#include "app/pumpkinoven/node/Scenery.h"
#include "app/pumpkinoven/scene/PumpkinovenScene.h"
#include "engine/nodes/ClippingNode.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"
#include "host/Game.h"
#include "host/Settings.h"

namespace pumpkinoven {

using namespace dv;

namespace {

using common::X;

// Slice places in the plate's own space; entry i belongs to picture i + 1.
constexpr std::array<eng::Vec2, 4> kSpots{{{68.2f, 90.7f}, {139.3f, 43.5f}, {78.9f, 43.9f}, {131.6f, 93.7f}}};
// From the bottom lamp up, 18 apart; `cook` lights them in this order.
constexpr std::array<float, 3> kLampY{75.5f, 93.5f, 111.5f};

}  // namespace

Main::Main() { setClassName("Main"); }

// The order matters: the heroine and the plate are attached to `_emptyNode`, which `loadNewBg`
// creates.
void Main::onRender() {
    LayerTouch::onRender();
    loadBg();
    loadOven();
    loadRenderOtherwise();
    loadNewBg();
    loadPobo();
    loadPlate();
}

void Main::loadBg() {
    auto bg = U::loadBg("pumpkinoven/bg.png", host::settings().BG_SCALE);
    // Depth 90 hides the room at depth 1 until `changeBg`; the oven stands in front at 100.
    bg->to(this, 90);
    _bg = bg;
}

void Main::loadOven() {
    auto oven = D::img("pumpkinoven/oven.png");
    oven->to(this, 100).p(V::w_2(), V::h_2()).scale(1.2f);
    oven->bindTouch();
    // The baked pies lie exactly under the raw ones, so fading out the raw picture shows them
    // done.
    auto baked = D::img("pumpkinoven/mould2.png");
    baked->to(oven, 0).p(123.3f, 66.5f);
    auto raw = D::img("pumpkinoven/mould.png");
    raw->to(oven, 1).p(123.3f, 66.5f);
    _lights.clear();
    for (float y : kLampY) {
        auto lamp = D::img("pumpkinoven/light.png");
        lamp->to(oven, 10).p(262.1f, y).hide();
        _lights.push_back(lamp);
    }
    auto door = D::img("pumpkinoven/door/01.png");
    door->to(oven, 10).p(120.3f, 29.4f).scale(1.12f, 1.32f);
    auto glow = D::img("pumpkinoven/mask.png");
    glow->to(oven, 11).p(150.8f, 105).opacity(0);
    auto red = D::img("pumpkinoven/red.png");
    red->to(oven, 10).p(259.9f, 42.7f).hide();
    _oven = oven;
    _mould2 = baked;
    _mould = raw;
    _door = door;
    _mask = glow;
    _button = red;
}

void Main::loadRenderOtherwise() {
    bindTouch();
    performWithDelay([this] { cook(); }, 0.5f);
}

void Main::loadNewBg() {
    const float s = host::settings().BG_SCALE;
    // The common parent of the room. `scaleIn` and `scaleBack` act on it alone, so anything that
    // should zoom along must be its child.
    _emptyNode = U::loadNode();
    _emptyNode->setContentSize(V::fullSize());
    _emptyNode->to(this, 1).p(0, 0);
    U::loadBg("pumpkinoven/bg.png", s)->to(_emptyNode, 0);
    D::img("pumpkinoven/bg/1.png")->to(_emptyNode, 0).p(V::w_2(), V::h() * 0.64f).scale(1.15f);
    D::img("pumpkinoven/bg/2.png")->to(_emptyNode, 0).p(V::w_2(), V::h() * 0.14f).scale(1.15f);
    D::img("pumpkinoven/bg/3.png")->to(_emptyNode, 1).p(V::w_2() - 180, 70);
    D::img("pumpkinoven/bg/4.png")->to(_emptyNode, 1).p(V::w_2() + 200, 60);
    for (auto [file, x] : {std::pair{"pumpkinoven/bg/5.png", 80.0f}, {"pumpkinoven/bg/6.png", V::w() - 80}}) {
        auto flower = D::img(file);
        flower->to(_emptyNode, 2).p(x, 200);
        D::img("pumpkinoven/bg/8.png")->to(flower, -1).p(flower->cw() / 2, 0);
    }
    D::img("pumpkinoven/bg/7.png")->to(_emptyNode, 2).p(V::w_2() + 260, 230);
    auto desk = D::img("pumpkinoven/bg/9.png");
    desk->to(_emptyNode, 3).p(V::w_2(), 150).opacity(0);
    D::img("pumpkinoven/bg/4.png")->to(desk, -1).p(desk->cw() / 2, 0);
    loadWindow();
}

void Main::loadWindow() {
    const float x = X();
    auto group = U::loadNode();
    group->setContentSize(V::fullSize());
    group->to(_emptyNode, 1).p(363.2f, 50);
    D::img("home/far/window.png")->to(group, 5).p(132.0f + x, 433.7f);
    D::img("home/far/glass.png")->to(group, 4).p(132.0f + x, 433.7f);
    D::img("pumpkinoven/bg/10.png")->to(group, 7).p(132.0f + x, 433.7f);
    D::img("home/far/light.png")->to(group, 6).p(154.6f + x, 122.9f);
    auto view = Scenery::create({.main = this, .season = _season});
    view->to(group, 3).p(127.7f + x, 428.5f);
    // The picture serves as a stencil: the particles show only inside its shape. With a threshold
    // of 0, its fully transparent pixels cut them off.
    auto clip = eng::ClippingNode::create(D::img("home/far/autumn.png"));
    clip->setInverted(false);
    clip->setAlphaThreshold(0);
    group->addChild(clip, 3);
    chain(clip).p(132.0f + x, 433.7f);
    P::newParticle("particle/home/luoyepiao.plist", -50, 50)->to(clip.get(), 5);
}

void Main::loadPobo() {
    auto pobo = std::make_shared<Pobo>(this);
    pobo->to(_emptyNode, 4).p(V::w_2(), 280).scale(1.5f);
    // Asks for the bone first, so a skeleton without it is left as it is.
    if (pobo->hasBone("fpb1_wq")) pobo->getBone("fpb1_wq").hide();
    _pobo = pobo;
    loadDetectMask();
    // An invisible marker on the heroine; `Cookie::jumpToMouth` takes its world point as the
    // target of the flight.
    auto help = D::img("common/helpnode.png");
    help->to(pobo, 100).p(77.5f, 105).opacity(0);
    _helpnode = help;
}

// The zone is the heroine's child and follows her through the zoom. `Cookie::detect` therefore
// tests points in her space, not in the layer's.
void Main::loadDetectMask() {
    auto pobo = _pobo.lock();
    if (!pobo) return;
    auto zone = U::loadNodeMask({.contentSize = {200, 200}, .color = {255, 255, 255}, .opacity = 0});
    zone->to(pobo, 12).p(79.1f, 180);
    _detectmask = zone;
}

void Main::loadPlate() {
    auto plate = D::img("pumpkincook/plate.png");
    plate->to(_emptyNode, 5).p(484.1f + X(), 133).scale(0.7f);
    plate->bindTouch();
    D::img("pumpkinmake/bowl_s.png")->to(plate, -1).p(103.4f, 47.5f).scale(0.7f);
    _plate = plate;
    _cookies.clear();
    for (size_t i = 0; i < kSpots.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // The number is doubled in the file name: the first slice uses "11.png", the second
        // "22.png".
        auto slice = std::make_shared<Cookie>(Cookie::Params{.layer = this, .image = "pumpkinoven/" + n + n + ".png", .iniP = kSpots[i]});
        slice->to(plate, 1).p(kSpots[i]).scale(0.5f);
        _cookies.push_back(slice);
    }
}

// ---- the bake ---------------------------------------------------------------------------------

void Main::cook() {
    // The whole bake is one action line on the door: 0.3 s opening, 3 s baking, a 0.5 s pause, 0.3
    // s closing and 1 s rest, 5.1 s in all. Nodes are tested again in each callback because the
    // fields are weak.
    _stageNow = Stage::Baking;
    Sprite* door = live(_door);
    if (!door) return;
    const std::string frames = "pumpkinoven/door/0";
    A::line({A::fn([] { soundEffect::play("23723047"); }), A::file(frames, 6, 0.05f), A::fn([this] {
                 Sprite* oven = live(_oven);
                 if (!oven) return;
                 auto heat = P::newParticle("particle/pumpkin/kaoxiangmen.plist", 141.8f, 97.8f);
                 heat->to(oven, 5);
                 _particle = heat;
                 if (Sprite* red = live(_button)) red->show();
                 changeCookie();
                 maskLight();
                 // The lamps come on after 0.8, 1.6 and 2.4 s, all within the 3 s of baking.
                 for (size_t i = 0; i < _lights.size(); ++i)
                     if (Sprite* lamp = live(_lights[i]))
                         A::line({A::delay(0.8f * static_cast<float>(i + 1)), A::show(),
                                  A::fn([] { soundEffect::play("23723044"); })})
                             .at(lamp);
                 nodeShake(oven);
             }),
             A::delay(3), A::fn([this] {
                 if (Sprite* oven = live(_oven)) {
                     // The wobble has no end of its own; it is stopped here and the oven eased
                     // back to its resting scale of 1.2.
                     oven->stop();
                     A::scaleTo(0.2f, 1.2f).at(oven);
                 }
                 if (Sprite* red = live(_button)) red->hide();
                 soundEffect::play("23723045");
             }),
             A::delay(0.5f), A::fn([] { soundEffect::play("23723048"); }), A::fileBackward(frames, 6, 0.05f), A::delay(1),
             A::fn([this] {
                 if (auto* heat = live(_particle)) heat->remove();
                 changeBg();
             })})
        .at(door);
}

void Main::changeCookie() {
    if (Sprite* raw = live(_mould)) A::fadeOut(1.5f).at(raw);
}

// Three rounds of 1 s fill the 3 s of baking.
void Main::maskLight() {
    if (Sprite* glow = live(_mask)) A::cycle({A::fadeIn(0.5f), A::fadeOut(0.5f)}, 3).at(glow);
}

void Main::nodeShake(eng::Node* node) {
    if (!eng::alive(node)) return;
    common::PMethod.changeAnchorP(node, {0.5f, 0});
    // Must match the oven's scale in `loadOven`, since `scaleTo` is absolute: 0.95 gives 1.14 and
    // 1.05 gives 1.26. The anchor at the bottom keeps the oven on its base.
    const float s = 1.2f;
    A::cycle({A::scaleTo(0.2f, 0.95f * s, 1.05f * s), A::scaleTo(0.2f, 1.0f * s, 0.95f * s),
              A::scaleTo(0.2f, 0.95f * s, 1.05f * s), A::scaleTo(0.2f, 1.0f * s, 0.95f * s)})
        .at(node);
}

// Removing the oven takes its door, lamps and glow along, as they are its children. The heroine
// starts 0.5 s later.
void Main::changeBg() {
    _stageNow = Stage::Room;
    if (Sprite* oven = live(_oven)) oven->remove();
    if (Sprite* bg = live(_bg)) bg->remove();
    sound::playMusic("23708");
    performWithDelay(
        [this] {
            soundEffect::play("23730008");
            if (Pobo* pobo = live(_pobo)) pobo->eat();
        },
        0.5f);
}

// ---- zoom and feeding -------------------------------------------------------------------------

void Main::scaleIn() {
    _stageNow = Stage::Zoom;
    // Remembers the ad state for `scaleBack`. If the scene is of another type, `_hadAd` keeps its
    // value, true by default, and no ad gets added later.
    if (auto* scene = dynamic_cast<Pumpkinoven*>(getScene())) _hadAd = scene->isLoadAd();
    A::line({A::union_({A::scaleTo(0.5f, 1.3f), A::moveBy(0.5f, {-150, -50})}), A::fn([this] {
                 _stageNow = Stage::Feeding;
                 openGuide();
             })})
        .at(_emptyNode);
}

// Both targets are absolute, so the room returns to scale 1 at (0, 0) whatever the zoom was. An ad
// is added only if none was loaded when the zoom began.
void Main::scaleBack() {
    A::line({A::union_({A::scaleTo(0.5f, 1), A::moveTo(0.5f, {0, 0})}), A::fn([this] {
                 if (!_hadAd) NV::addAd();
             })})
        .at(_emptyNode);
}

void Main::openGuide() {
    // A pending guide is left to run, so repeated calls neither restart its 2 s nor add a second
    // hand.
    if (_isfinish || _guideCookie.isRunning()) return;
    // Slices can be dragged at once; only the hand waits.
    _cookiesLock = false;
    _guideCookie = performWithDelay(
        [this] {
            // Things may have changed during the 2 s: the feeding can be over, or a hand already
            // showing.
            if (_isfinish || eng::alive(common::PMethod.of(this).hand.lock())) return;
            if (Sprite* plate = live(_plate)) common::PMethod.addHandMove(plate, this, 0, 0, {0, 200}, 1);
        },
        2);
}

void Main::stopGuide() {
    common::PMethod.removeGuide(this);
    _guideCookie.stop();
    _guideCookie = {};
}

void Main::cookieEaten() {
    // Called as a slice starts its flight, not when it is swallowed. With the fourth, `stage()`
    // reports Finish at once, and a later `openGuide` does nothing.
    if (++_eatTime < 4) return;
    _isfinish = true;
    stopGuide();
}

void Main::enterNext() {
    hotUpdate::reset();
    host::game().enterScene("select", {.id = 8}, "fade", 0.5f, eng::Color3B{255, 255, 255});
}

}  // namespace pumpkinoven
