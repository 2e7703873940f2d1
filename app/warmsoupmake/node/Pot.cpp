/*
 * Runs the pot's boil, the food pieces floating in it, its water and the soup that takes the
 * water's place. The constructor builds water and bubbles; boiling() starts particles, sound and
 * bubbles, and stopBoiling() ends sound and bubbles when _isBoiling is set. Pieces from
 * loadPotFood end up on the layer's view node, so the pot holds only weak handles to them in
 * _foods until cleanFood fades them out. loadSoupFood has to run before changeSoup, which returns
 * at once while there is no _soupNode.
 */
#include "app/warmsoupmake/node/Pot.h"

#include <array>
#include <cmath>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Random.h"
#include "host/Game.h"

namespace warmsoupmake {

using namespace dv;

namespace {

struct BubbleRow {
    int family;
    eng::Vec2 place;
    int z;
    int frames;
    float perFrame;
    // Seconds of pause inside the cycle, so it comes before every round: the second row takes 0.2
    // + 5 * 0.15 = 0.95 s a round.
    float wait;
};
// Edge, three small ones, cluster; places local to the pot.
constexpr std::array<BubbleRow, 5> kBubbles{{
    {1, {221.1f, 175.3f}, 1, 4, 0.1f, 0},
    {2, {100.0f, 184.4f}, 2, 5, 0.15f, 0.2f},
    {2, {120.4f, 201.0f}, 2, 5, 0.15f, 0.2f},
    {2, {278.6f, 222.9f}, 2, 5, 0.15f, 0.2f},
    {3, {218.3f, 153.3f}, 1, 5, 0.1f, 0},
}};

std::string bubblePrefix(int family) { return "warmsoupmake/bubbles/" + std::to_string(family) + "/0"; }

struct PotFoodRow {
    const char* name;
    float scale;
    int loopFrames;
};
// Foods 1 to 4.
constexpr std::array<PotFoodRow, 4> kPotFoods{{{"leaf", 0.7f, 7}, {"corn", 0.7f, 6}, {"meat", 0.5f, 7}, {"potato", 0.5f, 7}}};

// Ids start at 1 and the table at 0, so id 2 reads index 1, corn; any id outside 1 to 4 gives
// null, which the caller must test.
const PotFoodRow* potFood(int id) { return id >= 1 && id <= 4 ? &kPotFoods[static_cast<size_t>(id - 1)] : nullptr; }

// Boil loops: the stretch from 0.81 s to 7.8 s repeats.
constexpr double kBoilLoopEnd = 7.8;
constexpr double kBoilLoopStart = 0.81;

// The callback holds a copy of the handle and not the pot; the returned handle is what the caller
// needs to stop the loop.
SoundHandle playBoilLoop(const char* id) {
    SoundHandle h = soundEffect::play(id);
    sound::setTimeCallback(h, kBoilLoopEnd, [h] { sound::setCurrentTime(h, kBoilLoopStart); });
    return h;
}

}  // namespace

// The pot's own pictures are made at once: the main layer sets it boiling and may fill it
// before it has entered the tree.
Pot::Pot(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) {
    setClassName("Pot");
    _water = D::img("warmsoupmake/pot/4.png");
    _water->to(this, 1).p(cw() / 2 + 3.2f, ch() / 2 + 2);

    _bubblesNode = D::img();
    _bubblesNode->to(this, 1).p(0, 0);
    // _bubbles is filled in the order of kBubbles, because startBubbles pairs the two by index.
    for (const auto& row : kBubbles) {
        auto bubble = D::img(bubblePrefix(row.family) + "1.png");
        bubble->to(_bubblesNode, row.z).p(row.place).hide();
        _bubbles.push_back(bubble);
    }

    _falseUp = D::img("warmsoupmake/pot/2.png");
    _falseUp->to(this, 5).p(220.4f, 100.5f).hide();
}

void Pot::onRender() {
    if (!_layer || !_layer->_viewNode) return;
    auto up = D::img("warmsoupmake/pot/2.png");
    up->to(_layer->_viewNode, 50).p(-50.9f, -86.2f);
    _layer->keepRim(up);
}

void Pot::onDestructor() { stopBoiling(); }

// May run again while the pot boils, as changeSoup(4) does: living particles are kept, while the
// sound and the bubbles start afresh.
void Pot::boiling() {
    if (!eng::alive(_heatParticle)) {
        auto heat = P::newParticle("particle/reqiho.plist", 214.8f, 209.5f);
        heat->to(this, 99);
        _heatParticle = heat;
        auto smoke = P::newParticle("particle/yanguo.plist", 217, 215.6f);
        smoke->to(this, 99);
        _heatParticle2 = smoke;
    }
    boilingEffect();
    _isBoiling = true;
    startBubbles();
}

void Pot::startBubbles() {
    for (size_t i = 0; i < _bubbles.size(); ++i) {
        const BubbleRow& row = kBubbles[i];
        auto& bubble = _bubbles[i];
        // The stop keeps a repeated call from stacking a second cycle on the same bubble.
        bubble->stop().show();
        A::cycle({A::delay(row.wait), A::file(bubblePrefix(row.family), row.frames, row.perFrame)}).at(bubble);
    }
}

void Pot::stopBoiling() {
    if (!_isBoiling) return;
    stopBoilingEffect();
    stopBoilingEffect2();
    _isBoiling = false;
    for (auto& bubble : _bubbles) bubble->stop().hide();
}

void Pot::boilingEffect() {
    // Without this stop a second call would overwrite the handle of a loop still playing, and
    // nothing could end it.
    stopBoilingEffect();
    _handle = playBoilLoop("23728020");
}

void Pot::stopBoilingEffect() {
    sound::stopSound(_handle);
    _handle = 0;
}

void Pot::boilingEffect2() {
    stopBoilingEffect2();
    _handle2 = playBoilLoop("23728025");
}

void Pot::stopBoilingEffect2() {
    sound::stopSound(_handle2);
    _handle2 = 0;
}

void Pot::loadPotFood(int id) {
    const PotFoodRow* row = potFood(id);
    if (!row || !_layer->_viewNode) return;
    const float x = static_cast<float>(N::random(140, 285));
    // The height also sets the drawing order below: y = 155 gives floor(15.5) = 15 and z = 50 - 15
    // = 35.
    const float y = static_cast<float>(N::random(110, 200));
    const std::string base = std::string("warmsoupmake/potfood/") + row->name;
    auto piece = D::img(base + "/begin/frame_1.png");
    piece->to(this).p(x, y).scale(row->scale);
    // Lower pieces are drawn in front: z 30 to 39.
    common::PMethod.resetParent(piece, _layer->_viewNode, 50 - static_cast<int>(std::floor(y / 10)));
    A::line({A::file(base + "/begin/frame_", 5, 0.15f), A::cycle({A::file(base + "/continue/frame_", row->loopFrames, 0.15f)})})
        .at(piece);
    // Has to follow the change of parent, since the float takes the piece's present position as
    // its centre.
    FloatAction(piece.get());
    _foods.push_back(piece);
}

void Pot::FloatAction(eng::Node* node) {
    if (!eng::alive(node)) return;
    auto found = _floating.find(node);
    if (found != _floating.end() && eng::alive(found->second)) return;
    // A dead node's entry may stay behind; its handle is no longer alive, so a new node at the
    // same address still gets its float.
    _floating[node] = node->weak();
    const float t = static_cast<float>(N::random(15, 20)) / 10;
    const float dy = static_cast<float>(N::random(-20, 20));
    const float dx = static_cast<float>(N::random(-20, 20));
    const eng::Vec2 at = node->getPosition();
    // The targets are absolute, so the piece never drifts: from (200, 150) with dx 10 and dy -8 it
    // visits (200, 142), (210, 150), (190, 158) and (200, 150) again.
    A::cycle({A::moveTo(t, {at.x, at.y + dy}), A::moveTo(t, {at.x + dx, at.y}), A::moveTo(t, {at.x - dx, at.y - dy}),
              A::moveTo(t, at)})
        .at(node);
}

// The lift adds up over the calls but the scale is absolute: id 4 gives 1 + 0.0125 * 4 = 1.05.
void Pot::waterUp(int id) {
    if (!_water) return;
    A::union_({A::moveBy(0.5f, {0, 5}), A::scaleTo(0.5f, 1 + 0.0125f * static_cast<float>(id))}).at(_water);
    A::moveBy(0.5f, {0, 5}).at(_bubblesNode);
}

// Sets the raised state at once, without actions: 1.05 is waterUp's scale for id 4, and the
// bubbles' 20 equals four of its lifts of 5.
void Pot::waterHigh() {
    if (!_water) return;
    _water->p(cw() / 2 + 3.2f, ch() / 2 + 20).scale(1.05f);
    _bubblesNode->p(0, 20);
}

void Pot::waterColor(int index) {
    if (!_water) return;
    if (index == 2) A::tintto(1.0f, 244, 164, 96).at(_water);
    else if (index == 5) A::tintto(1.0f, 255, 0, 0).at(_water);
}

void Pot::playParticle() {
    if (eng::alive(_particle)) return;
    _particle = P::burst("particle/saltbling.plist", this, {226, 186.5f}, 99, 1);
}

void Pot::loadSoupFood() {
    if (_water) A::fadeOut(1).at(_water);
    if (_soupNode) return;
    _soupBox = D::img();
    _soupBox->to(this, 0).p(0, 0).opacity(0);
    // The fade works on the box, so the picture inside must take over its opacity or it would show
    // at full strength from the start.
    _soupBox->setCascadeOpacityEnabled(true);
    _soupNode = D::img("warmsoupmake/soupchange/stage1/frame_1.png");
    _soupNode->to(_soupBox).p(cw() / 2 - 1, ch() / 2 - 15).scale(0.9f);
    common::PMethod.shaderWave(_soupNode, 0.01f, 2, 3, 0);
    A::fadeIn(1).at(_soupBox);
}

// The spoon calls this on every move, so stages 1 to 3 let a running pass of 6 * 0.2 = 1.2 s end
// before starting another; stage 4 breaks it off and loops the finish frames.
void Pot::changeSoup(int index) {
    if (!_soupNode) return;
    if (index >= 1 && index <= 3) {
        if (_roundAct.isRunning()) return;
        _roundAct = A::line({A::file("warmsoupmake/soupchange/stage3/frame_", 6, 0.2f), A::fn([this] { _roundAct = {}; })})
                        .at(_soupNode);
    } else if (index == 4) {
        _roundAct.stop();
        boiling();
        _roundAct = A::cycle({A::file("warmsoupmake/soupchange/finish/frame_", 6, 0.2f)}).at(_soupNode);
    }
}

void Pot::cleanFood() {
    for (auto& weak : _foods) {
        auto piece = weak.lock();
        if (!eng::alive(piece)) continue;
        // Removal stops the piece's frames and its float.
        A::line({A::fadeOut(1), A::remove()}).at(piece);
    }
    // Emptied at once although the pieces still fade for a second, so another call does not fade
    // them twice.
    _foods.clear();
}

// The delay after the voice starts is that voice's length, so the scene changes only after it.
void Pot::showInCenter() {
    A::line({A::delay(0.5f), A::fn([] { soundEffect::play("23720002"); }),
             A::union_({A::jumpTo(0.3f, {0, 0}, 100, 1), A::scaleTo(0.3f, 0.9f)}), A::fn([this] {
                 _layer->loadMask();
                 common::PMethod.getEff(this, cw() / 2, ch() / 2, -1);
                 common::PMethod.shakeNodeDuang(this);
                 soundVoice::play("237201");
             }),
             A::delay(static_cast<float>(soundVoice::getVoiceTime("v237201", 5))),
             A::fn([] { host::game().enterScene("warmsoup", {.isSoupFinish = true}); })})
        .at(this);
}

}  // namespace warmsoupmake
