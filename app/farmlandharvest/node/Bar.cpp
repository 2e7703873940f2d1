/*
 * Runs a repeating timer whose count fills the bar and fades in the mat's finished texture, and
 * steers the sun and the drying stage from that count. Rendering builds the parts and slides the
 * bar in; counting waits for openTimeOverSchedule. A tick can stop the timer at a checkpoint or
 * run the ending, which slides the bar out and has the main layer call loadFinishPanda once the
 * voice line's time has passed. The layer is held weakly and looked up at each use.
 */
#include "app/farmlandharvest/node/Bar.h"

#include <cmath>

#include "app/farmlandharvest/layer/MainLayer.h"
#include "app/farmlandharvest/node/Sunsprite.h"
#include "app/farmlandharvest/node/TextureSprite.h"
#include "engine/Director.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Sound.h"

namespace farmlandharvest {

namespace {
constexpr double kCheckpoint1 = 2.07, kCheckpoint2 = 3.95;
}  // namespace

Bar::Bar(const Params& params) : _image(params.image) {
    setClassName("Bar");
    if (params.layer) _layer = params.layer->weak();
}

Main* Bar::main() const { return eng::liveAs<Main>(_layer); }

void Bar::onRender() {
    loadRenderOtherwise();
    loadDisplay();
    loadBar();
    actionIn();
}

void Bar::onDestructor() { closeSchduleUpdate(); }

dv::TouchBegan Bar::onTouchBegan(float /*x*/, float /*y*/) { return true; }

void Bar::loadRenderOtherwise() { bindTouch(); }

void Bar::loadDisplay() {
    setTexture(_image);
    p(-200, 250);
}

void Bar::loadBar() {
    // Midpoint y 0 with a change rate of {0, 1} makes the fill grow upwards from the bottom at
    // full width.
    _inner = dv::U::loadProgressBar({.image = "farmlandharvest/bar.png", .midpoint = {1, 0}, .barChangeRate = {0, 1}});
    _inner->to(this, 5).p(cw() / 2, ch() / 2);
    dv::D::img("farmlandharvest/barframe.png")->to(this, 6).p(cw() / 2, ch() / 2);
}

void Bar::actionIn() {
    const float o = main() ? main()->_originNew : 0;
    dv::A::moveTo(0.5f, {120 + o, 250}).at(this);
}

void Bar::out() {
    const float o = main() ? main()->_originNew : 0;
    dv::A::line({dv::A::delay(0.2f), dv::A::moveTo(0.5f, {-200 + o, 250})}).at(this);
}

// Takes 0 to 100 and needs loadBar to have run, since _inner is empty before it.
void Bar::setBarValue(float percent) { _inner->setPercentage(percent); }

void Bar::openTimeOverSchedule() {
    // The stored id doubles as the running flag, so a second call adds no second timer. _times
    // survives a stop, so the count resumes where it stood.
    if (_viewSchedule) return;
    _viewSchedule = eng::Director::get().scheduler().schedule([this](float) { tick(); }, static_cast<float>(kStep), false, weak());
}

void Bar::closeSchduleUpdate() {
    if (!_viewSchedule) return;
    eng::Director::get().scheduler().unschedule(*_viewSchedule);
    _viewSchedule.reset();
}

void Bar::tick() {
    // Clamping to kTotal lets the equality test below hit exactly, despite the rounding in
    // repeated sums of 0.01.
    _times = std::min(_times + kStep, kTotal);
    Main* m = main();
    Sunsprite* sun = m ? m->drying().sunNode() : nullptr;
    setBarValue(static_cast<float>(_times / kTotal * 100));
    if (TextureSprite* mat = m ? m->spreading().grassmat() : nullptr)
        if (mat->_textureFinish) dv::chain(mat->_textureFinish).opacity(static_cast<float>(255 * _times / kTotal));

    if ((_index == 1 && _times >= kCheckpoint1) || (_index == 2 && _times >= kCheckpoint2)) {
        // Raised before the stop, so a restarted count does not halt at the same checkpoint:
        // stopped at 2.07, it goes on with _index 2 and next tests 3.95.
        ++_index;
        if (!sun || !sun->_inTouch) {
            closeSchduleUpdate();
            if (sun) {
                sun->hideSunshine();
                sun->hideSunParticle();
                // A fade to 0 stops the sound and its loop with it.
                dv::soundEffect::soundSlow(sun->_soundId, 0, 0.5, sun);
            }
            if (m) {
                m->drying().hideSunParticle();
                m->drying().loadGuideSun();
            }
            return;
        }
        dv::soundEffect::play(_index == 2 ? "23722029" : "23722030");
    }

    if (_times == kTotal) {
        closeSchduleUpdate();
        if (m) {
            m->drying().hideDryParticle();
            m->drying().hideSunParticle();
            m->drying().finishParticleShow();
        }
        if (sun) {
            // Read before stopSunshines, so the fade gets the handle the sun held up to then.
            const dv::SoundHandle drying = sun->_soundId;
            sun->stopSunshines();
            dv::soundEffect::soundSlow(drying, 0, 0.5, m);
        }
        if (m) m->drying().cancelGuideSun();
        out();
        dv::soundVoice::play("237144");
        if (m) {
            const float wait = static_cast<float>(dv::soundVoice::getVoiceTime("v237144", 4));
            auto weakMain = m->weak();
            dv::A::line({dv::A::delay(wait), dv::A::fn([m, weakMain] {
                             if (eng::alive(weakMain)) m->loadFinishPanda();
                         })})
                .at(m);
        }
    }
}

}  // namespace farmlandharvest
