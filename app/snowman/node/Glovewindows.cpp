/*
 * Runs the glove popup as a chain of timed steps, with _index naming the hand and glove in turn,
 * counting down from 2 to 1. popIn opens the popup, speaks and sends in the first glove; the
 * glove's touches call back into dottedTip, isTouchHand and wearGlove. wearGlove stops the hints
 * and the breathing, then gloveDown pulls the worn pieces on and either starts the next glove or
 * calls popOut. Positions are in the frame of _midNode, the popup's centre.
 */
#include "app/snowman/node/Glovewindows.h"

#include "app/common/constant/PublicMethod.h"
#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/FrontPanda.h"
#include "app/snowman/node/Glove.h"
#include "app/snowman/node/WinterPanda.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace snowman {

namespace {
constexpr float kHandScale = 0.9f;
constexpr float kGloveRestScale = 0.7f;
constexpr float kReach = 210;
// Hand 1 sits on the right half, mirrored; hand 2 on the left.
float side(int hand) { return hand == 1 ? 1.0f : -1.0f; }
// Where the dragged glove flies before it hides, by hand: the first entry is for hand 1.
constexpr std::array<eng::Vec2, 2> kWearPoint{{{139.5f, 31.1f}, {-140, 52}}};

// The anchor is the middle of the bottom edge, so the breathing scale grows a piece upward from a
// fixed base. gloveDown changes this anchor for the pull and has to put it back.
std::shared_ptr<dv::Sprite> piece(eng::Node* parent, const char* file, int z, eng::Vec2 place, bool mirrored) {
    auto s = dv::D::img(file);
    s->to(parent, z).anchor(0.5f, 0).p(place).scale(kHandScale).flipX(mirrored);
    return s;
}
}  // namespace

Glovewindows::Glovewindows(Main* main) : SpriteTouch("snowman/glove/UI.png"), _main(main) {
    setClassName("Glovewindows");
}

void Glovewindows::onRender() {
    _midNode = dv::D::img();
    _midNode->to(this, 1).p(cw() / 2, ch() / 2);
    for (int hand = 1; hand <= 2; ++hand) {
        const size_t i = static_cast<size_t>(hand - 1);
        const float s = side(hand);
        const bool mirrored = hand == 1;
        // The hand at z 10 lies between the glove's back at 9 and its front at 11, so a worn glove
        // seems to wrap around it. Both glove pieces stay hidden until gloveDown shows them.
        _hands[i] = piece(_midNode.get(), "snowman/glove/hand.png", 10, {s * 140, -184.6f}, mirrored);
        _finishGlove[i].front = piece(_midNode.get(), "snowman/glove/gloveup.png", 11, {s * 137.3f, -181.4f}, mirrored);
        _finishGlove[i].front->hide();
        _finishGlove[i].back = piece(_midNode.get(), "snowman/glove/gloveshow.png", 9, {s * 144.5f, -180.6f}, mirrored);
        _finishGlove[i].back->hide();
        _dottedlinePos[i] = {s * 140, -31.5f};
        _dottedline[i] = dv::D::img("snowman/glove/glovedotted.png");
        _dottedline[i]->to(_midNode, 10).p(_dottedlinePos[i]).flipX(mirrored).hide();
    }
    handBreath();
    const float w = dv::V::w();
    const eng::Vec2 enterPos{w / 2 + 120, 0};
    // Screens with a large X_OFFSET rest the glove 30 further in. For a width of 960 the glove
    // enters at x 600 and rests at 360, or at 330 when the offset is 60 or more.
    const eng::Vec2 startPos{host::settings().X_OFFSET >= 60 ? w / 2 - 150 : w / 2 - 120, 0};
    for (int g = 1; g <= 2; ++g) {
        auto glove = std::make_shared<Glove>(GloveParams{.main = this, .index = g, .startPos = startPos, .enterPos = enterPos});
        // Both gloves wait hidden at the entry point; enter shows one when its turn comes.
        glove->to(_midNode, 13).p(enterPos).scale(kGloveRestScale).hide();
        _glove[static_cast<size_t>(g - 1)] = glove;
    }
}

dv::TouchBegan Glovewindows::onTouchBegan(float, float) { return true; }

Glove* Glovewindows::currentGlove() const { return _glove[static_cast<size_t>(_index - 1)].get(); }

void Glovewindows::popIn(std::function<void()> callback) {
    dv::soundEffect::play("23720005");
    _main->loadMask();
    dv::A::line({dv::A::scaleTo(0.5f, 1), dv::A::delay(0.3f), dv::A::fn([this, callback] {
                     if (callback) callback();
                     dv::soundVoice::play("237196");
                     // The glove comes in only after the time reported for the voice clip, so the
                     // instruction is heard first.
                     const float wait = static_cast<float>(dv::soundVoice::getVoiceTime("v237196", 2));
                     performWithDelay([this] { gloveEnter(); }, wait);
                 })})
        .at(this);
}

void Glovewindows::popOut(eng::Vec2, std::function<void()> callback) {
    dv::soundEffect::play("23720006");
    _main->removeMask();
    dv::A::line({dv::A::scaleTo(0.1f, 1.1f), dv::A::scaleTo(0.3f, 0), dv::A::fn([this, callback] {
                     if (callback) callback();
                     // The front heroine gives way to the winter one only after the popup has
                     // shrunk to nothing. Removing the popup comes last, since the steps before it
                     // still use its members.
                     if (_main->_frontPobo) _main->_frontPobo->hide();
                     if (_main->_winterPobo) {
                         _main->_winterPobo->show();
                         _main->_winterPobo->wearGloveHappy();
                     }
                     remove();
                 })})
        .at(this);
}

void Glovewindows::gloveEnter() {
    if (Glove* g = currentGlove()) g->enter();
}

void Glovewindows::gloveGuide() { common::PMethod.openGuide(currentGlove(), kGloveRestScale); }

void Glovewindows::cancelGloveGuide() { common::PMethod.stopGuide(currentGlove()); }

void Glovewindows::dottedTip() {
    auto& outline = _dottedline[static_cast<size_t>(_index - 1)];
    // The glove can be picked up many times, so the old blink is stopped first; otherwise the
    // fades would pile up on the outline.
    outline->stop();
    outline->show();
    dv::A::cycle({dv::A::fadeTo(0.5f, 0), dv::A::fadeTo(0.5f, 255)}).at(outline);
}

void Glovewindows::cancelDottedTip() {
    auto& outline = _dottedline[static_cast<size_t>(_index - 1)];
    outline->stop();
    outline->hide();
}

bool Glovewindows::isTouchHand(eng::Vec2 point) const {
    // The limit is inclusive and measured from the outline's centre. For hand 2, centred at (-140,
    // -31.5), a glove at (60, -31.5) is 200 away and counts; at x 80 it is 220 away and does not.
    return dv::PT::distance(point, _dottedlinePos[static_cast<size_t>(_index - 1)]) <= kReach;
}

void Glovewindows::wearGlove() {
    // A glove worn on release has had its idle pulse armed again just before: stop it, so a
    // hidden glove does not go on pulsing with the cue sound.
    cancelGloveGuide();
    cancelDottedTip();
    if (Glove* g = currentGlove()) {
        dv::A::line({dv::A::union_({dv::A::jumpTo(0.3f, kWearPoint[static_cast<size_t>(_index - 1)], 0, 1),
                                    dv::A::scaleTo(0.3f, kHandScale)}),
                     dv::A::hide()})
            .at(g);
    }
    // The breathing has to stop before gloveDown, as its scale cycle would fight the scaling of
    // the pull.
    stopHandBreath();
    gloveDown();
}

void Glovewindows::gloveDown() {
    // The hand is copied because the closing callback lowers _index, while the pieces of this pull
    // must stay those of the same hand.
    const int hand = _index;
    const float s = side(hand);
    const FinishGlove& worn = _finishGlove[static_cast<size_t>(hand - 1)];
    for (const auto& p : {worn.front, worn.back}) {
        // For the pull the pieces hang from their top edge: they start wide at y 187.8 and slide
        // down to 92.6 while narrowing to the hand's scale, with a short stretch at the end.
        common::PMethod.changeNewAnchorP(p.get(), {0.5f, 1});
        p->setScaleX(1.07f);
        p->p(s * 134.7f, 187.8f).show();
    }
    dv::soundEffect::play("23726019");
    auto pull = [s] {
        return dv::A::union_({dv::A::moveTo(0.5f, {s * 142.3f, 92.6f}),
                              dv::A::line({dv::A::scaleTo(0.5f, kHandScale), dv::A::scaleTo(0.3f, kHandScale, 0.923f),
                                           dv::A::scaleTo(0.05f, kHandScale)})});
    };
    pull().at(worn.front);
    // Only the back piece carries the callback, so the next step runs once per glove although two
    // pieces move.
    dv::A::line({pull(), dv::A::fn([this, hand, s] {
                     const FinishGlove& on = _finishGlove[static_cast<size_t>(hand - 1)];
                     // Back to the bottom anchor that piece set, so the glove breathes about the
                     // same edge as the hand.
                     common::PMethod.changeNewAnchorP(on.front.get(), {0.5f, 0});
                     common::PMethod.changeNewAnchorP(on.back.get(), {0.5f, 0});
                     handBreath();
                     dv::P::burst("particle/xiaowan.plist", _midNode.get(), {s * 137, -43.8f}, 14, 1);
                     dv::soundEffect::play("23726034");
                     // After glove 2 the index drops to 1 and the other glove enters; after glove
                     // 1 the popup closes a second later.
                     if (_index > 1) {
                         --_index;
                         gloveEnter();
                     } else {
                         performWithDelay([this] { popOut({}, {}); }, 1);
                     }
                 })})
        .at(worn.back);
}

void Glovewindows::stopHandBreath() {
    // Resetting the scale matters as much as stopping: a cycle may be cut anywhere between 0.9 and
    // 0.95, and the pieces would no longer match in size.
    for (size_t i = 0; i < 2; ++i)
        for (const auto& p : {_hands[i], _finishGlove[i].front, _finishGlove[i].back}) p->stop().scale(kHandScale);
}

void Glovewindows::handBreath() {
    // The hidden glove pieces breathe too, so that hand and glove are in step once the glove is
    // shown. Call stopHandBreath before starting again, or the cycles run twice.
    for (size_t i = 0; i < 2; ++i)
        for (const auto& p : {_hands[i], _finishGlove[i].front, _finishGlove[i].back})
            dv::A::cycle({dv::A::scaleTo(1.5f, 0.95f), dv::A::scaleTo(1.5f, kHandScale)}).at(p);
}

}  // namespace snowman
