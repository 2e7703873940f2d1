/*
 * Builds the meadow and runs the collecting of its leaves. Nine leaves lie on shuffled spots and
 * five of them count. startPlay sends in the basket, whose arrival frees the touch and starts the
 * first guide; countLeaf then tallies the taken leaves and leafLanded begins the closing, which
 * leads to the next scene. _stage follows these steps, while _touchLock and _collectLock guard
 * their ends. The leaves belong to the node tree and the tables hold weak references, so an entry
 * must be locked before use.
 */
#include "app/manualcollect/layer/MainLayer.h"

#include <array>
#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/manualcollect/node/Leaf.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"
#include "host/Game.h"
#include "host/Settings.h"

namespace manualcollect {

namespace {

using common::X;
using common::BG;

// A fixed picture of the scenery. The land lies at z 10, so the trees, at 1 to 9, and the fence
// stand behind it and the side grass in front.
struct Place {
    const char* file;
    eng::Vec2 at;  // x without X_OFFSET
    int z;
};

// Side grass and the fence, at the meadow's edges.
constexpr std::array<Place, 3> kEdges{{{"manualcollect/grassland/1.png", {70, 120}, 11},
                                       {"manualcollect/grassland/2.png", {895, 110}, 11},
                                       {"manualcollect/fence.png", {480, 352}, 9}}};

// The 22 trees: left 9, right 7, middle 6 (x without X_OFFSET), farther ones lower in z.
constexpr std::array<Place, 22> kTrees{{
    {"manualcollect/tree/l1.png", {30, 420}, 3},   {"manualcollect/tree/l2.png", {95, 440}, 2},
    {"manualcollect/tree/l3.png", {160, 410}, 4},  {"manualcollect/tree/l4.png", {220, 430}, 3},
    {"manualcollect/tree/l5.png", {60, 380}, 6},   {"manualcollect/tree/l6.png", {130, 375}, 7},
    {"manualcollect/tree/c1.png", {250, 385}, 5},  {"manualcollect/tree/c2.png", {15, 370}, 8},
    {"manualcollect/tree/c3.png", {195, 365}, 9},  {"manualcollect/tree/r1.png", {930, 420}, 3},
    {"manualcollect/tree/r2.png", {865, 440}, 2},  {"manualcollect/tree/r3.png", {800, 410}, 4},
    {"manualcollect/tree/r4.png", {745, 430}, 3},  {"manualcollect/tree/c1.png", {900, 380}, 7},
    {"manualcollect/tree/c2.png", {830, 370}, 8},  {"manualcollect/tree/c3.png", {950, 365}, 9},
    {"manualcollect/tree/m1.png", {360, 440}, 1},  {"manualcollect/tree/m2.png", {430, 455}, 1},
    {"manualcollect/tree/m3.png", {530, 450}, 1},  {"manualcollect/tree/m4.png", {610, 440}, 1},
    {"manualcollect/tree/c1.png", {395, 405}, 2},  {"manualcollect/tree/c3.png", {660, 400}, 2},
}};

// Where the grass tufts may grow (x without X_OFFSET).
constexpr std::array<eng::Vec2, 20> kTuftPoints{{
    {120, 250}, {180, 40},  {260, 280}, {330, 60},  {370, 230}, {470, 40},  {510, 200},
    {560, 120}, {690, 280}, {720, 40},  {760, 230}, {860, 60},  {900, 300}, {940, 180},
    {40, 300},  {350, 320}, {520, 330}, {680, 140}, {240, 120}, {840, 320},
}};

}  // namespace

// The table is shared by pointer because the guide helpers receive it too; a leaf erased here is
// gone for them as well.
Main::Main() : _leafTable(std::make_shared<std::vector<std::weak_ptr<Leaf>>>()) { setClassName("Main"); }

void Main::onRender() {
    // The background comes before the trees: it shares z 1 with the farthest of them, and equal z
    // is drawn in the order of adding.
    loadBg();
    loadTree();
    loadFloatLeaf();
    loadLeaf();
    loadDetectMask();
}

void Main::loadBg() {
    auto sky = dv::U::loadNodeMask({.contentSize = dv::V::fullSize(), .color = {255, 238, 217}, .opacity = 255});
    sky->setClassName("Sky");
    sky->to(this, 0).p(dv::V::w_2(), dv::V::h_2());
    dv::D::img("manualcollect/bg.png")->to(this, 1).p(dv::V::w_2(), 557.5f).scale(BG());
    auto land = dv::D::img("manualcollect/grassland/land.png");
    // The land sinks as the background scale grows: at 1.25 it sits at 170, at 1.45 at 150.
    land->to(this, 10).p(dv::V::w_2(), 170 - (BG() - 1.25f) * 100).scale(BG());
    for (const Place& e : kEdges) dv::D::img(e.file)->to(this, e.z).p(e.at.x + X(), e.at.y);

    std::vector<eng::Vec2> points(kTuftPoints.begin(), kTuftPoints.end());
    // Taking points from the front of the shuffled list gives each tuft a place of its own; at
    // most 8 of the 20 are used.
    dv::T::shuffle(points);
    const int tufts = dv::N::random(5, 8);
    for (int i = 0; i < tufts; ++i) {
        const eng::Vec2 at = points[static_cast<size_t>(i)];
        auto tuft = dv::D::img("manualcollect/grassland/" + std::to_string(dv::N::random(3, 6)) + ".png");
        tuft->setClassName("Tuft");
        tuft->to(this, 11).p(at.x + X(), at.y).rotate(static_cast<float>(dv::N::random(-10, 10)));
    }
}

void Main::loadTree() {
    for (const Place& t : kTrees) {
        auto tree = dv::D::img(t.file);
        tree->setClassName("Tree");
        tree->to(this, t.z).p(t.at.x + X(), t.at.y);
        // The anchor moves to the foot before the breathing starts, so that the tree turns and
        // stretches about its base and not its middle.
        common::PMethod.changeAnchorP(tree, {0.5f, 0});
        treeBreathe(tree.get());
    }
}

// The three turns add up to 0 and the second stretch returns to the scale read here, so the
// endless loops do not drift. The durations are drawn once per tree, which keeps the trees out of
// step with each other.
void Main::treeBreathe(eng::Node* tree) {
    auto r = [] { return static_cast<float>(dv::RD::number(15, 25)); };
    auto q = [] { return static_cast<float>(dv::RD::number(8, 12)); };
    const float sx = tree->getScaleX(), sy = tree->getScaleY();
    dv::A::cycle({dv::A::rotateBy(r() / 10, -3), dv::A::rotateBy(r() / 5, 6), dv::A::rotateBy(r() / 10, -3)}).at(tree);
    dv::A::cycle({dv::A::scaleTo(q() / 10, sx * 1.05f, sy * 0.98f), dv::A::scaleTo(q() / 10, sx, sy)}).at(tree);
}

// Drops a decorative leaf every half second from 100 above the screen towards a point 200 below
// it, drifting between 300 left and 400 right. These leaves enter no table and do not count.
void Main::loadFloatLeaf() {
    dv::A::cycle({dv::A::delay(0.5f), dv::A::fn([this] {
                      auto leaf = dv::D::img("select/autumn/pondleaf/0" + std::to_string(dv::N::random(1, 3)) + ".png");
                      leaf->setClassName("FloatLeaf");
                      const float x = static_cast<float>(dv::RD::number(0, dv::V::w()));
                      leaf->to(this, 12).p(x, dv::V::h() + 100).scale(1.2f);
                      common::PMethod.playLeafAnim(leaf, {x + static_cast<float>(dv::N::random(-300, 400)), -200},
                                                   true, 200);
                  })})
        .at(this);
}

// The spots are shuffled, not the leaves: leaf i keeps the id kLeafIds[i] and takes the spot
// shuffled[i]. posid counts from 1, hence the 1 taken off for the index.
void Main::loadLeaf() {
    std::array<int, 9> order{{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    std::vector<int> shuffled(order.begin(), order.end());
    dv::T::shuffle(shuffled);
    for (size_t i = 0; i < 9; ++i) {
        const int posid = shuffled[i];
        const eng::Vec2 spot = kSpots[static_cast<size_t>(posid) - 1];
        const eng::Vec2 place{spot.x + X(), spot.y};
        const int id = kLeafIds[i];
        auto leaf = std::make_shared<Leaf>(LeafParams{.layer = this,
                                                      .image = "manualcollect/leaf/" + std::to_string(id) + "/2.png",
                                                      .id = id,
                                                      .posid = posid,
                                                      .iniP = place});
        leaf->to(this, 12).p(place);
        // Ids up to 5 are the leaves to collect; the others join only _allLeaf. The first guide
        // may pick just those whose spot lies right of 300, away from the basket that comes to
        // rest at 156.7.
        if (id <= 5) {
            _leafTable->push_back(leaf);
            if (place.x > 300 + X()) _firstGuideTable.push_back(leaf);
        }
        _allLeaf.push_back(leaf);
    }
}

// An invisible rectangle around the basket's resting place. Placed by its middle, it covers x from
// -18.1 to 331.9 before the offset and y from -9 to 241.
void Main::loadDetectMask() {
    _detectmask = dv::U::loadNodeMask({.contentSize = {350, 250}, .color = {255, 255, 255}, .opacity = 0});
    _detectmask->setClassName("BasketZone");
    _detectmask->to(this, 12).p(156.9f + X(), 116.0f);
}

// A second call does nothing, so there is one basket and one start of the music.
void Main::startPlay() {
    if (_started) return;
    _started = true;
    _stage = Stage::BasketArriving;
    loadBasket();
    dv::sound::playMusicBackgroundbgm("23705");
}

void Main::loadBasket() {
    _basket = dv::D::img("manualcollect/basket/1.png");
    _basket->setClassName("Basket");
    _basket->to(this, 13).p(-100, 70);
    auto shadow = dv::D::img("manualcollect/basket/shadow.png");
    shadow->to(_basket, -1).p(119, 36);
    auto up = dv::D::img("manualcollect/basket/2.png");
    up->to(_basket, 9).p(_basket->cw() / 2, _basket->ch() / 2);
    auto grass = dv::D::img("manualcollect/basket/grass.png");
    grass->to(_basket, 10).p(125.6f, 17.2f);
    _shadow = shadow;
    _up = up;
    _grass = grass;
    dv::soundEffect::play("23721002");
    // Touch stays locked until the basket has arrived, so no leaf can be dragged to a basket still
    // on its way.
    dv::A::line({dv::A::easing("backout", dv::A::moveTo(0.5f, {156.7f + X(), 70})), dv::A::fn([this] {
                     _touchLock = false;
                     _stage = Stage::FirstGuide;
                     loadFirstGuide();
                 })})
        .at(_basket);
}

void Main::loadFirstGuide() {
    if (_guideAction) return;
    _guideAction = dv::A::fn([this] {
                       std::vector<std::shared_ptr<Leaf>> live;
                       for (auto& w : _firstGuideTable)
                           if (auto l = w.lock(); l && !l->isDestroyed()) live.push_back(l);
                       // Only leaves still alive can be picked. With none left, or the basket
                       // gone, no guide is shown.
                       auto leaf = dv::T::random(live);
                       if (!leaf || !eng::alive(_basket)) return;
                       (*leaf)->unLockFirstLock();
                       // The chosen leaf alone is unlocked while the guide runs; removeGuide
                       // unlocks the rest.
                       _guidedLeaf = *leaf;
                       common::PMethod.focusOnMany({*leaf, _basket}, this, std::vector<float>{0.6f, 0.9f});
                       // The hand's path is the way from leaf to basket, both being children of
                       // this layer: from (500, 200) to (156.7, 70) it is (-343.3, -130).
                       common::PMethod.addHandMove(*leaf, this, 0, 0, _basket->p() - (*leaf)->p());
                   }).at(this);
}

// Clears the first guide and the later item guides alike, and frees every living leaf. The stage
// moves on only from FirstGuide, so a call during the closing does not set it back to free play.
void Main::removeGuide() {
    if (_guideAction) _guideAction->stop();
    _guideAction.reset();
    if (auto hand = common::PMethod.of(this).hand.lock()) hand->removeFromParent(true);
    common::PMethod.removeGuide(this);
    if (!_leafTable->empty()) common::PMethod.stopGuideItems(_leafTable);
    common::PMethod.removefocusMany(this);
    for (auto& w : _allLeaf)
        if (auto leaf = w.lock(); leaf && !leaf->isDestroyed()) leaf->unLockFirstLock();
    if (_stage == Stage::FirstGuide) _stage = Stage::FreePlay;
}

void Main::loadGuide() { common::PMethod.openGuideItems(_leafTable); }

// The fifth leaf locks the touch here, ahead of the closing that leafLanded starts.
void Main::countLeaf(const Leaf* leaf) {
    if (++_collectCount >= 5) _touchLock = true;
    auto& table = *_leafTable;
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it->lock().get() == leaf) {
            table.erase(it);
            // The erase has made the iterator invalid, so the loop must end here.
            break;
        }
}

// _collectLock lets the closing start once; later landings are ignored.
void Main::leafLanded() {
    if (_collectCount < 5 || _collectLock) return;
    _collectLock = true;
    loadEncourage();
}

// A new voice cuts off the one before, so quick picks do not talk over each other. A handle of 0
// means none has been played.
void Main::playLeafVoice(std::string_view id) {
    if (_leafVoice) dv::sound::stopSound(_leafVoice);
    _leafVoice = dv::soundVoice::play(id);
}

void Main::loadEncourage() {
    if (!eng::alive(_basket)) return;
    _stage = Stage::Closing;
    // Half the basket's height below the screen's middle: with a half screen of 320 and a basket
    // 200 high, 220.
    const float toY = dv::V::h_2() - _basket->ch() / 2;
    dv::A::line({dv::A::delay(0.5f), dv::A::fn([this] {
                     auto veil = dv::U::loadNodeMask({.contentSize = dv::V::fullSize(), .color = {0, 0, 0}, .opacity = 0});
                     veil->setClassName("Veil");
                     // At z 12 and added last, the veil covers the leaves of the same z, while the
                     // basket at 13 stays bright above it.
                     veil->to(this, 12).p(dv::V::w_2(), dv::V::h_2());
                     dv::A::fadeTo(0.3f, 150).at(veil);
                     _mask = veil;
                     if (auto g = _grass.lock()) g->setVisible(false);
                     if (auto s = _shadow.lock()) s->setVisible(false);
                     dv::soundEffect::play("23720002");
                 }),
                 dv::A::jumpTo(0.5f, {dv::V::w_2(), toY}, 150, 1), dv::A::fn([this] {
                     common::PMethod.getEff(_basket, _basket->cw() / 2, _basket->ch() / 2, -1);
                 }),
                 dv::A::jumpBy(0.1f, {0, 0}, -5, 1), dv::A::delay(2), dv::A::fn([] {
                     host::game().enterScene("manualskirt", {}, "fade", 0.5f, eng::Color3B{255, 255, 255});
                 })})
        .at(_basket);
}

}  // namespace manualcollect
