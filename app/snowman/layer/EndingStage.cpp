/*
 * Plays the closing as one timed sequence on the main layer: the photo is shot to a file, a white
 * flash follows, the framed photo appears under ribbons, and after a pause the particles go and
 * the game moves to "select". _photoTaken carries the result of the shot from loadPhoto to
 * getPhoto, which runs only when the flash has faded.
 */
#include "app/snowman/layer/EndingStage.h"

#include <array>

#include "app/game_init.h"
#include "app/snowman/layer/MainLayer.h"
#include "engine/Math.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/P.h"
#include "framework/R.h"
#include "framework/SO.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"
#include "host/Game.h"
#include "host/Settings.h"

namespace snowman {

// The shot, the cache removal and the picture in the frame all use this one path; they must agree,
// or the frame would not show the new photo.
std::string snowmanPhotoPath() { return CAMERA_PHOTO_PATH + "/snowman.png"; }

void EndingStage::loadEnding() {
    dv::A::line({dv::A::delay(0.5f), dv::A::fn([this] {
                     // The photo first, so that neither the flash nor the ribbons are in it.
                     loadPhoto();
                     takePhoto();
                     loadParticleEnd();
                 }),
                 dv::A::delay(5), dv::A::fn([this] {
                     // The list holds weak pointers, so a particle that has already gone is passed
                     // over.
                     for (auto& w : _endParticle)
                         if (auto p = w.lock()) p->removeFromParent(true);
                     _endParticle.clear();
                     if (auto snow = main()._bgParticle.lock()) snow->removeFromParent(true);
                     main()._bgParticle.reset();
                     dv::hotUpdate::reset();
                     host::game().enterScene("select", {.id = 11}, "fade", 0.5f, eng::Color3B{255, 255, 255});
                 })})
        .at(&main());
}

bool EndingStage::loadPhoto() {
    // The cut is 650 by 500 from the bottom edge and starts 225 left of the middle: with a half
    // width of 480, x runs from 255 to 905.
    _photoTaken = dv::SO::shot({.nodes = {main().ptr()},
                                .rect = {dv::V::w_2() - 225, 0, 650, 500},
                                .path = snowmanPhotoPath(),
                                .renderBackground = false,
                                .isClippingNode = true});
    return _photoTaken;
}

void EndingStage::takePhoto() {
    auto flash = dv::U::loadLayer({.color = {255, 255, 255, 255}});
    flash->setClassName("Flash");
    flash->to(&main(), 50).p(0, 0);
    // The layer is made fully white; starting from 0 lets the flash rise instead of showing at
    // once.
    flash->opacity(0);
    // The flash takes 0.2 + 0.2 = 0.4 s, which leaves the framed photo about 4.6 of the 5 s before
    // the scene changes.
    dv::A::line({dv::A::fadeTo(0.2f, 255), dv::A::fadeTo(0.2f, 0), dv::A::fn([this] { getPhoto(); }),
                 dv::A::remove()})
        .at(flash);
}

void EndingStage::getPhoto() {
    auto frame = dv::D::img("common/photobg.png");
    frame->setClassName("PhotoFrame");
    frame->to(&main(), 10000).p(dv::V::w_2(), dv::V::h_2()).scale(1.2f);
    // If the shot failed, the frame still comes, but empty.
    if (_photoTaken) {
        // The cache may still hold an earlier play's photo under the same path.
        dv::R::removeSpriteFrameByImageName(snowmanPhotoPath());
        auto photo = dv::D::img(snowmanPhotoPath());
        photo->setClassName("Photo");
        // The negative z puts the photo behind the frame's own picture, so the border covers its
        // edges.
        photo->to(frame, -1).p(338.6f, 291.4f).rotate(2.8f);
    }
    dv::A::scaleTo(0.2f, 0.8f).at(frame);
    dv::soundEffect::play("23726033");
}

void EndingStage::loadParticleEnd() {
    const float X = host::settings().X_OFFSET, top = 560 * host::settings().Y_FACTOR, w = dv::V::w();
    struct Burst {
        const char* file;
        eng::Vec2 at;
    };
    const std::array<Burst, 7> bursts{{{"particle/honcaidai.plist", {360 + X, top}},
                                       {"particle/huangcaidai.plist", {360 + X, top}},
                                       {"particle/lvcaidai.plist", {360 + X, top}},
                                       {"particle/caidaijili.plist", {0, 0}},
                                       {"particle/xingxingjili.plist", {0, 0}},
                                       {"particle/caidai2.plist", {w, 0}},
                                       {"particle/xingxinglizi2.plist", {w, 0}}}};
    _endParticle.clear();
    for (const auto& b : bursts) {
        auto p = dv::P::newParticle(b.file, b.at.x, b.at.y);
        // Far above the photo frame's 10000, so the ribbons fall in front of it.
        p->to(&main(), 99999);
        // Kept only so that loadEnding can remove them before the scene changes.
        _endParticle.push_back(p);
    }
}

}  // namespace snowman
