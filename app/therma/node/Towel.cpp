/*
 * Turns swipes on a towel into four folds, then sends the towel on. A touch runs from onTouchBegan
 * through judge to foldTowel, and _stage (1 to 4, then 5 once folded) picks the kFolds entry that
 * both use. _isLock keeps new touches off while a finger or a fold is at work, and _rowing marks
 * that the current touch has already made its fold. After the fourth fold the size of the towel
 * table decides between sliding out and towelToPerson.
 */
#include "app/therma/node/Towel.h"

#include <cmath>

#include "app/therma/node/Mom.h"
#include "app/therma/node/Pobo.h"
#include "framework/A.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace therma {

using namespace dv;

Towel::Towel(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) {
    setClassName("Towel");
}

void Towel::onRender() { bindTouch({.rectFactorX = 1.2f, .rectFactorY = 1.2f}); }

TouchBegan Towel::onTouchBegan(float x, float y) {
    Main* main = _layer.get();
    if (!main || main->towels().towelFrameLock() || _isLock) return false;
    _isLock = true;
    _touchPre = {x, y};
    common::PMethod.removeGuide(main);
    return true;
}

TouchMoved Towel::onTouchMoved(float x, float y) {
    // judge sets _rowing, so the rest of a long swipe can't start a second fold.
    if (_rowing || _stage > 4) return {};
    if (judge(eng::Vec2{x, y} - _touchPre)) foldTowel();
    return {};
}

void Towel::onTouchEnded(float, float) {
    if (_rowing) {
        // The lock stays on here: the last step of foldTowel releases it once the frames have
        // played, and only below stage 5.
        _rowing = false;
        return;
    }
    if (_stage > 4) return;
    loadGuide();
    _isLock = false;
}

bool Towel::judge(eng::Vec2 d) {
    const Fold& fold = kFolds[static_cast<size_t>(_stage - 1)];
    const float along = fold.vertical ? d.y : d.x;
    // At stage 1 a drag by (60, -35) gives along = -35, which is past 30 in size, so it folds with
    // effectMinus. Exactly 30 is too short.
    if (std::abs(along) <= kFoldSwipe) return false;
    _rowing = true;
    soundEffect::play(along > 0 ? fold.effectPlus : fold.effectMinus);
    return true;
}

void Towel::foldTowel() {
    const Fold& fold = kFolds[static_cast<size_t>(_stage - 1)];
    A::Steps steps{A::fileRange("therma/towel/0", fold.firstFrame, fold.lastFrame, 0.1f)};
    if (_stage == 2) steps.push_back(A::moveBy(0.3f, {0, -30}));
    steps.push_back(A::fn([this] {
        ++_stage;
        Main* main = _layer.get();
        if (!main) return;
        if (_stage < 5) {
            _isLock = false;
            loadGuide();
        } else if (main->towels().towelTable().size() == 1) {
            out();
        } else {
            main->towels().towelToPerson();
        }
    }));
    A::line(steps).at(this);
}

void Towel::loadGuide() {
    Main* main = _layer.get();
    // A hand that is still alive is kept, so hints don't pile up.
    if (!main || _stage > 4 || eng::alive(common::PMethod.of(main).hand)) return;
    const Fold& fold = kFolds[static_cast<size_t>(_stage - 1)];
    common::PMethod.addHandMove(this, main, fold.hintStart.x, fold.hintStart.y, fold.hintSlide, 0, true);
}

void Towel::out() {
    A::line({A::delay(0.3f), A::fn([] { soundEffect::play("23727014"); }), A::moveBy(0.3f, {-V::w(), 0}),
             A::fn([this] {
                 // The table is counted again because it may have changed during the delay and the
                 // slide.
                 if (Main* main = _layer.get(); main && main->towels().towelTable().size() == 1)
                     main->towels().nextTowel();
             })})
        .at(this);
}

void Towel::showfinish(int n) {
    const float X = host::settings().X_OFFSET;
    display("therma/towel/020.png");
    if (n == 1) soundEffect::play("23727016");
    const eng::Vec2 head = n == 1 ? eng::Vec2{325 + X, 180} : eng::Vec2{590 + X, 264};
    A::line({A::union_({A::scaleTo(0.5f, n == 1 ? 0.4f : 0.5f), A::jumpTo(0.5f, head, 50, 1)}), A::hide(), A::fn([this, n] {
                 Main* main = _layer.get();
                 if (!main) return;
                 if (n == 1) {
                     if (Pobo* pobo = live(main->_pobo)) pobo->play_normal();
                 } else if (Mom* mom = live(main->_mom)) {
                     mom->play_normal();
                 }
             })})
        .at(this);
}

}  // namespace therma
