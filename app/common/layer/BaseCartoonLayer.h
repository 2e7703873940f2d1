#pragma once
// The intro layer base. From its own render on, the heroine `_panda` talks over a thought
// bubble that shows the scene's goal, then the play starts. Hooks of the subclass, in the
// order the intro calls them:
//
//   speak             once, when the intro begins: start the spoken lines; when they are
//                     over, call `_panda->speakEndReally()`
//   speaking          for every talk animation: play one clip on `_panda`, once
//   loadImageFrame    once: make the bubble at `_framePos` (z 5, anchor (0, 0.43), scale 0);
//                     the bubble sets `_frameDelayTime` and calls `appearFrame` from its render
//   removeImageFrame  once, when the talk has ended (only if the bubble was made)
//   gameStart         once, when the bubble has gone: start the main layer's play
//
// Subclasses run the base's constructor, onRender and onDestructor first; they may replace
// onEnterTransitionFinish and onExitTransitionStart without calling the base: the intro does
// not depend on them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Armature.h"
#include "framework/Node.h"

namespace common {

class BaseCartoonLayer;

// The talking heroine of the intro ("bone/sj_bcpobo"): she breathes while she does not talk.
class CartoonPanda : public dv::ArmatureTouch {
public:
    explicit CartoonPanda(BaseCartoonLayer* layer);
    // Ends the talk: she breathes again and the intro goes on to the play.
    void speakEndReally();
    void movementHandler(int type, const std::string& clip) override;

private:
    BaseCartoonLayer* layer_;  // the layer owns the heroine
};

class BaseCartoonLayer : public dv::Layer {
public:
    BaseCartoonLayer();

    void onRender() override;

    virtual void speak() {}
    virtual void speaking() {}
    virtual void loadImageFrame() {}
    virtual void removeImageFrame() {}
    virtual void gameStart() {}

    // The bubble grows from scale 0 after `_frameDelayTime`, in a quarter of t (the first
    // line's length, 0.2 to 0.5 s), then fn runs once.
    void appearFrame(eng::Node* frame, std::function<void()> fn, float t);

    std::shared_ptr<CartoonPanda> _panda;
    eng::Vec2 _framePos;
    float _frameDelayTime = 0;
    // Talk clips 1 to 3 not yet played in this round.
    std::vector<int> _speakId;

    // ---- steps the intros share ----------------------------------------------------------
    // One of the three talk clips on the heroine, each once per round in a fresh random order.
    void playNextTalk();
    // Ends the heroine's talk after the seconds (she may be gone by then).
    void endTalkAfter(float seconds);
    // The intro of one spoken line: voice `id` starts 0.3 s in, and the talk ends 1 s after its
    // length (`fallback` seconds when the sound system gives none).
    void speakOneLine(const std::string& id, double fallback);
    // The bubble of class F, made with its intro layer `self` (this layer as its own class), at
    // `_framePos`, anchor (0, 0.43), scale 0, added at z 5: where loadImageFrame puts it.
    template <class F, class Self>
    std::shared_ptr<F> placeFrame(Self* self) {
        auto frame = std::make_shared<F>(self);
        frame->p(_framePos).anchor(0, 0.43f).scale(0);
        frame->to(this, 5);
        return frame;
    }
    // The bubble shrinks away in 0.3 s and is removed; nothing when it is gone.
    static void shrinkAway(const std::shared_ptr<eng::Node>& frame);

    // ---- used by the heroine ------------------------------------------------------------
    void talkOver();
    void pandaMovement(int type, const std::string& clip);
    [[nodiscard]] bool isTalking() const { return intro_ == Intro::Talking; }

    // The wait from the render to the intro's start, and from the talk's end to gameStart.
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kEndDelay = 0.3f;

private:
    void beginIntro();

    enum class Intro { Waiting, Talking, Over };
    Intro intro_ = Intro::Waiting;
    bool frameLoaded_ = false;
};

}  // namespace common
