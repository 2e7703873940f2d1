/*
 * Turns a drag into a clamped move of the rake and passes each new position on to the mat, which
 * is painted and erased there, and to the spreading stage, which counts the grid points reached. A
 * touch starts with the spot under the resting rake; moves and the release then ask the stage
 * whether enough is covered, and a yes locks the rake.
 */
#include "app/farmlandharvest/node/Rake.h"

#include <algorithm>

#include "app/farmlandharvest/layer/MainLayer.h"
#include "app/farmlandharvest/node/TextureSprite.h"
#include "engine/audio/Mixer.h"
#include "framework/D.h"
#include "host/Settings.h"

namespace farmlandharvest {

Rake::Rake(Main* main) : SpriteTouch("farmlandharvest/rake.png") {
    setClassName("Rake");
    if (main) {
        _main = main->weak();
        _originNew = main->_originNew;
    }
    const float x = 0.96f * host::settings().X_OFFSET, y = 0.96f * host::settings().Y_OFFSET;
    _rect = {280 + _originNew + x, 10 + y, 515, 180};
}

Main* Rake::main() const { return eng::liveAs<Main>(_main); }

void Rake::onRender() {
    opacity(0);
    _part1 = dv::D::img("farmlandharvest/rake_part1.png");
    _part1->to(this, 1).anchor(1, 0.5f).p(136.7f, 64);
    _part2 = dv::D::img("farmlandharvest/rake_part2.png");
    _part2->to(this, 1).anchor(1, 0.5f).p(281.6f, 73.3f);
}

// Maps a rake position to the mat's texture: with _originNew 0, (550, 100) becomes (500, 287.5).
eng::Vec2 Rake::paintPoint(eng::Vec2 at) const { return {(at.x - _originNew - 150) * 1.25f, (at.y + 130) * 1.25f}; }

dv::TouchBegan Rake::onTouchBegan(float x, float y) {
    if (_lock) return false;
    _beginTouchPos = {x, y};
    _movePos = {0, 0};
    _beginPos = p();
    Main* m = main();
    if (!m) return true;
    if (auto* mat = m->spreading().grassmat()) mat->eraseTexture(paintPoint(p()));
    m->spreading().collisionDetection();
    m->spreading().cancelRakeGuide();
    scale(0.8f);
    if (_firstTouch) {
        _firstTouch = false;
        m->spreading().pullRice();
    }
    return true;
}

dv::TouchMoved Rake::onTouchMoved(float x, float y) {
    if (_lock) return {};
    const eng::Vec2 previous = _movePos;
    _movePos = eng::Vec2{x, y} - _beginTouchPos;
    // The finger's whole travel since the touch began is divided by the zoom, as the layer is
    // enlarged: at 1.3, 130 points move the rake 100. Working from the start position keeps
    // clamping from adding up to a drift.
    const eng::Vec2 to = _beginPos + _movePos * (1 / kZoom);
    const float left = _rect.minX(), right = _rect.maxX(), lower = _rect.minY(), upper = _rect.maxY();
    const eng::Vec2 at{std::clamp(to.x, left, right), std::clamp(to.y, lower, upper)};
    p(at);
    Main* m = main();
    TextureSprite* mat = m ? m->spreading().grassmat() : nullptr;
    // With zero offsets the rake moves within x 280 to 795 and y 10 to 190, and the frame goes
    // once x is below 306 or above 765, or y below 28 or above 140.
    if (mat && (at.x < left + 26 || at.x > right - 30 || at.y < lower + 18 || at.y > upper - 50)) mat->removeFrame();
    chooseEffect(_movePos.y - previous.y > 0);
    if (!m) return {};
    m->spreading().rakeShake();
    if (mat) {
        mat->drawFrame(paintPoint(at));
        mat->eraseTexture(paintPoint(at));
    }
    m->spreading().collisionDetection();
    if (m->spreading().checkFinish()) {
        _lock = true;
        return dv::SIGN_TOUCH_MOVED_STOP;
    }
    return {};
}

void Rake::onTouchEnded(float /*x*/, float /*y*/) {
    Main* m = main();
    if (m) m->spreading().closeRakeShake();
    scale(0.7f);
    if (_lock || !m) return;
    m->spreading().loadRakeGuide();
    // Letting go asks for less than a move does: of 66 grid points, 34 are enough here, while the
    // default 0.75 takes 50.
    if (m->spreading().checkFinish(0.5)) _lock = true;
}

void Rake::chooseEffect(bool upward) {
    // A scrape that was stopped, or never started, ends the wait as a finished one would.
    if (!_isSoundFinish && !eng::Mixer::get().isPlaying(_touchSound)) _isSoundFinish = true;
    // One scrape at a time: moves made while it sounds start no other, even if the direction
    // changes.
    if (!_isSoundFinish) return;
    _isSoundFinish = false;
    _touchSound = dv::soundEffect::play(upward ? "23722009" : "23722010");
    // Without a handle no finish callback would come, so the flag is set back at once.
    if (!_touchSound) {
        _isSoundFinish = true;
        return;
    }
    auto self = weak();
    dv::sound::setFinishCallback(_touchSound, [this, self] {
        if (eng::alive(self)) _isSoundFinish = true;
    });
}

}  // namespace farmlandharvest
