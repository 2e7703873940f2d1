#include "app/warmsoupmake/node/Vegetables.h"

#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Leaf.h"
#include "app/warmsoupmake/node/Plate.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "framework/U.h"

namespace warmsoupmake {

using namespace dv;
using eng::Vec2;

Vegetables::Vegetables(const Params& p) : SpriteTouch("warmsoupmake/UI/vegetables.png"), _main(p.main) {
    setClassName("Vegetables");
    // The picture only gives the size.
    opacity(0);
}

void Vegetables::onRender() {
    SpriteTouch::onRender();
    _holder = U::loadNode();
    _holder->to(this).p(0, 20);
    _holder->bindTouch();
    _heart = D::img("warmsoupmake/leaf/heart.png");
    _heart->to(_holder, 3).anchor(0, 0).p(147.6f, 12).rotate(-10);
    for (int id = 1; id <= 5; ++id) {
        auto leaf = std::make_shared<Leaf>(Leaf::Params{.parent = this, .main = _main, .id = id});
        leaf->to(_holder, 6 + id).anchor(0.5f, 0).p(cw() / 2, 0);
        _leafs[static_cast<size_t>(id - 1)] = leaf;
    }
}

namespace {
// Takes the food plate away once it has slid out, if it is still the main layer's.
void dropPlate(Main* main, const std::weak_ptr<eng::Node>& plate) {
    auto p = plate.lock();
    if (!p) return;
    p->removeFromParent();
    main->forgetPlate(p.get());
}
}  // namespace

void Vegetables::finish() {
    if (--_indexLeaf > 0) return;
    auto plate = _main->_plate.lock();
    const Vec2 m = eng::alive(plate) ? Vec2{_main->_platePos.x - plate->px(), 0} : Vec2{};
    std::weak_ptr<eng::Node> plateWeak = plate;
    // The plate's step may come after the cabbage has gone: it holds only the main layer.
    if (eng::alive(plate))
        A::line({A::easing("sinein", A::moveBy(0.3f, m)), A::fn([main = _main, plateWeak] { dropPlate(main, plateWeak); })})
            .at(plate);
    for (auto& leaf : _leafs)
        if (leaf) A::easing("sinein", A::moveBy(0.3f, m)).at(leaf);
    A::line({A::moveBy(0.3f, {V::w_2() + 200, 0}), A::fn([this, plateWeak] {
                 // The plate's own step ends in the same frame; whichever runs first takes it.
                 dropPlate(_main, plateWeak);
                 if (!_main->curFoods().empty()) {
                     _main->loadUI();
                     _main->removeCutpart();
                 } else {
                     _main->initFlavor();
                 }
                 remove();
             })})
        .at(_heart);
}

}  // namespace warmsoupmake
