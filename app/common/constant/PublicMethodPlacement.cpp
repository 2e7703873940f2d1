// Placement and feedback: re-parenting and anchors, drop bounces, the gift burst, falling
// leaves, sound fades and the sticker table.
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

// ---- placement and feedback --------------------------------------------------------------------------

eng::Rect defaultPlayRect() { return {60, 60, dv::V::w() - 120, dv::V::h() - 120}; }

// Clamps a point to the rectangle, by default the screen less 60 on each side, and then moves it
// out of a zone in the top left corner. The zone is handled last, so it wins over the rectangle.
Vec2 limitPointInRect(Vec2 point, std::optional<eng::Rect> rect) {
    eng::Rect r = rect.value_or(defaultPlayRect());
    // std::clamp needs its lower bound not above the upper one. The max keeps that true for a
    // rectangle of negative width, where the result is minX.
    float x = std::clamp(point.x, r.minX(), std::max(r.minX(), r.maxX()));
    float y = std::clamp(point.y, r.minY(), std::max(r.minY(), r.maxY()));
    const float h = dv::V::h();
    // The zone reaches from the left up to this x and from h - 150 upwards; a point in it ends on
    // its right or lower edge.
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

// Moves a node to another parent while its world point stays put. The scale kept is the local one,
// so under a parent of another scale the node changes its size on screen. Returns the node as
// passed, also when nothing was moved.
eng::Node* PublicMethod::resetParent(NodeArg node, NodeArg parentNode, std::optional<int> z,
                                     std::optional<float> scale) {
    eng::Node* n = node.get();
    eng::Node* parent = parentNode.get();
    if (!eng::alive(n) || !eng::alive(parent) || n == parent) return n;
    // Computed before the detach, since the world point depends on the old parent.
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

// Changes the anchor and shifts the position to make up for it, so the picture does not jump. With
// a box of 200 x 100, going from (0.5, 0.5) to (0, 0) moves the position by (-100, -50). The box
// includes the scale, but for a rotated node it is larger than the node; use changeNewAnchorP
// there.
void PublicMethod::changeAnchorP(NodeArg node, Vec2 newAP) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    eng::Rect box = n->getBoundingBox();
    Vec2 old = n->getAnchorPoint();
    n->setPosition(n->getPosition() +
                   Vec2{(newAP.x - old.x) * box.size.width, (newAP.y - old.y) * box.size.height});
    n->setAnchorPoint(newAP);
}

// Does the same through the node's own transform, so rotation and scale are both taken into
// account.
void PublicMethod::changeNewAnchorP(NodeArg node, Vec2 newAP) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    eng::Size s = n->getContentSize();
    // Must come before the new anchor is set, because the transform still uses the old one here.
    Vec2 world = n->convertToWorldSpace({newAP.x * s.width, newAP.y * s.height});
    // A node without a parent has its position in world space already.
    Vec2 at = n->getParent() ? n->getParent()->convertToNodeSpace(world) : world;
    n->setPosition(at);
    n->setAnchorPoint(newAP);
}

void PublicMethod::feedback(NodeArg node, std::optional<float> strength, std::function<void()> fn) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    GuideState& st = of(n);
    // isfirst is the busy mark of a running bounce. A call during the bounce is dropped together
    // with its fn.
    if (st.isfirst) return;
    st.isfirst = true;
    // The bounce works around the mean of both scales, so a node scaled (1.2, 0.8) ends at 1 on
    // both axes.
    const float s = (n->getScaleX() + n->getScaleY()) / 2;
    dv::A::Steps steps = bounceSteps(s, strength.value_or(1.0f));
    steps.push_back(dv::A::fn([this, n, fn = std::move(fn)] {
        // Cleared before fn runs, so fn can start the next feedback on the same node.
        of(n).isfirst = false;
        if (fn) fn();
    }));
    dv::A::line(std::move(steps)).at(n);
}

// Five steps of 0.1 s. For s = 1 and k = 1 they are (1.15, 0.9), (1.1, 0.95), 1, (1.1, 0.95) and
// 1. The swings are added to s and not multiplied by it, so a small node bounces harder in
// relation to its size.
dv::A::Steps PublicMethod::bounceSteps(float s, float k) {
    return {dv::A::scaleTo(0.1f, s + 0.15f * k, s - 0.1f * k), dv::A::scaleTo(0.1f, s + 0.1f * k, s - 0.05f * k),
            dv::A::scaleTo(0.1f, s), dv::A::scaleTo(0.1f, s + 0.1f * k, s - 0.05f * k), dv::A::scaleTo(0.1f, s)};
}

// Takes no busy mark, unlike feedback, so call it while the node is at its rest scale: that scale
// is read here as the one to return to.
void PublicMethod::bounce(NodeArg node, float k) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    dv::A::line(bounceSteps((n->getScaleX() + n->getScaleY()) / 2, k)).at(n);
}

void PublicMethod::shakeNodeDuang(NodeArg node, std::optional<float> scale) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    // Here the swings are proportional: s = 2 gives (2.1, 1.7), then (1.7, 2.1), then 2 on both
    // axes. Without a given scale, the x scale is used for both.
    const float s = scale.value_or(n->getScaleX());
    dv::A::line({dv::A::scaleTo(0.12f, 1.05f * s, 0.85f * s), dv::A::scaleTo(0.12f, 0.85f * s, 1.05f * s),
                 dv::A::scaleTo(0.08f, s)})
        .at(n);
}

// Starts three particle bursts at once and lets creatEff add the glow. The object remembers one
// effect, so call removeGiftEff before starting another.
void PublicMethod::getEff(NodeArg parent, std::optional<float> x, std::optional<float> y, std::optional<int> order,
                          std::optional<float> scale) {
    eng::Node* p = parent.get();
    if (!eng::alive(p)) return;
    const float px = x.value_or(W() / 2), py = y.value_or(H() / 2), k = scale.value_or(1.3f);
    const int z = order.value_or(1100);
    // The glow comes from the next frame on, through the burst's parent.
    createAction = dv::A::line({dv::A::fn([this, p, px, py, z, k] { creatEff(p, px, py, z, k); }), dv::A::delay(0.5f)})
                       .at(p);
    // Pairs each particle file with the member that remembers its burst for giftParticles and
    // removeGiftEff.
    eng::Node::Weak* slots[] = {&giftPNode1, &giftPNode2, &giftPNode3};
    const char* files[] = {"particle/gift/1xingxing.plist", "particle/gift/2sijiaoxing.plist",
                           "particle/gift/3lizi.plist"};
    for (int i = 0; i < 3; ++i) {
        auto burst = dv::P::newParticle(files[i], px, py);
        burst->to(p, z).scale(k);
        *slots[i] = burst->weak();
    }
    // Forgets the glows of an earlier effect without removing them. The new glow is not lost,
    // since the action adds it to the list later.
    giftArr.clear();
}

void PublicMethod::creatEff(NodeArg parent, float x, float y, int order, float scale) {
    if (!eng::alive(parent.get())) return;
    auto glow = dv::Sprite::create("common/light_gift_1.png");
    // The glow has to lie below the bursts: order 1100 puts it at 1000, another order such as 50
    // at 49.
    glow->to(parent.get(), order == 1100 ? 1000 : order - 1).p(x, y).scale(0.7f * scale);
    giftArr.push_back(glow->weak());
    // With scale 1.3 the glow grows from 0.91 to 1.95 in 1.5 s, while the cycle below turns it
    // once in 5 s until it is removed.
    dv::A::scaleTo(1.5f, 1.5f * scale).at(glow);
    dv::A::cycle({dv::A::rotateBy(5, 360)}).at(glow);
}

// Bursts that have gone are left out, so an index in the result does not tell which burst it is.
// The pointers are not owning; use them before the nodes can be removed.
std::vector<eng::Node*> PublicMethod::giftParticles() const {
    std::vector<eng::Node*> out;
    for (const eng::Node::Weak* w : {&giftPNode1, &giftPNode2, &giftPNode3})
        if (auto n = w->lock(); eng::alive(n)) out.push_back(n.get());
    return out;
}

std::vector<eng::Node*> PublicMethod::giftGlows() const {
    std::vector<eng::Node*> out;
    for (const auto& w : giftArr)
        if (auto n = w.lock(); eng::alive(n)) out.push_back(n.get());
    return out;
}

void PublicMethod::removeGiftEff(NodeArg /*parent*/) {
    // The action ran on the parent, so its handle stops it there.
    createAction.stop();
    // The action has been stopped by now, so a glow that was still due cannot appear after this
    // clean-up.
    for (eng::Node::Weak* w : {&giftPNode1, &giftPNode2, &giftPNode3})
        if (auto n = w->lock()) n->removeFromParent(true);
    for (auto& w : giftArr)
        if (auto n = w.lock()) n->removeFromParent(true);
}

std::shared_ptr<dv::Particle> PublicMethod::creatrParticleWithImage(const std::string& partcleFile,
                                                                    const std::string& imgPath) {
    auto system = dv::P::newParticle(partcleFile, 0, 0);
    // Set after loading, so this picture replaces the one named by the particle file.
    system->setTexture(imgPath);
    return system;
}

float PublicMethod::getVelocity() {
    VelocityRange r = getRangeVelocity();
    return static_cast<float>(dv::RD::number(r.min, r.max));
}

// Travel time as distance over speed: from (0, 0) to (300, 400) at speed 250 it is 500 / 250 = 2
// s. The start is m_posStart, else the node's position, else (0, 0); start and end must be in the
// same space. Without a speed a random one is drawn.
float PublicMethod::getTime(Vec2 m_posEnd, NodeArg m_spObj, std::optional<float> m_dVelocity,
                            std::optional<Vec2> m_posStart) {
    Vec2 start = m_posStart ? *m_posStart : (m_spObj.get() ? m_spObj->getPosition() : Vec2{});
    float v = m_dVelocity ? *m_dVelocity : getVelocity();
    if (v <= 0) return 0;  // no speed: there at once
    return start.distance(m_posEnd) / v;
}

// Runs three actions side by side: the flight to m_posEnd, an orbit and a sway. The flight alone
// has an end, and its last step finishes the other two.
void PublicMethod::playLeafAnim(NodeArg m_spObj, Vec2 m_posEnd, bool m_bIsRemove, std::optional<float> m_dVelocity,
                                std::function<void()> m_fun, std::optional<float> rotattion) {
    eng::Node* n = m_spObj.get();
    if (!eng::alive(n)) return;
    const auto actionTime = static_cast<float>(dv::N::random(2, 6));
    const bool wide = dv::N::random(0, 1) == 1;
    // The two halves of the sway do not cancel: a cycle nets -40 degrees when wide, else -50, so
    // the leaf slowly turns as it falls.
    const float first = wide ? -80.0f : -100.0f, second = wide ? 40.0f : 50.0f;
    dv::A::line({dv::A::moveTo(getTime(m_posEnd, n, m_dVelocity), m_posEnd), dv::A::fn([n, m_bIsRemove, m_fun] {
                     // Orbit and sway are endless cycles and would go on after landing. This stops
                     // other actions on the node as well.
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

// Lowers the volume in ten steps from 0.9, whatever it was before. With nine delays of time / 10
// between them, silence comes at 0.9 x time. The sound is not stopped, and the fade lives as an
// action on the node.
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
    // Silent at once, before the action's first step raises the volume to 0.1; full volume is
    // reached at 0.9 x time.
    dv::sound::setVolume(effect, 0);
    std::vector<dv::Step> steps;
    for (int i = 1; i <= 10; ++i) {
        const float v = static_cast<float>(i) / 10;
        steps.push_back(dv::A::fn([effect, v] { dv::sound::setVolume(effect, v > 0.9f ? 1.0f : v); }));
        if (i < 10) steps.push_back(dv::A::delay(time / 10));
    }
    dv::A::line(steps).at(node.get());
}

// Returns an empty handle so that a caller can stop an action and clear its own handle in one
// assignment.
eng::ActionHandle PublicMethod::stopAction(NodeArg node, eng::ActionHandle action) {
    if (node.get() && action.isRunning()) action.stop();
    return {};
}

namespace {

// About 1.11, the scale of a sticker that has no row in kPasterScales.
constexpr float kPasterBase = 1 / 0.9f;
// Must match the row lengths in pasterVoices, since isSticker uses these counts to guard the index
// into that table.
constexpr std::array<int, 4> kStickersPerPage{9, 8, 10, 8};

struct PasterScale {
    int page, id;
    float scale;
};
// Just the exceptions to the base scale: page 1, sticker 1 gets 1 / 0.9 / 0.7, about 1.59.
constexpr PasterScale kPasterScales[] = {
    {1, 1, 1 / 0.9f / 0.7f}, {1, 2, 1 / 0.9f / 0.8f}, {2, 4, 1 / 0.9f / 0.8f},
    {3, 9, 1 / 0.9f / 0.8f}, {3, 8, 1 / 0.9f / 0.6f}, {3, 10, 1 / 0.9f / 0.6f},
};

// Rows are pages and columns are stickers, both counted from 0 here and from 1 by the callers.
// Neighbouring stickers may share a voice.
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
    // The page is tested first, so the count table is not read outside its four entries.
    return page >= 1 && page <= 4 && id >= 1 && id <= kStickersPerPage[static_cast<size_t>(page - 1)];
}

}  // namespace

// An unknown page or id gets the base scale as well, while getPasterVoice answers it with an empty
// string.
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
    // The veil becomes a child of the node at its lower left corner, so it moves and goes with the
    // node.
    mask->opacity(150).anchor(0, 0).p(0, 0).to(node.get(), 1000);
}

}  // namespace common
