/*
 * Builds a small moving pool scene clipped to the bubble's shape, then hands the bubble to the
 * intro layer's appearFrame with the length of the voice line.
 */
#include "app/therma/node/Frame.h"

#include "app/therma/layer/CartoonLayer.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace therma {

using namespace dv;

namespace {
constexpr const char* kBubble = "common/cartoon/frame.png";
}  // namespace

Frame::Frame(Cartoon* main) : Sprite(kBubble), _main(main) { setClassName("Frame"); }

void Frame::onRender() {
    const float w = cw(), h = ch();
    auto stencil = D::img(kBubble);
    // Slightly smaller than the bubble, so its rim stays visible around the scene.
    stencil->p(w / 2, h / 2).scale(0.92f);
    _clip = eng::ClippingNode::create(stencil);
    // At 0 the stencil's transparent pixels do not count, so the scene follows the bubble's
    // outline and not its rectangle.
    _clip->setAlphaThreshold(0);
    _clip->setInverted(false);
    addChild(_clip, 1);

    D::img("therma/enjoy/bg/1.png")->to(_clip.get(), 0).p(w / 2, h * 0.6f).scale(0.6f);
    D::img("therma/enjoy/bg/snow.png")->to(_clip.get(), 1).p(w / 2, h * 0.42f).scale(0.8f);
    D::img("therma/cartoon/pool.png")->to(_clip.get(), 2).p(w / 2, h * 0.3f);
    auto petal = D::img("therma/enjoy/action/flower1/10005.png");
    petal->to(_clip.get(), 3).p(w / 2 + 40, h * 0.32f).scale(1.5f);
    // The two moves cancel out, so the petal does not drift however long it runs.
    A::cycle({A::moveBy(1.5f, {-20, 6}), A::moveBy(1.5f, {20, -6})}).at(petal);
    auto steam = P::newParticle("particle/therma/reqiqi.plist", w / 2, h * 0.3f);
    steam->to(_clip.get(), 4).scale(0.4f);

    _main->_frameDelayTime = 0.1f;
    _main->appearFrame(this, {}, static_cast<float>(soundVoice::getVoiceTime("v237188", 4)));
}

}  // namespace therma
