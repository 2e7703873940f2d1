/*
 * Plays the bubble's little story: a board with four foods appears, smoke covers it, and a pot
 * stands in its place. onRender builds the picture and hands appearFrame a callback, which waits a
 * second and starts loadSmoke; that in turn swaps board for pot. The scenery sits inside a
 * clipping node, while the smoke lies above it.
 */
#include "app/warmsoup/node/Frame.h"

#include <array>
#include <string>

#include "app/warmsoup/layer/CartoonLayer.h"
#include "app/warmsoup/node/Pot.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Sound.h"

namespace warmsoup {

using namespace dv;

namespace {

constexpr const char* kBubble = "common/cartoon/frame.png";

struct BoardFood {
    const char* image;
    eng::Vec2 pos;  // on the board
};
constexpr std::array<BoardFood, 4> kFoods{{
    {"warmsoupmake/UI/corn.png", {120, 150}},
    {"warmsoupmake/UI/meat.png", {300, 170}},
    {"warmsoupmake/UI/potato.png", {450, 150}},
    {"warmsoupmake/UI/vegetables.png", {250, 90}},
}};

}  // namespace

Frame::Frame(Cartoon* main) : Sprite(kBubble), _main(main) { setClassName("Frame"); }

void Frame::onRender() {
    const float w = cw(), h = ch();

    auto stencil = D::img(kBubble);
    // The stencil is the bubble's own picture at 0.92, so the contents stop short of its border.
    stencil->p(w / 2, h / 2).scale(0.92f);
    _clip = eng::ClippingNode::create(stencil);
    _clip->setAlphaThreshold(0);
    _clip->setInverted(false);
    addChild(_clip, 1);

    D::img("warmsoup/bg/3.png")->to(_clip, 1).p(w / 2, h * 0.3f).scale(2);
    D::img("warmsoup/bg/9.png")->to(_clip, 2).p(w / 2, h * 0.45f).scale(2);

    _board = D::img("warmsoupmake/board.png");
    _board->to(_clip, 3).p(w / 2, h / 2).scale(0.6f);
    for (const auto& f : kFoods) D::img(f.image)->to(_board, 1).p(f.pos).scale(0.6f);

    // Set before appearFrame is called, so that the value is in place when the bubble starts to
    // appear.
    _main->_frameDelayTime = 0.1f;
    _main->appearFrame(
        this, [this] { performWithDelay([this] { loadSmoke(); }, 1); }, 1);
}

void Frame::loadSmoke() {
    auto smoke = D::img("common/cartoon/smoke/smoke_1.png");
    smoke->to(this, 20).p(cw() / 2, ch() / 2).scale(2).hide();
    // The swap runs at 0.4 s, just before the smoke is shown, and the ten smoke pictures then take
    // another second.
    A::line({A::delay(0.4f), A::fn([this] {
                 if (_board) _board->hide();
                 loadPot();
                 soundEffect::play("23709002");
             }),
             A::show(), A::file("common/cartoon/smoke/smoke_", 10, 0.1f), A::hide(), A::remove()})
        .at(smoke);
}

void Frame::loadPot() {
    if (_pot) return;
    // This pot belongs to the intro, so it gets no main layer.
    _pot = std::make_shared<Pot>(Pot::Params{.main = nullptr, .image = "warmsoup/pot/1.png"});
    _pot->to(_clip, 5).p(cw() / 2, ch() / 2).scale(0.7f);
    _up = D::img("warmsoup/pot/2.png");
    // The rim sits 43.5 picture points below the pot's centre, which at scale 0.7 makes 30.45.
    _up->to(_clip, 7).p(cw() / 2, ch() / 2 - 30.45f).scale(0.7f);
}

}  // namespace warmsoup
