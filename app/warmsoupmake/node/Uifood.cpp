/*
 * Lets the child drag a food from the menu to the chopping board. The touch locks the panel, hides
 * the item and makes a copy in the main layer's view node; moves drag the copy, and the lift hands
 * it to a jump action that ends in chooseFinish(). That action uses copied values only, because
 * the item may be gone by then.
 */
#include "app/warmsoupmake/node/Uifood.h"

#include <string>

#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Board.h"
#include "app/warmsoupmake/node/Strippingcorn.h"
#include "app/warmsoupmake/node/Ui.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Points.h"
#include "framework/Sound.h"

namespace warmsoupmake {

using namespace dv;
using eng::Vec2;

namespace {
constexpr int kCorn = 2;
constexpr int kPotato = 4;
}  // namespace

// Null for an id outside 1 to 4.
const FoodRow* foodRow(int id) { return id >= 1 && id <= 4 ? &kFoods[static_cast<size_t>(id - 1)] : nullptr; }

Uifood::Uifood(const Params& p)
    : SpriteTouch("warmsoupmake/UI/" + std::string(foodRow(p.id) ? foodRow(p.id)->word : kFoods[0].word) + ".png"),
      _parent(p.parent),
      _main(p.main),
      _typeId(foodRow(p.id) ? p.id : 1),
      _path("warmsoupmake/UI/" + std::string(row().word) + ".png") {
    setClassName("Uifood");
}

const FoodRow& Uifood::row() const { return *foodRow(_typeId); }

void Uifood::onRender() {
    SpriteTouch::onRender();
    if (_typeId == kPotato) rotate(90);
    if (_typeId == kCorn) {
        // The item shows a whole cob in place of its own picture.
        opacity(0);
        auto cob = std::make_shared<Strippingcorn>(Strippingcorn::Params{.isshow = true});
        cob->to(this).p(132, 100);
        cob->unbindTouch();
    }
}

TouchBegan Uifood::onTouchBegan(float x, float y) {
    if (_parent->_lock) return false;
    // The first pick takes the panel: no second finger may take another food from it.
    _parent->_lock = true;
    // Set before click(), which places the copy with it.
    _movePos = row().dragOffset;
    click(x, y);
    _parent->closeGuide();
    _parent->leave(false);
    soundEffect::play("23728001");
    return true;
}

void Uifood::click(float x, float y) {
    hide();
    createNewNode(x, y);
}

void Uifood::createNewNode(float x, float y) {
    eng::Node* view = _main->_viewNode.get();
    if (_typeId == kCorn) {
        auto cob = std::make_shared<Strippingcorn>(Strippingcorn::Params{.isshow = true});
        cob->unbindTouch();
        _food = cob;
    } else {
        auto pic = D::img(_path);
        if (_typeId == kPotato) pic->rotate(90);
        _food = pic;
    }
    // The offset is added in screen units before the conversion. A cabbage touched at {400, 300}
    // has its bottom centre at {400, 200}.
    dv::chain(_food).to(view, 10).anchor(0.5f, 0).scale(1).p(view->convertToNodeSpace(Vec2{x, y} + _movePos));
}

TouchMoved Uifood::onTouchMoved(float x, float y) {
    if (!eng::alive(_food)) return {};
    _food->setPosition(_food->getParent()->convertToNodeSpace(Vec2{x, y} + _movePos));
    Tool::limitRectMove(_food.get());
    return {};
}

void Uifood::onTouchEnded(float, float) {
    if (!eng::alive(_food)) return;
    auto b = _main->_board.lock();
    // Without a live board a fixed point stands in; cabbage then lands at {15, -87 - 125} = {15,
    // -212}.
    const Vec2 board = eng::alive(b) ? b->getPosition() : Vec2{15, -87};
    const Vec2 land{board.x, board.y - row().landing};
    // One second per 1000 units, so a copy 500 away jumps for 0.5 s.
    const float t = PT::distance(_food->getPosition(), land) / 1000;
    soundEffect::play("23726030");
    Main* main = _main;
    const int id = _typeId;
    const char* sound = row().landSound;
    A::line({A::union_({A::rotateTo(t, 0), A::jumpTo(t, land, 50, 1)}), A::fn([sound] { soundEffect::play(sound); }),
             A::scaleTo(0.1f, 1.05f, 0.95f), A::scaleTo(0.1f, 0.95f, 1.05f), A::scaleTo(0.1f, 1, 1),
             // The panel, and this item with it, may go in chooseFinish: nothing of it is used after.
             A::fn([main, id] { main->chooseFinish(id); }), A::remove()})
        .at(_food);
    // The view keeps the copy for its jump; with the pointer empty, later moves and lifts do
    // nothing.
    _food.reset();
}

}  // namespace warmsoupmake
