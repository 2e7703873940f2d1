#include "app/common/constant/PublicMethod.h"

#include <algorithm>
#include <array>
#include <cmath>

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

namespace {

constexpr const char* kHandPicture = "common/guide/hand_1.png";
constexpr const char* kHandFrames = "common/guide/hand_";
constexpr const char* kCueEffect = "23700001";
constexpr const char* kHintSound = "23720001";  // "sfx23720001"
constexpr const char* kSwipeEffect = "23709023";
constexpr const char* kTapEffect = "17901001";
constexpr float kTwoPi = 6.283185307179586f;

// The hand's press (0.3 s): the three pictures, a small push towards the top left, scale 1,
// a slight turn.
dv::Step press() {
    return dv::A::union_({dv::A::file(kHandFrames, 3, 0.1f),
                          dv::A::easing(dv::A::Curve::Out, dv::A::moveBy(0.3f, {-10, 10}), 1.0f),
                          dv::A::scaleTo(0.3f, 1.0f), dv::A::rotateTo(0.3f, -5)});
}

// Back to the rest picture, then hidden.
dv::Step restOn(eng::Node* hand) {
    return dv::A::line({dv::A::fn([hand] { dv::chain(hand).display(kHandPicture); }), dv::A::hide()});
}

// The lift (0.6 s, while hidden): the push undone, scale 1.2, no turn.
dv::Step lift() {
    return dv::A::union_({dv::A::easing(dv::A::Curve::In, dv::A::moveBy(0.6f, {10, -10}), 0.4f),
                          dv::A::scaleTo(0.6f, 1.2f), dv::A::rotateTo(0.6f, 0)});
}

// The double swell of a pulse around s.
std::vector<dv::Step> swell(float s) {
    return {dv::A::scaleTo(0.2f, 1.1f * s), dv::A::scaleTo(0.1f, s), dv::A::scaleTo(0.2f, 1.1f * s),
            dv::A::scaleTo(0.1f, s)};
}

float W() { return dv::V::w(); }
float H() { return dv::V::h(); }

}  // namespace

// ---- side table ------------------------------------------------------------------------------------

GuideState& PublicMethod::of(NodeArg node) {
    eng::Node* n = node.get();
    if (!n) {
        scratch_ = GuideState{};
        return scratch_;
    }
    auto it = fields_.find(n);
    if (it != fields_.end()) {
        if (it->second.node.lock().get() == n) return it->second.state;
        // A node freed earlier lived at this address: this one starts afresh.
        it->second = Entry{n->weak(), GuideState{}};
        return it->second.state;
    }
    if (fields_.size() >= sweepAt_) sweep();
    auto& e = fields_[n];
    e.node = n->weak();
    return e.state;
}

const GuideState* PublicMethod::find(NodeArg node) const {
    auto it = fields_.find(node.get());
    if (it == fields_.end() || !node.get() || it->second.node.lock().get() != node.get()) return nullptr;
    return &it->second.state;
}

void PublicMethod::sweep() {
    std::erase_if(fields_, [](const auto& kv) { return kv.second.node.expired(); });
    sweepAt_ = std::max<size_t>(64, fields_.size() * 2);
}

Vec2 PublicMethod::worldPointOf(const eng::Node* n) {
    eng::Size s = n->getContentSize();
    Vec2 a = n->getAnchorPoint();
    return n->convertToWorldSpace({a.x * s.width, a.y * s.height});
}

// ---- guidance --------------------------------------------------------------------------------------

void PublicMethod::openGuide(NodeArg guideNode, std::optional<float> scaleSize, std::optional<float> time,
                             std::optional<bool> needEffect) {
    eng::Node* node = guideNode.get();
    if (!eng::alive(node)) {
        eng::logLine("PMethod: openGuide without a node");
        return;
    }
    GuideState& st = of(node);
    if (st._guideAction) return;
    float s = scaleSize.value_or(node->getScaleX());
    bool effect = needEffect.value_or(true);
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

void PublicMethod::stopGuideOf(eng::Node* node) {
    if (!eng::alive(node)) return;
    GuideState& st = of(node);
    if (!st._guideAction) return;
    st._guideAction->stop();
    st._guideAction.reset();
}

void PublicMethod::startGuideItems(const void* list, ListReader items, std::optional<float> scaleSize,
                                   std::optional<float> time, std::optional<int> index) {
    stopChains(list, {});
    const uint64_t id = ++nextChain_;
    chains_[list] = ItemsChain{id, {}, {}};
    pulseItems(list, id, items, scaleSize, time, index);
}

void PublicMethod::pulseItems(const void* list, uint64_t id, const ListReader& items,
                              std::optional<float> scaleSize, std::optional<float> time, std::optional<int> index) {
    auto chain = chains_.find(list);
    if (chain == chains_.end() || chain->second.id != id) return;
    std::vector<eng::Node*> now = items();
    const int n = static_cast<int>(now.size());
    int pick = 0;
    if (n > 0) {
        if (index && *index >= 1 && *index <= n && n > 1) {
            pick = dv::N::random(1, n - 1);
            if (pick >= *index) ++pick;
        } else {
            pick = dv::N::random(1, n);
        }
    }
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
        std::vector<eng::Node*> later = items();
        std::optional<int> at;
        for (size_t i = 0; i < later.size(); ++i)
            if (later[i] == item) {
                at = static_cast<int>(i) + 1;
                break;
            }
        pulseItems(list, id, items, s, t, at);
    }));
    eng::ActionHandle pulse = dv::A::line(steps).at(item);
    of(item)._guideAction = pulse;
    chain->second.action = pulse;
    chain->second.item = item->weak();
}

void PublicMethod::stopChains(const void* list, const std::vector<eng::Node*>& items) {
    for (auto it = chains_.begin(); it != chains_.end();) {
        auto item = it->second.item.lock();
        bool onItem = item && std::find(items.begin(), items.end(), item.get()) != items.end();
        if (it->first != list && !onItem) {
            ++it;
            continue;
        }
        it->second.action.stop();
        if (item && !item->isDestroyed()) {
            GuideState& st = of(item.get());
            st._guideAction.reset();
        }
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
    hand->to(layer.get(), 6000).p(start).anchor(0.1f, 0.8f).scale(1.2f).show();
    of(layer).hand = hand->weak();
    return hand;
}

void PublicMethod::playHintSound() { _handsound = dv::soundEffect::play(kHintSound); }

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
    steps.push_back(dv::A::moveBy(1.0f / 60, -moveoffset));
    if (cues.pause) steps.push_back(dv::A::delay(*cues.pause));
    return steps;
}

std::shared_ptr<dv::Sprite> PublicMethod::addHandMove(NodeArg node, NodeArg layer, float x, float y, Vec2 moveoffset,
                                                      float delaytime, bool needMotionStreak) {
    auto hand = makeHand(node, layer, x, y);
    if (!hand) return nullptr;
    eng::Node* h = hand.get();
    eng::Node::Weak layerWeak = layer->weak();
    DragCues cues{.afterPress =
                      [this, h, layerWeak, needMotionStreak] {
                          if (needMotionStreak)
                              if (auto l = layerWeak.lock()) motionStreakAct(h, l.get());
                          if (_handsound == 0) playHintSound();
                      },
                  .pause = delaytime};
    if (needMotionStreak) cues.afterSlide = [this, h] { deleteMotionStreak(h); };
    dv::A::cycle(dragHandCycle(h, moveoffset, cues)).at(h);
    return hand;
}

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
    if (swipe) steps.push_back(dv::A::moveBy(1.0f / 60, -*swipe));
    dv::A::cycle(steps).at(h);
}

void PublicMethod::addGuideLight(Vec2 targetPos, NodeArg layer) {
    if (!eng::alive(layer.get())) return;
    auto grow = [] { return dv::A::easing(dv::A::Curve::In, dv::A::scaleTo(1.0f, 0.8f), 0.5f); };
    auto light1 = dv::Sprite::create("common/light_1.png");
    light1->to(layer.get(), 5000).p(targetPos).scale(0);
    dv::A::line({dv::A::union_({grow(), dv::A::line({dv::A::delay(0.5f), dv::A::fadeTo(0.5f, 0)})}), dv::A::remove()})
        .at(light1);
    auto light2 = dv::Sprite::create("common/light_2.png");
    light2->to(layer.get(), 5000).p(targetPos).scale(0).opacity(0);
    dv::A::line({dv::A::union_({grow(), dv::A::line({dv::A::delay(0.2f), dv::A::fadeTo(0.1f, 255), dv::A::delay(0.1f),
                                                      dv::A::fadeTo(0.3f, 0)})}),
                 dv::A::remove()})
        .at(light2);
}

void PublicMethod::removeGuide(NodeArg layer) {
    if (eng::alive(layer.get())) {
        GuideState& st = of(layer);
        if (auto hand = st.hand.lock()) {
            deleteMotionStreak(hand.get());
            GuideState& hs = of(hand.get());
            if (auto streak = hs._motionStreak.lock(); eng::alive(streak)) streak->removeFromParent(true);
            hs._motionStreak.reset();
            hand->removeFromParent(true);
        }
        of(layer).hand.reset();
    }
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
    auto follower = dv::Node::create();
    follower->setContentSize({0.1f, 0.1f});
    follower->to(layer.get());
    hs._emptyForStreak = follower->weak();
    eng::Node::Weak handWeak = hand->weak();
    dv::A::cycle({dv::A::fn([this, handWeak] {
                      auto h = handWeak.lock();
                      if (!eng::alive(h)) return;
                      if (auto streak = of(h.get())._motionStreak.lock(); eng::alive(streak))
                          streak->setPosition(h->getPosition() + Vec2{0, -10});
                  }),
                  dv::A::delay(1.0f / 60)})
        .at(follower);
}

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
    if (eng::alive(layer.get())) layer->addChild(streak, zOrder.value_or(1000));
    return streak;
}

// ---- placement and feedback --------------------------------------------------------------------------

eng::Rect defaultPlayRect() { return {60, 60, dv::V::w() - 120, dv::V::h() - 120}; }

Vec2 limitPointInRect(Vec2 point, std::optional<eng::Rect> rect) {
    eng::Rect r = rect.value_or(defaultPlayRect());
    float x = std::clamp(point.x, r.minX(), std::max(r.minX(), r.maxX()));
    float y = std::clamp(point.y, r.minY(), std::max(r.minY(), r.maxY()));
    const float h = dv::V::h();
    const float limit = dv::getButtonX_Left() + 120;
    if (x <= limit && y >= h - 150) {
        if (x - limit > y - h - 150) x = limit;
        else y = h - 150;
    }
    return {x, y};
}

std::pair<float, float> PublicMethod::limitRect(float x, float y, std::optional<eng::Rect> rect) const {
    Vec2 p = limitPointInRect({x, y}, rect);
    return {p.x, p.y};
}

eng::Node* PublicMethod::resetParent(NodeArg node, NodeArg parentNode, std::optional<int> z,
                                     std::optional<float> scale) {
    eng::Node* n = node.get();
    eng::Node* parent = parentNode.get();
    if (!eng::alive(n) || !eng::alive(parent) || n == parent) return n;
    Vec2 at = parent->convertToNodeSpace(worldPointOf(n));
    float sx = scale.value_or(n->getScaleX()), sy = scale.value_or(n->getScaleY());
    int order = z.value_or(n->getLocalZOrder());
    // Detached without being destroyed; the detach's clean-up is that its actions stop.
    std::shared_ptr<eng::Node> keep = n->ptr();
    n->stopAllActions();
    n->removeFromParent(false);
    parent->addChild(keep, order);
    n->setPosition(at);
    n->setScale(sx, sy);
    return n;
}

void PublicMethod::changeAnchorP(NodeArg node, Vec2 newAP) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    eng::Rect box = n->getBoundingBox();
    Vec2 old = n->getAnchorPoint();
    n->setPosition(n->getPosition() +
                   Vec2{(newAP.x - old.x) * box.size.width, (newAP.y - old.y) * box.size.height});
    n->setAnchorPoint(newAP);
}

void PublicMethod::changeNewAnchorP(NodeArg node, Vec2 newAP) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    eng::Size s = n->getContentSize();
    Vec2 world = n->convertToWorldSpace({newAP.x * s.width, newAP.y * s.height});
    Vec2 at = n->getParent() ? n->getParent()->convertToNodeSpace(world) : world;
    n->setPosition(at);
    n->setAnchorPoint(newAP);
}

void PublicMethod::feedback(NodeArg node, std::optional<float> strength, std::function<void()> fn) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    GuideState& st = of(n);
    if (st.isfirst) return;
    st.isfirst = true;
    const float s = (n->getScaleX() + n->getScaleY()) / 2;
    const float k = strength.value_or(1.0f);
    dv::A::line({dv::A::scaleTo(0.1f, s + 0.15f * k, s - 0.1f * k), dv::A::scaleTo(0.1f, s + 0.1f * k, s - 0.05f * k),
                 dv::A::scaleTo(0.1f, s), dv::A::scaleTo(0.1f, s + 0.1f * k, s - 0.05f * k), dv::A::scaleTo(0.1f, s),
                 dv::A::fn([this, n, fn = std::move(fn)] {
                     of(n).isfirst = false;
                     if (fn) fn();
                 })})
        .at(n);
}

void PublicMethod::shakeNodeDuang(NodeArg node, std::optional<float> scale) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    const float s = scale.value_or(n->getScaleX());
    dv::A::line({dv::A::scaleTo(0.12f, 1.05f * s, 0.85f * s), dv::A::scaleTo(0.12f, 0.85f * s, 1.05f * s),
                 dv::A::scaleTo(0.08f, s)})
        .at(n);
}

void PublicMethod::getEff(NodeArg parent, std::optional<float> x, std::optional<float> y, std::optional<int> order,
                          std::optional<float> scale) {
    eng::Node* p = parent.get();
    if (!eng::alive(p)) return;
    const float px = x.value_or(W() / 2), py = y.value_or(H() / 2), k = scale.value_or(1.3f);
    const int z = order.value_or(1100);
    // The glow comes from the next frame on, through the burst's parent.
    createAction = dv::A::line({dv::A::fn([this, p, px, py, z, k] { creatEff(p, px, py, z, k); }), dv::A::delay(0.5f)})
                       .at(p);
    eng::Node::Weak* slots[] = {&giftPNode1, &giftPNode2, &giftPNode3};
    const char* files[] = {"particle/gift/1xingxing.plist", "particle/gift/2sijiaoxing.plist",
                           "particle/gift/3lizi.plist"};
    for (int i = 0; i < 3; ++i) {
        auto burst = dv::P::newParticle(files[i], px, py);
        burst->to(p, z).scale(k);
        *slots[i] = burst->weak();
    }
    giftArr.clear();
}

void PublicMethod::creatEff(NodeArg parent, float x, float y, int order, float scale) {
    if (!eng::alive(parent.get())) return;
    auto glow = dv::Sprite::create("common/light_gift_1.png");
    glow->to(parent.get(), order == 1100 ? 1000 : order - 1).p(x, y).scale(0.7f * scale);
    giftArr.push_back(glow->weak());
    dv::A::scaleTo(1.5f, 1.5f * scale).at(glow);
    dv::A::cycle({dv::A::rotateBy(5, 360)}).at(glow);
}

void PublicMethod::removeGiftEff(NodeArg /*parent*/) {
    // The action ran on the parent, so its handle stops it there.
    createAction.stop();
    for (eng::Node::Weak* w : {&giftPNode1, &giftPNode2, &giftPNode3})
        if (auto n = w->lock()) n->removeFromParent(true);
    for (auto& w : giftArr)
        if (auto n = w.lock()) n->removeFromParent(true);
}

std::shared_ptr<dv::Particle> PublicMethod::creatrParticleWithImage(const std::string& partcleFile,
                                                                    const std::string& imgPath) {
    auto system = dv::P::newParticle(partcleFile, 0, 0);
    system->setTexture(imgPath);
    return system;
}

float PublicMethod::getVelocity() {
    VelocityRange r = getRangeVelocity();
    return static_cast<float>(dv::RD::number(r.min, r.max));
}

float PublicMethod::getTime(Vec2 m_posEnd, NodeArg m_spObj, std::optional<float> m_dVelocity,
                            std::optional<Vec2> m_posStart) {
    Vec2 start = m_posStart ? *m_posStart : (m_spObj.get() ? m_spObj->getPosition() : Vec2{});
    float v = m_dVelocity ? *m_dVelocity : getVelocity();
    if (v <= 0) return 0;  // no speed: there at once
    return start.distance(m_posEnd) / v;
}

void PublicMethod::playLeafAnim(NodeArg m_spObj, Vec2 m_posEnd, bool m_bIsRemove, std::optional<float> m_dVelocity,
                                std::function<void()> m_fun, std::optional<float> rotattion) {
    eng::Node* n = m_spObj.get();
    if (!eng::alive(n)) return;
    const auto actionTime = static_cast<float>(dv::N::random(2, 6));
    const bool wide = dv::N::random(0, 1) == 1;
    const float first = wide ? -80.0f : -100.0f, second = wide ? 40.0f : 50.0f;
    dv::A::line({dv::A::moveTo(getTime(m_posEnd, n, m_dVelocity), m_posEnd), dv::A::fn([n, m_bIsRemove, m_fun] {
                     n->stopAllActions();
                     if (m_bIsRemove) n->removeFromParent(true);
                     if (m_fun) m_fun();
                 })})
        .at(n);
    dv::A::cycle({dv::A::orbit(actionTime, 1, 0, 0, rotattion.value_or(360.0f), 45, 0)}).at(n);
    dv::A::cycle({dv::A::easing(dv::A::Curve::InOut, dv::A::rotateBy(actionTime, first), actionTime),
                  dv::A::easing(dv::A::Curve::InOut, dv::A::rotateBy(actionTime, second), actionTime)})
        .at(n);
}

void PublicMethod::musicFadeOut(NodeArg node, dv::SoundHandle effect, float time) {
    if (!eng::alive(node.get())) return;
    std::vector<dv::Step> steps;
    for (int i = 0; i < 10; ++i) {
        // Tenths counted as whole numbers, so 0.1 is not lost to round-off before the final 0.
        const float v = static_cast<float>(9 - i) / 10;
        steps.push_back(dv::A::fn([effect, v] { dv::sound::setVolume(effect, v < 0.1f ? 0.0f : v); }));
        if (i < 9) steps.push_back(dv::A::delay(time / 10));
    }
    dv::A::line(steps).at(node.get());
}

void PublicMethod::musicFadeIn(NodeArg node, dv::SoundHandle effect, float time) {
    if (!eng::alive(node.get())) return;
    dv::sound::setVolume(effect, 0);
    std::vector<dv::Step> steps;
    for (int i = 1; i <= 10; ++i) {
        const float v = static_cast<float>(i) / 10;
        steps.push_back(dv::A::fn([effect, v] { dv::sound::setVolume(effect, v > 0.9f ? 1.0f : v); }));
        if (i < 10) steps.push_back(dv::A::delay(time / 10));
    }
    dv::A::line(steps).at(node.get());
}

eng::ActionHandle PublicMethod::stopAction(NodeArg node, eng::ActionHandle action) {
    if (node.get() && action.isRunning()) action.stop();
    return {};
}

namespace {

constexpr float kPasterBase = 1 / 0.9f;
constexpr std::array<int, 4> kStickersPerPage{9, 8, 10, 8};

struct PasterScale {
    int page, id;
    float scale;
};
constexpr PasterScale kPasterScales[] = {
    {1, 1, 1 / 0.9f / 0.7f}, {1, 2, 1 / 0.9f / 0.8f}, {2, 4, 1 / 0.9f / 0.8f},
    {3, 9, 1 / 0.9f / 0.8f}, {3, 8, 1 / 0.9f / 0.6f}, {3, 10, 1 / 0.9f / 0.6f},
};

const std::vector<std::vector<std::string>>& pasterVoices() {
    static const std::vector<std::vector<std::string>> voices{
        {"237150", "237150", "237024", "237022", "237023", "237148", "237148", "237149", "237149"},
        {"237062", "237153", "237061", "237154", "237148", "237148", "237155", "237155"},
        {"237162", "237156", "237156", "237157", "237157", "237158", "237158", "237159", "237160", "237161"},
        {"237101", "237100", "237163", "237164", "237164", "237165", "237166", "237098"},
    };
    return voices;
}

bool isSticker(int page, int id) {
    return page >= 1 && page <= 4 && id >= 1 && id <= kStickersPerPage[static_cast<size_t>(page - 1)];
}

}  // namespace

float PublicMethod::getPasterScale(int page, int id) const {
    for (const auto& row : kPasterScales)
        if (row.page == page && row.id == id) return row.scale;
    return kPasterBase;
}

std::string PublicMethod::getPasterVoice(int page, int id) const {
    if (!isSticker(page, id)) return {};
    return pasterVoices()[static_cast<size_t>(page - 1)][static_cast<size_t>(id - 1)];
}

void PublicMethod::showBoundingBoxmask(NodeArg node) {
    if (!eng::alive(node.get())) return;
    eng::Rect box = node->getBoundingBox();
    auto mask = std::make_shared<dv::ColorNode>();
    mask->setContentSize(box.size);
    mask->setColor({0, 0, 0});
    mask->opacity(150).anchor(0, 0).p(0, 0).to(node.get(), 1000);
}

// ---- masks, shaders and photos -------------------------------------------------------------------------

namespace {

// Highest precision the fragment stage offers: the iris measures distances across a whole screen.
constexpr const char* kPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

// Transparent inside a soft-edged circle; distances in picture heights.
constexpr const char* kIrisFragment = R"(
uniform sampler2D u_texture;
uniform vec2 centre;
uniform float ratio;
uniform float lightRadius;
uniform float definition;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    float d = distance(vec2(v_texCoord.x * ratio, v_texCoord.y), vec2(centre.x * ratio, centre.y));
    if (d >= lightRadius) {
        gl_FragColor = c;
        return;
    }
    float t = definition > 0.0 ? min((lightRadius - d) / definition, 1.0) : 1.0;
    float a = 1.0 - t * t * (3.0 - 2.0 * t);
    // The colour is premultiplied: keep its straight colour and give it the new alpha.
    vec3 rgb = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
    gl_FragColor = vec4(rgb * a, a);
}
)";

// The picture's top edge becomes a moving wave; the sample is tinted by colorRgb.
constexpr const char* kWaveFragment = R"(
uniform sampler2D u_texture;
uniform float u_high;
uniform float u_waveNum;
uniform float u_time;
uniform float u_offY;
uniform vec4 colorRgb;
varying vec2 v_texCoord;
void main() {
    float y = v_texCoord.y - u_offY + u_high * sin(u_time + v_texCoord.x * 3.1415926535 * u_waveNum);
    if (y < 0.0) {
        gl_FragColor = vec4(0.0);
        return;
    }
    vec4 s = texture2D(u_texture, vec2(v_texCoord.x, y));
    gl_FragColor = vec4(s.rgb * colorRgb.rgb * colorRgb.a, s.a * colorRgb.a);
}
)";

// The same wave, tinted by a mix of two colours.
constexpr const char* kMixFragment = R"(
uniform sampler2D u_texture;
uniform float u_high;
uniform float u_waveNum;
uniform float u_offY;
uniform float u_time;
uniform vec4 star_color;
uniform vec4 end_color;
uniform float step;
varying vec2 v_texCoord;
void main() {
    float y = v_texCoord.y - u_offY + u_high * sin(u_time + v_texCoord.x * 3.1415926535 * u_waveNum);
    if (y < 0.0) {
        gl_FragColor = vec4(0.0);
        return;
    }
    vec4 k = star_color * (1.0 - step) + end_color * step;
    vec4 s = texture2D(u_texture, vec2(v_texCoord.x, y));
    gl_FragColor = vec4(s.rgb * k.rgb * k.a, s.a * k.a);
}
)";

std::shared_ptr<eng::ShaderProgram> program(const char* fragment) {
    return eng::ShaderProgram::createWithFragment(std::string(kPrecision) + fragment);
}

// The iris centre for a point of the world: texture coordinates of the mask, v from the top.
Vec2 irisCentre(const eng::Node& mask, Vec2 world) {
    Vec2 f = mask.convertToNodeSpace(world);
    eng::Size s = mask.getContentSize();
    if (s.width <= 0 || s.height <= 0) return {0.5f, 0.5f};
    return {f.x / s.width, 1 - f.y / s.height};
}

// The clock of a wave shader: every 1/30 s u_time = (t x speed) mod 2 pi, t rising by 1/30.
// It drives whatever program the node carries at that tick.
std::vector<dv::Step> waveClock(eng::Node* node, float speed, std::optional<Rgba> rgb) {
    auto t = std::make_shared<double>(0.0);
    return {dv::A::fn([node, speed, t, rgb] {
                const std::shared_ptr<eng::ShaderProgram>& p = node->getShaderProgram();
                if (p) {
                    p->setUniform("u_time", static_cast<float>(std::fmod(*t * speed, static_cast<double>(kTwoPi))));
                    if (rgb) p->setUniform("colorRgb", rgb->r, rgb->g, rgb->b, rgb->a);
                }
                *t += 1.0 / 30;
            }),
            dv::A::delay(1.0f / 30)};
}

}  // namespace

namespace {

// The dark veil of a spotlight: black, one design screen (2 points wider), lower-left at 0.
std::shared_ptr<dv::ColorNode> veil(float opacity) {
    auto rect = std::make_shared<dv::ColorNode>();
    rect->setContentSize({W() + 2, H()});
    rect->setColor({0, 0, 0});
    rect->anchor(0, 0).p(0, 0).opacity(opacity);
    return rect;
}

// A clipping node that shows its content where the stencil is transparent.
std::shared_ptr<eng::ClippingNode> invertedClip(eng::Node::Ptr stencil) {
    auto clip = eng::ClippingNode::create(std::move(stencil));
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    return clip;
}

}  // namespace

void PublicMethod::focusOn(NodeArg node, NodeArg layer, float x, float y) {
    if (!eng::alive(node.get()) || !eng::alive(layer.get())) return;
    const Vec2 hole = worldPointOf(node.get()) + Vec2{x, y};
    auto rect = veil(150);
    auto stencil = dv::Sprite::create("common/focus.png");
    stencil->p(hole).scale(0.9f);
    auto copy = dv::Sprite::create("common/focus.png");
    copy->to(layer.get(), 500).p(hole).scale(0.9f).opacity(150);
    auto clip = invertedClip(stencil);
    layer->addChild(clip, 500);
    clip->addChild(rect);
    GuideState& st = of(layer);
    st.focushole = copy->weak();
    st.focusmask = rect->weak();
    st._clip = clip->weak();
}

namespace {
// Whether a weak field was ever set (also when its node has gone since).
bool isSet(const eng::Node::Weak& w) { return w.owner_before(eng::Node::Weak{}) || eng::Node::Weak{}.owner_before(w); }
void removeIfAlive(const eng::Node::Weak& w) {
    if (auto n = w.lock(); eng::alive(n)) n->removeFromParent(true);
}
}  // namespace

void PublicMethod::removefocus(NodeArg layer) {
    if (!layer.get()) return;
    GuideState& st = of(layer);
    if (!isSet(st.focushole)) return;
    removeIfAlive(st.focushole);
    removeIfAlive(st._clip);
    st.focushole.reset();
    st._clip.reset();
}

void PublicMethod::focusOnMany(const std::vector<NodeArg>& nodetable, NodeArg layer,
                               std::optional<std::vector<float>> scaletable,
                               std::optional<std::vector<Vec2>> offsetTable) {
    if (!eng::alive(layer.get())) return;
    const std::vector<float> scales = scaletable.value_or(std::vector<float>{1, 1});
    const std::vector<Vec2> offsets = offsetTable.value_or(std::vector<Vec2>{{0, 0}, {0, 0}});
    auto stencils = dv::Node::create();
    std::vector<eng::Node::Weak> copies;
    for (size_t i = 0; i < nodetable.size(); ++i) {
        eng::Node* n = nodetable[i].get();
        if (!eng::alive(n)) continue;
        // More nodes than table rows: the rows' defaults for the rest.
        const float k = i < scales.size() ? scales[i] : 1.0f;
        const Vec2 at = worldPointOf(n) + (i < offsets.size() ? offsets[i] : Vec2{});
        dv::Sprite::create("common/focus.png")->to(stencils.get()).p(at).scale(k);
        auto copy = dv::Sprite::create("common/focus.png");
        copy->to(layer.get(), 1100).p(at).scale(k).opacity(180);
        copies.push_back(copy->weak());
    }
    auto clip = invertedClip(stencils);
    layer->addChild(clip, 1100);
    clip->addChild(veil(180));
    GuideState& st = of(layer);
    st.hole1table = std::move(copies);
    st._clip = clip->weak();
}

void PublicMethod::removefocusMany(NodeArg layer) {
    if (!layer.get()) return;
    GuideState& st = of(layer);
    if (!st.hole1table) return;
    for (auto& w : *st.hole1table) removeIfAlive(w);
    removeIfAlive(st._clip);
    st.hole1table.reset();
    st._clip.reset();
}

namespace {
// The full-screen cover of the hole transitions, inside an inverted clip on the hole.
std::shared_ptr<eng::ClippingNode> holeCover(eng::Node* parent, const std::shared_ptr<dv::Sprite>& hole) {
    auto cover = dv::Sprite::create("loading/bg.png");
    cover->scale(host::settings().BG_SCALE).anchor(0, 0).p(0, 0).opacity(255);
    auto clip = invertedClip(hole);
    clip->addChild(cover);
    parent->addChild(clip, 9999);
    return clip;
}
}  // namespace

void PublicMethod::holeViewClose(NodeArg parent, NodeArg node, const std::string& image,
                                 std::optional<float> tagetscale, bool isRotation, std::function<void()> fn) {
    if (!eng::alive(parent.get()) || !eng::alive(node.get())) return;
    auto hole = dv::Sprite::create(image);
    hole->p(worldPointOf(node.get())).scale(10);
    if (isRotation) hole->rotate(-30);
    auto clip = holeCover(parent.get(), hole);
    clip->setVisible(false);
    eng::Node* c = clip.get();
    eng::Node::Weak target = node->weak();
    dv::A::line({dv::A::delay(0.3f), dv::A::fn([c] {
                     c->setVisible(true);
                     dv::soundEffect::play("23720010");
                 }),
                 dv::A::easing(dv::A::Curve::SineOut, dv::A::scaleTo(0.5f, tagetscale.value_or(1.0f))),
                 dv::A::delay(0.3f), dv::A::fn([target] {
                     if (auto n = target.lock())
                         dv::A::line({dv::A::scaleBy(0.2f, 1.3f), dv::A::scaleTo(0.2f, 0)}).at(n);
                 }),
                 dv::A::scaleBy(0.2f, 1.3f), dv::A::scaleTo(0.2f, 0), dv::A::delay(0.05f), dv::A::fn([fn] {
                     if (fn) fn();
                 })})
        .at(hole);
}

void PublicMethod::holeViewOpen(NodeArg parent, const std::string& image, std::optional<float> orginscale,
                                std::optional<Vec2> pos, float delaytime) {
    if (!eng::alive(parent.get())) return;
    auto hole = dv::Sprite::create(image);
    hole->p(pos.value_or(Vec2{W() / 2, H() / 2})).scale(orginscale.value_or(0.0f));
    auto clip = holeCover(parent.get(), hole);
    eng::Node::Weak c = clip->weak();
    dv::A::line({dv::A::delay(delaytime),
                 dv::A::union_({dv::A::fn([] { dv::soundEffect::play("23720011"); }),
                                dv::A::easing(dv::A::Curve::SineIn, dv::A::scaleTo(0.7f, 4))}),
                 dv::A::fn([c] {
                     // The hole is the clip's stencil: both go with the clip.
                     if (auto n = c.lock()) n->removeFromParent(true);
                 })})
        .at(hole);
}

std::shared_ptr<dv::Sprite> PublicMethod::loadMask(const MaskParams& params) {
    eng::Node* parent = params.parent.get();
    if (!eng::alive(parent)) {
        eng::logLine("PMethod: loadMask without a parent");
        return nullptr;
    }
    const Vec2 pos = params.pos.value_or(Vec2{W() / 2, H() / 2});
    auto mask = dv::Sprite::create(params.imgPath);
    mask->to(parent, 5555).p(W() / 2, H() / 2).scale(host::settings().BG_SCALE);

    auto follow = std::make_shared<dv::ColorNode>();
    follow->setContentSize({100, 100});
    follow->setColor({255, 0, 0});
    follow->opacity(255).to(parent, 99999).p(pos).anchor(0.5f, 0.5f).hide();

    auto iris = program(kIrisFragment);
    eng::Size size = mask->getContentSize();
    iris->setUniform("ratio", size.height > 0 ? size.width / size.height : 1.0f);
    // The first centre is found as updateMask finds it, from _follow's place.
    iris->setUniform("centre", irisCentre(*mask, worldPointOf(follow.get())));
    iris->setUniform("definition", params.definition.value_or(0.05f));
    iris->setUniform("lightRadius", 0.27f);
    mask->setShaderProgram(iris);

    GuideState& st = of(mask);
    st._follow = follow->weak();
    st._radius = params.lightRadius.value_or(1.0f);
    st._min = 0.15f;
    st._max = 2;
    return mask;
}

void PublicMethod::updateMask(NodeArg maskArg) {
    eng::Node* mask = maskArg.get();
    if (!eng::alive(mask)) return;
    mask->scheduleUpdate([this, mask](float) {
        GuideState& st = of(mask);
        if (st._radiusAdd) {
            st._radius += *st._radiusAdd;
            bool atBound = false;
            if (st._radius >= st._max) {
                st._radius = st._max;
                atBound = true;
            } else if (st._radius < st._min) {
                st._radius = st._min;
                atBound = true;
            }
            if (atBound) {
                st._radiusAdd.reset();
                if (auto cb = std::exchange(st.callback, nullptr)) eng::guarded("updateMask callback", cb);
            }
        }
        // The callback may have removed the mask or its follower.
        if (mask->isDestroyed()) return;
        auto follow = of(mask)._follow.lock();
        const std::shared_ptr<eng::ShaderProgram>& p = mask->getShaderProgram();
        if (!eng::alive(follow) || !p) return;
        p->setUniform("lightRadius", follow->getScaleX());
        p->setUniform("centre", irisCentre(*mask, worldPointOf(follow.get())));
    });
}

eng::ActionHandle PublicMethod::shaderWave(NodeArg node, float u_high, float u_speed, float u_waveNum, float u_offY,
                                           std::optional<Rgba> rgb) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return {};
    const Rgba colour = rgb.value_or(Rgba{});
    auto p = program(kWaveFragment);
    p->setUniform("u_high", u_high);
    p->setUniform("u_waveNum", u_waveNum);
    p->setUniform("u_offY", u_offY);
    // What the clock's first tick sets, so a frame drawn before it is already right.
    p->setUniform("u_time", 0.0f);
    p->setUniform("colorRgb", colour.r, colour.g, colour.b, colour.a);
    n->setShaderProgram(p);
    return dv::A::cycle(waveClock(n, u_speed, colour)).at(n);
}

void PublicMethod::shaderMix(NodeArg node, std::optional<float> u_high, std::optional<float> u_speed,
                             std::optional<float> u_waveNum, std::optional<float> u_offY, std::optional<Rgba> startRgb,
                             std::optional<Rgba> endRgb) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    constexpr Rgba kSoup{195 / 255.0f, 236 / 255.0f, 246 / 255.0f, 1};
    auto p = program(kMixFragment);
    p->setUniform("u_high", u_high.value_or(0.015f));
    p->setUniform("u_waveNum", u_waveNum.value_or(6.0f));
    p->setUniform("u_offY", u_offY.value_or(0.0f));
    n->setShaderProgram(p);
    GuideState& st = of(n);
    if (!st._waveAction) {
        p->setUniform("u_time", 0.0f);
        st._waveAction = dv::A::cycle(waveClock(n, u_speed.value_or(2.0f), std::nullopt)).at(n);
    }
    changeSoupColor(n, startRgb.value_or(kSoup), endRgb.value_or(kSoup), std::nullopt, std::nullopt, 2);
}

void PublicMethod::changeSoupColor(NodeArg node, Rgba startRgb, Rgba endRgb, std::optional<float> strOpacity,
                                   std::optional<float> endOpacity, float changeTime) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    const std::shared_ptr<eng::ShaderProgram>& p = n->getShaderProgram();
    if (p) {
        float so = strOpacity.value_or(1.0f), eo = endOpacity.value_or(1.0f);
        p->setUniform("star_color", startRgb.r * so, startRgb.g * so, startRgb.b * so, startRgb.a * so);
        p->setUniform("end_color", endRgb.r * eo, endRgb.g * eo, endRgb.b * eo, endRgb.a * eo);
        p->setUniform("step", 0.0f);
    }
    std::vector<dv::Step> steps;
    for (int i = 1; i <= 60; ++i) {
        const float v = static_cast<float>(i) / 60;
        steps.push_back(dv::A::fn([n, v] {
            if (const auto& prog = n->getShaderProgram()) prog->setUniform("step", v);
        }));
        steps.push_back(dv::A::delay(changeTime / 60));
    }
    of(n)._colorAction = dv::A::line(steps).at(n);
}

void PublicMethod::changeColor(NodeArg node, eng::Color3B startColor, eng::Color3B endColor, std::optional<float> time,
                               std::optional<float> changeTime) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    const float dt = changeTime.value_or(1.0f / 60);
    if (!(dt > 0)) {
        eng::logLine("PMethod: changeColor needs a step time above 0");
        return;
    }
    const long count = std::max(0L, std::lround(time.value_or(0.5f) / dt));
    struct Running {
        float r, g, b;
    };
    auto running = std::make_shared<Running>(Running{float(startColor.r), float(startColor.g), float(startColor.b)});
    const float k = count > 0 ? 1.0f / static_cast<float>(count) : 0.0f;
    const Running stepBy{(endColor.r - startColor.r) * k, (endColor.g - startColor.g) * k,
                         (endColor.b - startColor.b) * k};
    auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    std::vector<dv::Step> steps;
    steps.reserve(static_cast<size_t>(count) * 2 + 1);
    for (long i = 0; i < count; ++i) {
        steps.push_back(dv::A::fn([n, running, stepBy, channel] {
            running->r += stepBy.r;
            running->g += stepBy.g;
            running->b += stepBy.b;
            n->setColor({channel(running->r), channel(running->g), channel(running->b)});
        }));
        steps.push_back(dv::A::delay(dt));
    }
    steps.push_back(dv::A::fn([n, endColor] { n->setColor(endColor); }));
    dv::A::line(steps).at(n);
}

bool PublicMethod::takeShot(const std::string& path, std::vector<std::shared_ptr<eng::Node>> nodes, eng::Rect rect,
                            std::optional<float> scalePercentage) {
    if (dv::IO::exists(path)) dv::R::removeSpriteFrameByImageName(path);
    dv::SO::ShotParams shot{.nodes = std::move(nodes),
                            .rect = rect,
                            .path = path,
                            .renderBackground = true,
                            .backgroundColor = {255, 230, 201, 0},
                            .isClippingNode = true};
    if (scalePercentage) {
        shot.scaleMode = dv::SO::SCALE_MODE_PERCENTAGE;
        shot.scalePercentage = *scalePercentage;
    }
    return dv::SO::shot(shot);
}

std::shared_ptr<dv::ColorNode> PublicMethod::loadAdvertBar() {
    auto bar = std::make_shared<dv::ColorNode>();
    bar->setContentSize({575, 75});
    bar->setColor({29, 110, 250});
    bar->opacity(255).anchor(0.5f, 1);
    return bar;
}

void PublicMethod::loadAdvertising(NodeArg layer) {
    if (!eng::alive(layer.get())) return;
    auto bar = std::make_shared<dv::ColorNode>();
    bar->setContentSize({640, 75});
    bar->setColor({29, 110, 250});
    bar->to(layer.get(), 1111).p(W() / 2, H()).anchor(0.5f, 1);
    eng::Node* b = bar.get();
    dv::A::cycle({dv::A::fn([b] { b->setVisible(host::settings().IS_AD_ON); }), dv::A::delay(1.0f / 30)}).at(b);
}

}  // namespace common
