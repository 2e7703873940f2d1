/*
 * Builds a bath item from its id (1 petals, 2 herbs, otherwise milk), lets it be dragged and plays
 * its fall into the pool. A touch takes both the shared UI lock and the item's own _touchLock. A
 * miss leads to backTo, which frees them once the item is home; a hit leads to fallThing, which
 * sets _used and keeps them. What lands in the pool is put on the main layer, not on the item,
 * which leaves or hides. Each fall then calls changePoolColor with the item's id and toBeWarm,
 * which moves the play on.
 */
#include "app/therma/node/Item.h"

#include <array>

#include "app/therma/node/UI.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Points.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace therma {

using namespace dv;

namespace {

// The nine herbs in the bag: place and frame count of the landing.
struct HerbRow {
    // In the bag's own coordinates, since the herb starts as its child.
    eng::Vec2 place;
    int frames;
};
// Row i belongs to the herb with id i + 1 and to the pictures of that number, so the order must
// not change.
constexpr std::array<HerbRow, 9> kHerbs{{
    {{37.7f, 54.8f}, 8},
    {{52.6f, 43.7f}, 5},
    {{77.6f, 29.9f}, 5},
    {{73.3f, 63.2f}, 9},
    {{39.7f, 32.2f}, 10},
    {{83.0f, 42.9f}, 7},
    {{49.0f, 71.3f}, 8},
    {{66.9f, 51.1f}, 6},
    {{65.1f, 21.7f}, 8},
}};

// Landing frames of the petals by kind.
constexpr std::array<int, 2> kPetalFrames{5, 6};

struct ShadowRow {
    const char* file;
    float y;
};
constexpr std::array<ShadowRow, 3> kShadows{{
    {"therma/enjoy/flower/4.png", 24.6f},
    {"therma/enjoy/herb/shadow.png", 28},
    {"therma/enjoy/milk/shadow.png", 9},
}};

std::string petalPicture(int kind) { return "therma/enjoy/action/flower" + std::to_string(kind) + "/10001.png"; }

}  // namespace

Item::Item(const Params& params)
    : Sprite(params.image), _layer(params.layer), _iniP(params.iniP), _image(params.image), _id(params.id) {
    setClassName("Item");
}

void Item::onRender() {
    bindTouch();
    loadThing();
}

void Item::loadThing() {
    // The id must be 1 to 3, as it picks the row directly: milk, id 3, reads row 2.
    const ShadowRow& s = kShadows[static_cast<size_t>(_id - 1)];
    _shadow = D::img(s.file);
    _shadow->to(this, -1).p(cw() / 2, s.y);
    if (_id == 1) loadFlower();
    else if (_id == 2) loadHerb();
    else loadMilk();
}

// Two rows of five, with the kinds alternating. Petal 7 is odd, so kind 1, and second in the lower
// row: x = 20.6 + 16 = 36.6, y = 51.6.
void Item::loadFlower() {
    for (int n = 1; n <= 10; ++n) {
        const int kind = n % 2 == 1 ? 1 : 2;
        auto petal = std::make_shared<Piece>(petalPicture(kind), kind);
        const float x = 20.6f + 16.0f * static_cast<float>(n <= 5 ? n - 1 : n - 6);
        petal->to(this, 1).p(x, n <= 5 ? 65.0f : 51.6f);
        _flower.push_back(petal);
    }
}

void Item::loadHerb() {
    for (size_t i = 0; i < kHerbs.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        // The piece keeps its id, by which fallHerb finds its landing frames later.
        auto herb = std::make_shared<Piece>("therma/enjoy/action/herb" + std::to_string(id) + "/10001.png", id);
        herb->to(this, 1).p(kHerbs[i].place);
        _herb.push_back(herb);
    }
}

void Item::loadMilk() {
    D::img("therma/enjoy/milk/milk.png")->to(this, 1).p(cw() / 2, ch() / 2);
    D::img("therma/enjoy/milk/bottle2.png")->to(this, 2).p(cw() / 2, ch() / 2);
}

// ---- the drag ---------------------------------------------------------------------------

TouchBegan Item::onTouchBegan(float, float) {
    Main* main = _layer.get();
    // The shared lock keeps a second item from being picked up while one is dragged or flying
    // home.
    if (!main || main->bath().uiLock() || _touchLock) return false;
    main->bath().lockUI();
    _touchLock = true;
    common::PMethod.resetParent(this, main);
    // The drag sets the anchor on the finger, so this anchor puts the finger near the picture's
    // lower right corner.
    common::PMethod.changeAnchorP(this, {0.9f, 0.2f});
    A::scaleTo(0.1f, 1.1f).at(this);
    if (_shadow) _shadow->hide();
    if (UI* bar = live(_bar)) common::PMethod.stopGuideItems(bar->_items);
    soundEffect::play("23728001");
    return true;
}

TouchMoved Item::onTouchMoved(float x, float y) {
    // Once the item is falling, a late move of the same touch must not pull it away from its
    // actions.
    if (_used) return {};
    p(x, y);
    Tool::limitRectMove(this);
    return {};
}

void Item::onTouchEnded(float x, float y) {
    if (_used) return;
    stop();
    scale(1);
    Main* main = _layer.get();
    // A drop over the pool counts only once _moverOver is set; before that the item flies home
    // like any miss.
    if (main && detect(x, y) && main->_moverOver) fallThing();
    else backTo();
}

bool Item::detect(float x, float y) const {
    Main* main = _layer.get();
    auto* zone = main ? main->bath().detectmask() : nullptr;
    // Without a detect mask no drop can hit, and the item goes back.
    if (!zone) return false;
    return zone->getBoundingBox().contains(main->convertToNodeSpace({x, y}));
}

void Item::backTo() {
    UI* bar = live(_bar);
    if (!bar) {
        remove();
        return;
    }
    // Done before the move because _iniP is a place in the bar. Both locks stay on for the 0.2 s
    // of the flight and are freed on arrival, so the item cannot be caught halfway.
    common::PMethod.resetParent(this, bar);
    common::PMethod.changeAnchorP(this, {0.5f, 0.5f});
    A::line({A::moveTo(0.2f, _iniP), A::fn([this] {
                 feedback(this);
                 if (_shadow) _shadow->show();
                 _touchLock = false;
                 if (Main* main = _layer.get()) main->bath().unlockUI();
                 if (UI* b = live(_bar)) b->pulseItems();
             })})
        .at(this);
}

// ---- into the pool ----------------------------------------------------------------------

void Item::fallThing() {
    Main* main = _layer.get();
    if (!main) return;
    _used = true;
    main->bath().lockUI();
    main->stopStandbyAction();
    common::PMethod.changeAnchorP(this, {0.5f, 0.5f});
    // The item has hung on the main layer since onTouchBegan, so it does not go with the bar.
    main->bath().removeUI();
    if (_id == 1) fallFlower();
    else if (_id == 2) fallHerb();
    else fallMilk();
}

void Item::fallFlower() {
    const float X = host::settings().X_OFFSET;
    A::Steps release;
    for (size_t n = 0; n < _flower.size(); ++n) {
        // Ten petals with 0.1 s before each take 1 s, the same as the 240 point move they run
        // beside, so a petal drops about every 24 points.
        release.push_back(A::delay(0.1f));
        release.push_back(A::fn([this, n] {
            Main* main = _layer.get();
            Piece* petal = live(_flower[n]);
            if (!main || !petal) return;
            common::PMethod.resetParent(petal, main, 100);
            playAnimation(petal, {petal->px(), static_cast<float>(N::random(10, 60))});
            // The last petal's release moves the play on, while that petal still has 1 s to fall.
            if (n + 1 == _flower.size()) {
                out();
                main->toBeWarm();
                main->changePoolColor(1);
            }
        }));
    }
    A::line({A::jumpTo(0.3f, {360 + X, 300}, 30, 1), A::rotateBy(0.3f, -45),
             A::union_({A::moveBy(1, {240, 0}), A::line(release)})})
        .at(this);
}

void Item::playAnimation(Piece* petal, eng::Vec2 end) {
    std::weak_ptr<Piece> w = std::static_pointer_cast<Piece>(petal->ptr());
    // Weak handles, because the item or the petal may be gone when the fall ends; then nothing
    // lands.
    std::weak_ptr<Item> self = std::static_pointer_cast<Item>(ptr());
    A::line({A::moveTo(1, end), A::fn([self, w] {
                 Item* item = live(self);
                 if (Piece* p = live(w); item && p) item->resetPosition(p);
             })})
        .at(petal);
    // The flip is drawn as a 2D card turn: no renderer state changes for it.
    A::cycle({A::orbit(8, 1, 0, 0, 360, 45, 0)}).at(petal);
    // The turns cancel out over 6.4 s, but the fall takes 1 s, so the petal is replaced partway
    // through the first one. Both endless cycles go with it.
    A::cycle({A::easing("inout", A::rotateBy(3.2f, -100), 3), A::easing("inout", A::rotateBy(3.2f, 100), 3)}).at(petal);
}

void Item::resetPosition(Piece* petal) {
    Main* main = _layer.get();
    if (!main) return;
    // A fresh piece starts flat and upright, free of the flip and turn the falling petal was
    // caught in. The old petal is removed last, since its picture, id and place are read first.
    auto landed = std::make_shared<Piece>(petal->_imgName, petal->_id);
    landed->to(main, 110).p(petal->p());
    const int frames = kPetalFrames[static_cast<size_t>(petal->_id == 2 ? 1 : 0)];
    A::file("therma/enjoy/action/flower" + std::to_string(petal->_id) + "/1000", frames, 0.1f).at(landed);
    if (main->bath().firstFlower()) soundEffect::play("23727007");
    floatAction(landed.get());
    petal->remove();
}

void Item::floatAction(Piece* node) {
    // isrun keeps a piece from getting a second drift, which would fight the first over its
    // position.
    if (!node || node->isrun) return;
    node->isrun = true;
    const float t = static_cast<float>(N::random(25, 30)) / 10;
    const float dx = static_cast<float>(N::random(-20, 20)), dy = static_cast<float>(N::random(-20, 20));
    const eng::Vec2 at = node->p();
    // The targets are fixed points around the start and the last is the start itself, so the piece
    // never wanders off. From (300, 40) with dx 10 and dy 5 it visits (300, 45), (310, 40), (290,
    // 35) and (300, 40).
    A::cycle({A::moveTo(t, {at.x, at.y + dy}), A::moveTo(t, {at.x + dx, at.y}), A::moveTo(t, {at.x - dx, at.y - dy}),
              A::moveTo(t, at)})
        .at(node);
}

void Item::out() {
    // Straightens the 45 degree tilt and slides off to the right in 0.8 s. The item is not
    // removed, because the last petal, falling for 1 s, needs it alive to be replaced on landing.
    A::line({A::delay(0.3f), A::rotateTo(0.2f, 0), A::moveTo(0.3f, {V::w() + 200, V::h_2()})}).at(this);
}

void Item::fallHerb() {
    const float X = host::settings().X_OFFSET;
    A::line({A::jumpTo(0.3f, {480 + X, 300}, 30, 1), A::delay(0.1f), A::fn([this] {
                 soundEffect::play("23727006");
                 Main* main = _layer.get();
                 if (!main) return;
                 for (size_t i = 0; i < _herb.size(); ++i) {
                     Piece* herb = live(_herb[i]);
                     if (!herb) continue;
                     common::PMethod.resetParent(herb, main, 100);
                     const float spread = static_cast<float>(N::random(0, 110));
                     // Herbs scatter away from the middle of the screen: with the middle at 480
                     // and a spread of 60, one at 500 lands at 560 and one at 470 at 410.
                     const float x = herb->px() > V::w_2() ? herb->px() + spread : herb->px() - spread;
                     const bool last = i + 1 == _herb.size();
                     std::weak_ptr<Piece> w = _herb[i];
                     // The landing holds the layer and the herb but not the item: the jump ends
                     // after 0.5 s and the bag removes itself at 0.6 s. All herbs start together,
                     // so the last in the list can speak for all.
                     A::line({A::jumpTo(0.5f, {x, static_cast<float>(N::random(20, 60))}, 200, 1), A::fn([ref = _layer, w, last] {
                                  Piece* h = live(w);
                                  if (!h) return;
                                  const int frames = kHerbs[static_cast<size_t>(h->_id - 1)].frames;
                                  A::file("therma/enjoy/action/herb" + std::to_string(h->_id) + "/1000", frames, 0.1f)
                                      .at(h);
                                  floatAction(h);
                                  if (!last) return;
                                  if (Main* m = ref.get()) {
                                      m->toBeWarm();
                                      m->changePoolColor(2);
                                  }
                              })})
                         .at(herb);
                 }
             }),
             A::jumpBy(0.3f, {0, 0}, 50, 1), A::moveBy(0.3f, {V::w(), 0}), A::remove()})
        .at(this);
}

void Item::fallMilk() {
    const float X = host::settings().X_OFFSET;
    // The item is hidden and not removed, because the 0.6 s delay below is bound to it and still
    // has to start the milk in the pool.
    A::line({A::moveTo(0.5f, {470.3f + X, 206.3f}), A::hide(), A::fn([this, X] {
                 Main* main = _layer.get();
                 if (!main) return;
                 auto pour = D::img("therma/enjoy/action/milk/fall/01.png");
                 pour->to(main, 100).p(462.3f + X, 177.3f);
                 std::weak_ptr<Sprite> w = pour;
                 // Pouring takes 16 frames at 0.1 s, so the milk appears in the pool while the
                 // bottle is still pouring. The anchor moves before the turn, as the bottle
                 // rotates about it.
                 A::line({A::file("therma/enjoy/action/milk/fall/0", 16, 0.1f), A::fn([w] {
                              if (auto* p = live(w)) common::PMethod.changeAnchorP(p, {0.5f, 0.7f});
                          }),
                          A::rotateBy(0.3f, 135), A::moveBy(0.3f, {V::w(), 0}), A::remove()})
                     .at(pour);
                 performWithDelay(
                     [this] {
                         loadMilkInPool();
                         if (Main* m = _layer.get()) m->changePoolColor(3);
                     },
                     0.6f);
             })})
        .at(this);
}

void Item::loadMilkInPool() {
    Main* main = _layer.get();
    if (!main) return;
    soundEffect::play("23727005");
    const float X = host::settings().X_OFFSET;
    auto milk = D::img("therma/enjoy/action/milk/fade/10001.png");
    // At z 99 the milk spreads beneath the pouring bottle at 100.
    milk->to(main, 99).p(447.9f + X, 105).scale(0.1f);
    // Here toBeWarm waits until the milk has spread and faded, long after the colour change began;
    // petals and herbs call the two together.
    A::line({A::scaleTo(0.3f, 0.8f), A::file("therma/enjoy/action/milk/fade/1000", 10, 0.1f), A::fadeOut(0.5f),
             A::fn([ref = _layer] {
                 if (Main* m = ref.get()) m->toBeWarm();
             })})
        .at(milk);
}

}  // namespace therma
