// Guidance: idle pulses, guide hands and their streaks.
#include "app/common/constant/PublicMethod.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/common/constant/PublicMethodParts.h"
#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/render/ShaderProgram.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/IO.h"
#include "framework/R.h"
#include "framework/Random.h"
#include "framework/SO.h"
#include "framework/Screen.h"
#include "host/Settings.h"

namespace common {

using eng::Vec2;
using namespace pmethod;

namespace pmethod {

// The move, scale and turn here are undone by lift(): -10,10 against 10,-10, scale 1.0 against
// 1.2, angle -5 against 0. A cycle needs both, or the hand drifts a little further on each pass.
dv::Step press() {
    return dv::A::union_({dv::A::file(kHandFrames, 3, 0.1f),
                          dv::A::easing(dv::A::Curve::Out, dv::A::moveBy(0.3f, {-10, 10}), 1.0f),
                          dv::A::scaleTo(0.3f, 1.0f), dv::A::rotateTo(0.3f, -5)});
}

// Puts the still picture back after the frames of press(), then hides the hand. The hand stays
// hidden until the show() that opens the next cycle, so lift() and the move back are not seen.
dv::Step restOn(eng::Node* hand) {
    return dv::A::line({dv::A::fn([hand] { dv::chain(hand).display(kHandPicture); }), dv::A::hide()});
}

// Must follow a press(): its relative move cancels that one, and it ends at scale 1.2, the size
// makeHand gives a new hand.
dv::Step lift() {
    return dv::A::union_({dv::A::easing(dv::A::Curve::In, dv::A::moveBy(0.6f, {10, -10}), 0.4f),
                          dv::A::scaleTo(0.6f, 1.2f), dv::A::rotateTo(0.6f, 0)});
}

// Two beats in 0.6 s, to absolute scales, so the node ends at s however often it repeats. With s =
// 0.8 it goes 0.88, 0.8, 0.88, 0.8.
std::vector<dv::Step> swell(float s) {
    return {dv::A::scaleTo(0.2f, 1.1f * s), dv::A::scaleTo(0.1f, s), dv::A::scaleTo(0.2f, 1.1f * s),
            dv::A::scaleTo(0.1f, s)};
}

}  // namespace pmethod

// ---- guidance --------------------------------------------------------------------------------------

void PublicMethod::openGuide(NodeArg guideNode, std::optional<float> scaleSize, std::optional<float> time,
                             std::optional<bool> needEffect) {
    eng::Node* node = guideNode.get();
    if (!eng::alive(node)) {
        eng::logLine("PMethod: openGuide without a node");
        return;
    }
    GuideState& st = of(node);
    // A held action means the node already pulses. The call then changes nothing, so a new scale
    // or time takes effect only after stopGuide.
    if (st._guideAction) return;
    float s = scaleSize.value_or(node->getScaleX());
    bool effect = needEffect.value_or(true);
    // The wait comes first, so the node stays still for that time before its first beat. With the
    // default of 3 s a full cycle lasts 3.6 s.
    std::vector<dv::Step> steps{dv::A::delay(time.value_or(3.0f))};
    if (effect) steps.push_back(dv::A::fn([] { dv::soundEffect::play(kCueEffect); }));
    for (auto& step : swell(s)) steps.push_back(step);
    st._guideAction = dv::A::cycle(steps).at(node);
}

void PublicMethod::stopGuide(NodeArg guideNode) {
    if (!eng::alive(guideNode.get())) {
        eng::logLine("PMethod: stopGuide without a node");
        return;
    }
    stopGuideOf(guideNode.get());
}

// The silent form of stopGuide: a dead node or one without a pulse is simply left alone. Clearing
// the handle is what lets openGuide start again on this node.
void PublicMethod::stopGuideOf(eng::Node* node) {
    if (!eng::alive(node)) return;
    GuideState& st = of(node);
    if (!st._guideAction) return;
    st._guideAction->stop();
    st._guideAction.reset();
}

// Pulses one random item at a time. The list pointer serves purely as the key of the chain and is
// not read through; the items come from the reader, asked again at each pulse. The index is
// 1-based and names an item to avoid at the first pick.
void PublicMethod::startGuideItems(const void* list, ListReader items, std::optional<float> scaleSize,
                                   std::optional<float> time, std::optional<int> index) {
    stopChains(list, {});
    // A new id for each start lets pulseItems tell this chain from an earlier one under the same
    // key. The entry must be in the map before pulseItems runs, since it looks itself up there and
    // returns if it finds nothing.
    const uint64_t id = ++nextChain_;
    chains_[list] = ItemsChain{id, {}, {}};
    pulseItems(list, id, items, scaleSize, time, index);
}

void PublicMethod::pulseItems(const void* list, uint64_t id, const ListReader& items,
                              std::optional<float> scaleSize, std::optional<float> time, std::optional<int> index) {
    auto chain = chains_.find(list);
    // A call from a chain that was stopped or replaced ends here, before it can start a second
    // pulse beside the current one.
    if (chain == chains_.end() || chain->second.id != id) return;
    std::vector<eng::Node*> now = items();
    const int n = static_cast<int>(now.size());
    int pick = 0;
    if (n > 0) {
        // Draws from one number fewer and steps over the avoided place, so the other items stay
        // equally likely. With n = 4 and index 2, draws 1, 2, 3 give items 1, 3, 4. A single item
        // has no alternative and is picked again; an index out of range is ignored.
        if (index && *index >= 1 && *index <= n && n > 1) {
            pick = dv::N::random(1, n - 1);
            if (pick >= *index) ++pick;
        } else {
            pick = dv::N::random(1, n);
        }
    }
    // The pick is 1-based, hence the -1. An empty list leaves it at 0 and must not reach the
    // subscript.
    eng::Node* item = n > 0 ? now[static_cast<size_t>(pick - 1)] : nullptr;
    if (!eng::alive(item)) {
        chains_.erase(chain);  // an empty list or a destroyed item ends the chain
        return;
    }
    float s = scaleSize.value_or(item->getScaleX());
    float t = time.value_or(3.0f);
    std::vector<dv::Step> steps{dv::A::delay(t), dv::A::fn([] { dv::soundEffect::play(kCueEffect); })};
    for (auto& step : swell(s)) steps.push_back(step);
    // The next cycle avoids this item where it stands in the list by then.
    steps.push_back(dv::A::fn([this, list, id, items, s, t, item] {
        // The list may have changed during the pulse, so the item is searched for again. Its
        // pointer is merely compared here. If it has left the list, the place stays empty and the
        // next pick is open to all items.
        std::vector<eng::Node*> later = items();
        std::optional<int> at;
        for (size_t i = 0; i < later.size(); ++i)
            if (later[i] == item) {
                at = static_cast<int>(i) + 1;
                break;
            }
        pulseItems(list, id, items, s, t, at);
    }));
    // A line rather than a cycle: the item pulses once, and the last step hands over to the next
    // pick.
    eng::ActionHandle pulse = dv::A::line(steps).at(item);
    // The handle is held twice: on the item, so that openGuide and stopGuide see this pulse, and
    // in the chain, so that stopChains can end it.
    of(item)._guideAction = pulse;
    chain->second.action = pulse;
    chain->second.item = item->weak();
}

// Ends the chain kept under this list and also any chain whose current item is among the given
// ones. An empty vector limits it to the list's own chain.
void PublicMethod::stopChains(const void* list, const std::vector<eng::Node*>& items) {
    for (auto it = chains_.begin(); it != chains_.end();) {
        auto item = it->second.item.lock();
        bool onItem = item && std::find(items.begin(), items.end(), item.get()) != items.end();
        if (it->first != list && !onItem) {
            ++it;
            continue;
        }
        it->second.action.stop();
        // The action is stopped in either case, but the state is touched only while the item still
        // lives.
        if (item && !item->isDestroyed()) {
            GuideState& st = of(item.get());
            st._guideAction.reset();
        }
        // Erasing yields the next iterator, which is why the loop header does not advance by
        // itself.
        it = chains_.erase(it);
    }
}

std::shared_ptr<dv::Sprite> PublicMethod::makeHand(NodeArg node, NodeArg layer, float x, float y) {
    if (!eng::alive(node.get()) || !eng::alive(layer.get())) {
        eng::logLine("PMethod: a guide hand needs a node and a layer");
        return nullptr;
    }
    Vec2 start = worldPointOf(node.get()) + Vec2{x, y};
    auto hand = dv::Sprite::create(kHandPicture);
    // Order 6000 puts the hand above the glow of addGuideLight at 5000. Scale 1.2 equals the end
    // of lift(), so the first press looks like the later ones.
    hand->to(layer.get(), 6000).p(start).anchor(0.1f, 0.8f).scale(1.2f).show();
    // The layer remembers its latest hand, weakly, and this is how removeGuide finds it.
    of(layer).hand = hand->weak();
    return hand;
}

void PublicMethod::playHintSound() { _handsound = dv::soundEffect::play(kHintSound); }

// One pass of a dragging hand, ending where it began: the slide is undone by its negative and
// press() by lift(). Cues that are not set add no step. From the end of the slide to the next
// press cue it takes 0.5 + 0.2 + 0.6 + 1/60 + 0.3, about 1.6 s, plus any pause.
std::vector<dv::Step> PublicMethod::dragHandCycle(eng::Node* hand, Vec2 moveoffset, const DragCues& cues) {
    std::vector<dv::Step> steps{dv::A::show(), press()};
    if (cues.afterPress) steps.push_back(dv::A::fn(cues.afterPress));
    steps.push_back(dv::A::delay(0.5f));
    if (cues.beforeSlide) steps.push_back(dv::A::fn(cues.beforeSlide));
    steps.push_back(dv::A::moveBy(0.8f, moveoffset));
    if (cues.afterSlide) steps.push_back(dv::A::fn(cues.afterSlide));
    steps.push_back(dv::A::delay(0.5f));
    steps.push_back(restOn(hand));
    steps.push_back(dv::A::delay(0.2f));
    steps.push_back(lift());
    // The jump back takes a sixtieth of a second and happens while the hand is hidden.
    steps.push_back(dv::A::moveBy(1.0f / 60, -moveoffset));
    if (cues.pause) steps.push_back(dv::A::delay(*cues.pause));
    return steps;
}

std::shared_ptr<dv::Sprite> PublicMethod::addHandMove(NodeArg node, NodeArg layer, float x, float y, Vec2 moveoffset,
                                                      float delaytime, bool needMotionStreak) {
    auto hand = makeHand(node, layer, x, y);
    if (!hand) return nullptr;
    eng::Node* h = hand.get();
    // Held weakly because the cycle has no end of its own and should not keep the layer alive.
    eng::Node::Weak layerWeak = layer->weak();
    DragCues cues{.afterPress =
                      [this, h, layerWeak, needMotionStreak] {
                          if (needMotionStreak)
                              if (auto l = layerWeak.lock()) motionStreakAct(h, l.get());
                          // The id stays nonzero after the first press, so later passes are silent
                          // until removeGuide sets it back to 0.
                          if (_handsound == 0) playHintSound();
                      },
                  .pause = delaytime};
    // Ends the following at the end of the slide; the ribbon itself stays behind to fade.
    if (needMotionStreak) cues.afterSlide = [this, h] { deleteMotionStreak(h); };
    dv::A::cycle(dragHandCycle(h, moveoffset, cues)).at(h);
    return hand;
}

// Runs a single pass without a pause. Afterwards the hand is hidden but still a child of the layer
// until removeGuide takes it out.
void PublicMethod::addHandMoveOnce(NodeArg node, NodeArg layer, float x, float y, Vec2 moveoffset) {
    auto hand = makeHand(node, layer, x, y);
    if (!hand) return;
    eng::Node* h = hand.get();
    dv::A::line(dragHandCycle(h, moveoffset, {.afterPress = [this] {
                                                  // One hint sound at a time: the one held so far
                                                  // would play on unheld.
                                                  if (_handsound != 0) dv::sound::stopSound(_handsound);
                                                  playHintSound();
                                              }}))
        .at(h);
}

void PublicMethod::addHand(NodeArg node, NodeArg layer, float x, float y, std::optional<bool> isneedLight,
                           bool /*ismove*/) {
    lightedHandCycle(node, layer, x, y, isneedLight.value_or(true), kSwipeEffect, Vec2{0, 250});
}

void PublicMethod::addTouchHand(NodeArg node, NodeArg layer, float x, float y, std::optional<bool> isneedLight) {
    lightedHandCycle(node, layer, x, y, isneedLight.value_or(true), kTapEffect, std::nullopt);
}

// The endless hand of addHand and addTouchHand: press, an optional glow where it starts, the
// effect, an optional swipe, then rest and lift (and back to the start after a swipe).
void PublicMethod::lightedHandCycle(NodeArg node, NodeArg layer, float x, float y, bool light, const char* effect,
                                    std::optional<Vec2> swipe) {
    auto hand = makeHand(node, layer, x, y);
    if (!hand) return;
    eng::Node* h = hand.get();
    // Read before press() shifts the hand, so the glow appears at the starting point in each
    // cycle.
    Vec2 start = hand->p();
    eng::Node::Weak layerWeak = layer->weak();
    std::vector<dv::Step> steps{dv::A::show(), press()};
    if (light)
        steps.push_back(dv::A::fn([this, start, layerWeak] {
            if (auto l = layerWeak.lock()) addGuideLight(start, l.get());
        }));
    steps.push_back(dv::A::delay(0.5f));
    steps.push_back(dv::A::fn([effect] { dv::soundEffect::play(effect); }));
    if (swipe) steps.push_back(dv::A::moveBy(1.0f, *swipe));
    steps.push_back(dv::A::delay(0.5f));
    steps.push_back(restOn(h));
    steps.push_back(lift());
    // Without this the next pass would start 250 higher after a swipe. A tap has no swipe and
    // needs no way back.
    if (swipe) steps.push_back(dv::A::moveBy(1.0f / 60, -*swipe));
    dv::A::cycle(steps).at(h);
}

void PublicMethod::addGuideLight(Vec2 targetPos, NodeArg layer) {
    if (!eng::alive(layer.get())) return;
    // Builds a fresh step for each of the two sprites, which both grow to 0.8 in one second.
    auto grow = [] { return dv::A::easing(dv::A::Curve::In, dv::A::scaleTo(1.0f, 0.8f), 0.5f); };
    auto light1 = dv::Sprite::create("common/light_1.png");
    light1->to(layer.get(), 5000).p(targetPos).scale(0);
    // The fade fills the second half of the growth, 0.5 s + 0.5 s, and then the sprite removes
    // itself, so repeated glows do not pile up.
    dv::A::line({dv::A::union_({grow(), dv::A::line({dv::A::delay(0.5f), dv::A::fadeTo(0.5f, 0)})}), dv::A::remove()})
        .at(light1);
    auto light2 = dv::Sprite::create("common/light_2.png");
    light2->to(layer.get(), 5000).p(targetPos).scale(0).opacity(0);
    // A short flash inside the growth: it waits 0.2 s, appears by 0.3 s, holds to 0.4 s and is
    // gone at 0.7 s. Removal waits for the growth to end at 1 s.
    dv::A::line({dv::A::union_({grow(), dv::A::line({dv::A::delay(0.2f), dv::A::fadeTo(0.1f, 255), dv::A::delay(0.1f),
                                                      dv::A::fadeTo(0.3f, 0)})}),
                 dv::A::remove()})
        .at(light2);
}

void PublicMethod::removeGuide(NodeArg layer) {
    if (eng::alive(layer.get())) {
        GuideState& st = of(layer);
        if (auto hand = st.hand.lock()) {
            // Streak and follower are children of the layer, not of the hand, so removing the hand
            // would leave them behind. The follower goes first, then the streak it moves.
            deleteMotionStreak(hand.get());
            GuideState& hs = of(hand.get());
            if (auto streak = hs._motionStreak.lock(); eng::alive(streak)) streak->removeFromParent(true);
            hs._motionStreak.reset();
            hand->removeFromParent(true);
        }
        of(layer).hand.reset();
    }
    // Outside the layer check, so the hint sound stops even if the layer is already gone. The id
    // is shared by all hands of this object.
    if (_handsound != 0) {
        dv::sound::stopSound(_handsound);
        _handsound = 0;
    }
}

void PublicMethod::motionStreakAct(NodeArg node, NodeArg layer) {
    eng::Node* hand = node.get();
    if (!eng::alive(hand) || !eng::alive(layer.get())) return;
    GuideState& hs = of(hand);
    // The previous cycle's streak has faded out long since (its follower stopped at the end of
    // that slide, 1.6 s ago): release it rather than leave one dead streak per cycle.
    if (auto old = hs._motionStreak.lock(); eng::alive(old)) old->removeFromParent(true);
    auto streak = loadMotionStreak(layer, hand->getLocalZOrder() - 1, 0.5f);
    // Started where it will be kept, so the ribbon does not begin at the layer's origin.
    streak->setPosition(hand->getPosition() + Vec2{0, -10});
    hs._motionStreak = streak->weak();
    // An empty node that carries the following as its own action, so deleteMotionStreak can end it
    // without stopping the cycle that runs on the hand.
    auto follower = dv::Node::create();
    follower->setContentSize({0.1f, 0.1f});
    follower->to(layer.get());
    hs._emptyForStreak = follower->weak();
    eng::Node::Weak handWeak = hand->weak();
    // Copies the hand's position about 60 times a second. Hand and streak share the layer as
    // parent, so no conversion is needed.
    dv::A::cycle({dv::A::fn([this, handWeak] {
                      auto h = handWeak.lock();
                      if (!eng::alive(h)) return;
                      if (auto streak = of(h.get())._motionStreak.lock(); eng::alive(streak))
                          streak->setPosition(h->getPosition() + Vec2{0, -10});
                  }),
                  dv::A::delay(1.0f / 60)})
        .at(follower);
}

// Removes the follower alone and leaves the streak to fade. The next motionStreakAct or
// removeGuide takes the streak out. A second call finds no follower and does no harm.
void PublicMethod::deleteMotionStreak(NodeArg node) {
    if (!node.get()) return;
    GuideState& hs = of(node);
    if (auto follower = hs._emptyForStreak.lock(); eng::alive(follower)) {
        follower->stopAllActions();
        follower->removeFromParent(true);
    }
    hs._emptyForStreak.reset();
}

std::shared_ptr<eng::MotionStreak> PublicMethod::loadMotionStreak(NodeArg toWho, int zorder,
                                                                  std::optional<float> time) {
    auto streak = loadMotionStreak2({.time = time.value_or(1.0f), .pointDistance = 1.0f, .size = 25}, toWho, zorder);
    if (streak) streak->setBlendAdditive(true);
    return streak;
}

std::shared_ptr<eng::MotionStreak> PublicMethod::loadMotionStreak2(const StreakParams& param, NodeArg layer,
                                                                   std::optional<int> zOrder) {
    auto streak = eng::MotionStreak::create(param.time.value_or(0.5f), param.pointDistance.value_or(1.0f),
                                            param.size.value_or(70), {255, 255, 255},
                                            param.imgName.value_or("common/light.png"));
    // Without a living layer the streak is returned without a parent, and the caller's pointer is
    // what keeps it.
    if (eng::alive(layer.get())) layer->addChild(streak, zOrder.value_or(1000));
    return streak;
}

}  // namespace common
