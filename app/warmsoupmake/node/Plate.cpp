/*
 * Serves as two plates: the food plate, which collects a prepared food, and the soup plate, which
 * tips foods into the pot. The food plate runs through enter, showBlock and leave, whose end hands
 * control back to the main layer. The soup plate loops through soupSceneEnter, a drag, pullFood,
 * pourPieces and soupSceneLeave, raising _id each round until food 4 opens the flavour stage. Both
 * lay out their pieces from one table by _id, and _lock keeps touches out while the soup plate
 * moves by itself.
 */
#include "app/warmsoupmake/node/Plate.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Pot.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Points.h"
#include "framework/Random.h"
#include "framework/Sound.h"

namespace warmsoupmake {

using namespace dv;

namespace {

// How one food's pieces are laid out. There are five fixed places, so a food with more pieces,
// such as the corn with 26, has to use randomPlaces.
struct PieceRow {
    const char* stem;
    int count;
    bool alternate;                   // pictures 1 and 2 by odd and even piece, else 1 to count
    bool onePicture;                  // every piece shows picture 1
    std::array<eng::Vec2, 5> places;  // unused for a food laid out at random
    bool randomPlaces;
    std::array<float, 5> scales;      // by piece; a single scale is repeated
    float rotation;
    const char* landingSound;         // the effect of the food falling into the pot
};

// Foods 1 to 4: cabbage, corn, meat, potato. Places local to the plate.
const std::array<PieceRow, 4> kPieces{{
    {"leaf/leaf", 5, false, false, {{{119.6f, 76}, {114.4f, 66.4f}, {128.3f, 114.2f}, {152.7f, 99.9f}, {138.1f, 96.1f}}},
     false, {0.65f, 0.65f, 0.65f, 0.65f, 0.65f}, 90, "23728021"},
    {"corn/corn", 26, true, false, {}, true, {0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, -90, "23728022"},
    {"meat/meat", 5, false, true, {{{106.5f, 89.7f}, {134.2f, 102.4f}, {134, 75.3f}, {121.4f, 111.3f}, {119.1f, 66.3f}}},
     false, {0.9f, 0.8f, 0.8f, 0.8f, 0.85f}, 0, "23728023"},
    {"potato/potato", 4, true, false, {{{64.8f, 92.2f}, {88, 85}, {124.3f, 91.6f}, {155.6f, 85.7f}}}, false,
     {0.75f, 0.75f, 0.75f, 0.75f, 0.75f}, 0, "23728024"},
}};

// Gives null for an id outside 1 to 4; the callers then lay out nothing or play no sound.
const PieceRow* pieceRow(int id) { return id >= 1 && id <= 4 ? &kPieces[static_cast<size_t>(id - 1)] : nullptr; }

// Waits before the pieces of a cut food drop onto the food plate (times 2/3).
constexpr std::array<float, 5> kMeatDrop{0, 0.1f, 0.15f, 0.2f, 0.25f};
constexpr std::array<float, 4> kPotatoDrop{0, 0.1f, 0.15f, 0.2f};

constexpr eng::Vec2 kFoodPlateIn{-342, -87};
constexpr eng::Vec2 kSoupPlateIn{264, 122};
constexpr eng::Vec2 kPourPoint{180, 111};
// The soup plate pours once it is dragged this far left.
constexpr float kPourX = 173;

}  // namespace

Plate::Plate(const Params& params) : SpriteTouch("warmsoupmake/plate.png"), _main(params.main), _id(params.id) {
    setClassName("Plate");
    // Made at once: the soup plate hides it right after it is made.
    _shadow = D::img("warmsoupmake/plateshadow.png");
    _shadow->to(this, -1).p(cw() / 2, ch() / 2 - 5);
}

void Plate::hideShadow() { _shadow->hide(); }

// Touches come in world points while p() is in the parent's frame, so a drag has to be measured
// there. Without a parent the point is returned unchanged.
eng::Vec2 Plate::toParent(float x, float y) const {
    const eng::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace({x, y}) : eng::Vec2{x, y};
}

// ---- the food plate ---------------------------------------------------------------------

void Plate::enter() { A::easing("sineout", A::moveTo(0.5f, kFoodPlateIn)).at(this); }

void Plate::showBlock() {
    loadBlockInPlate();
    const float* drops = _id == 3 ? kMeatDrop.data() : _id == 4 ? kPotatoDrop.data() : nullptr;
    const size_t dropCount = _id == 3 ? kMeatDrop.size() : _id == 4 ? kPotatoDrop.size() : 0;
    for (size_t i = 0; i < _foodTab.size(); ++i) {
        auto& piece = _foodTab[i].node;
        const eng::Vec2 place = piece->p();
        // The piece starts 50 above its place and then jumps down onto it.
        piece->p(place.x, place.y + 50).show();
        const float t = i < dropCount ? drops[i] : 0;
        A::line({A::delay(2.0f / 3.0f * t), A::jumpTo(0.2f, place, 20, 1), A::fn([this, w = std::weak_ptr<Sprite>(piece)] {
                     soundEffect::play("23728004");
                     plateBounce();
                     _main->playPutParticle();
                     common::PMethod.shakeNodeDuang(w.lock());
                 })})
            .at(piece);
    }
    // This wait outlasts the drops: the last meat piece waits 2/3 of 0.25 s, about 0.17 s, and
    // jumps for 0.2 s, so it is down after about 0.37 s.
    A::line({A::delay(0.8f), A::fn([this] { leave(); })}).at(this);
}

void Plate::leave() {
    A::line({A::easing("sinein", A::moveTo(0.5f, _main->_platePos)), A::fn([this] {
                 // The pot stage clears the view node, this plate with it.
                 auto keep = ptr();
                 Main* main = _main;
                 // The ids left in curFoods decide the way on: the food choice again, or the pot
                 // stage once none is left.
                 if (!main->curFoods().empty()) {
                     main->loadUI();
                     main->removeCutpart();
                     clearBlocks();
                 } else {
                     main->removeCutpart();
                     main->initFlavor();
                 }
                 main->forgetPlate(this);
                 remove();
             })})
        .at(this);
}

void Plate::clearBlocks() {
    for (auto it = _foodTab.rbegin(); it != _foodTab.rend(); ++it) {
        // Stopped first, so that a landing callback still pending cannot bounce the plate for a
        // piece that is gone.
        it->node->stop();
        it->node->remove();
    }
    _foodTab.clear();
}

void Plate::plateBounce() {
    // Landings during a bounce share it. One bounce takes 0.32 s while meat pieces land 0.03 to
    // 0.07 s apart, so restarting would keep the plate from ever finishing one.
    if (_bounceAct.isRunning()) return;
    _bounceAct = A::line({A::scaleTo(0.12f, 1.05f, 0.85f), A::scaleTo(0.12f, 0.85f, 1.05f), A::scaleTo(0.08f, 1),
                          A::fn([this] { _bounceAct = {}; })})
                     .at(this);
}

void Plate::loadBlockInPlate() {
    clearBlocks();
    const PieceRow* row = pieceRow(_id);
    if (!row) return;
    for (int i = 1; i <= row->count; ++i) {
        // Piece 3 of the cabbage shows picture 3, piece 3 of the corn or potato picture 1 and
        // piece 4 picture 2; the meat stays with picture 1.
        const int index = row->onePicture ? 1 : row->alternate ? (i % 2 == 1 ? 1 : 2) : i;
        eng::Vec2 place;
        if (row->randomPlaces) {
            const float x = static_cast<float>(N::random(60, 180));
            const float y = static_cast<float>(N::random(40, 130));
            place = {x, y};
        } else {
            place = row->places[static_cast<size_t>(i - 1)];
        }
        // Pieces after the fifth reuse the fifth scale: corn piece 26 gives min(26, 5) - 1 = 4.
        const float scale = row->scales[static_cast<size_t>(std::min(i, 5) - 1)];
        auto piece = D::img("warmsoupmake/" + std::string(row->stem) + std::to_string(index) + ".png");
        piece->to(this).p(place).scale(scale).rotate(row->rotation);
        _foodTab.push_back({piece, row->rotation});
    }
}

// ---- the soup plate ---------------------------------------------------------------------

void Plate::soupSceneEnter() {
    // The same node comes back for each food, so _id must already name the new one here. Touches
    // open only on arrival, together with the guide.
    loadBlockInPlate();
    A::line({A::easing("sineout", A::moveTo(0.5f, kSoupPlateIn)), A::fn([this] {
                 _main->plateGuide();
                 _lock = false;
             })})
        .at(this);
}

void Plate::soupSceneLeave() {
    A::line({A::easing("sinein", A::moveTo(0.5f, _main->_soupPlatePos)), A::fn([this] {
                 // Runs once the plate is out of the way. Foods 1 to 3 lead to the next id and
                 // another entry; food 4 ends the pouring.
                 if (_id == 4) {
                     _main->setFlavourIds();
                     _main->loadUI(true);
                     if (auto pot = _main->_pot.lock()) pot->boilingEffect2();
                     NV::addAd();
                 } else {
                     ++_id;
                     soupSceneEnter();
                 }
             })})
        .at(this);
}

TouchBegan Plate::onTouchBegan(float x, float y) {
    if (_lock) return false;
    soundEffect::play("23723012");
    _main->cancelPlateGuide();
    scale(1.1f);
    _touchBeginPos = toParent(x, y);
    _beginPos = p();
    return true;
}

TouchMoved Plate::onTouchMoved(float x, float y) {
    // Moves by the finger's offset from where it went down, so the plate does not jump to the
    // finger. Grabbed at x 300 with the plate at 264, a finger at 209 puts the plate at 264 - 91 =
    // 173, which starts the pour.
    p(_beginPos + (toParent(x, y) - _touchBeginPos));
    Tool::limitRectMove(this);
    if (px() <= kPourX) {
        pullFood();
        return SIGN_TOUCH_MOVED_STOP;
    }
    return {};
}

void Plate::onTouchEnded(float /*x*/, float /*y*/) {
    // Locked during the slide back, so the plate cannot be grabbed halfway; the callback unlocks
    // it at rest.
    _lock = true;
    if (px() <= kPourX) {
        pullFood();
        return;
    }
    A::line({A::union_({A::moveTo(0.1f, kSoupPlateIn), A::scaleTo(0.1f, 1.0f)}), A::fn([this] {
                 _lock = false;
                 _main->plateGuide();
             })})
        .at(this);
}

void Plate::pullFood() {
    _lock = true;
    // Gives a steady 1000 points per second: from (173, 122) the way to the pour point is about 13
    // points, or 0.013 s.
    const float t = PT::distance(p(), kPourPoint) / 1000;
    // The plate reaches the pour point first, then tips by 40 degrees while it shakes. The shaking
    // moves add up to zero, and the pieces leave after 0.3 s, before the tipping ends.
    A::line({A::union_({A::moveTo(t, kPourPoint), A::scaleTo(t, 1.0f)}),
             A::union_({A::rotateBy(0.5f, -40), A::fn([this] { foodfull(); }),
                        A::line({A::delay(0.1f), A::moveBy(0.13f, {-20, 40}), A::moveBy(0.13f, {20, -40}),
                                 A::moveBy(0.13f, {-20, 40}), A::moveBy(0.13f, {20, -40})}),
                        A::line({A::delay(0.3f), A::fn([this] { pourPieces(); })})})})
        .at(this);
}

void Plate::foodfull() {
    for (auto& block : _foodTab) A::moveBy(0.8f, {-80, 0}).at(block.node);
}

void Plate::pourPieces() {
    const size_t n = _foodTab.size();
    // An empty plate has nothing to pour, and the division below needs n above zero.
    if (n == 0) return;
    // Piece i flies for i * v, so the last one lands after 0.5 s whatever the count: cabbage
    // leaves land 0.1 s apart, corn kernels about 0.02 s.
    const float v = 0.5f / static_cast<float>(n);
    // Copied, since soupSceneLeave later raises _id for the next food.
    const int id = _id;
    // Puts the plate below the pieces, which go to z 4; the last landing sets it back to 70.
    z(3);
    // The pieces move to the view node and may outlast the plate, so their callbacks must check
    // it.
    std::weak_ptr<Plate> self = std::static_pointer_cast<Plate>(ptr());
    for (size_t i = 1; i <= n; ++i) {
        Block& block = _foodTab[i - 1];
        common::PMethod.resetParent(block.node, _main->_viewNode, 4);
        // Off the plate a piece no longer turns with it, so the tilt of the pour is added to its
        // own rotation: a leaf at 90 is set to 50.
        block.node->rotate(block._rotateNum - 40);
        const float r1 = static_cast<float>(N::random(10, 120));
        const float r2 = static_cast<float>(N::random(1, 100));
        A::line({A::jumpTo(v * static_cast<float>(i), {r1 - 90, r2 - 145}, 250, 1), A::hide(), A::fn([self, i, n, id] {
                     auto plate = self.lock();
                     if (!eng::alive(plate)) return;
                     // The landing sound plays once per food, with the first piece, while the pot
                     // is told of each piece.
                     if (i == 1) plate->jumpSound();
                     if (auto pot = plate->_main->_pot.lock()) pot->loadPotFood(id);
                     if (i == n) {
                         plate->rotate(0);
                         plate->soupSceneLeave();
                         plate->z(70);
                     }
                 }),
                 A::remove()})
            .at(block.node);
    }
    // Only the list is emptied: the flying pieces remove themselves after landing, and left in it
    // they would be stopped by the next clearBlocks.
    _foodTab.clear();
    // The water rises shortly before the last piece lands at 0.5 s. The action runs on the pot
    // itself, which is why a plain pointer to it is enough.
    if (auto pot = _main->_pot.lock()) A::line({A::delay(0.4f), A::fn([pot = pot.get(), id] { pot->waterUp(id); })}).at(pot);
}

void Plate::jumpSound() {
    if (const PieceRow* row = pieceRow(_id)) soundEffect::play(row->landingSound);
}

}  // namespace warmsoupmake
