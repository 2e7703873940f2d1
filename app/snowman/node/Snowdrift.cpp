/*
 * Plays the drift's pictures: grow() runs through steps 1 to 8 and then calls for the broom, and
 * tickShort() shows one pat of the shovel. Both swap this sprite's own image in a timed sequence,
 * and tickShort also hands the shovel back to the player after the first pat.
 */
#include "app/snowman/node/Snowdrift.h"

#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/Shovel.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"

namespace snowman {

Snowdrift::Snowdrift(Main* main) : _main(main) { setClassName("Snowdrift"); }

// Two steps share a part: step 3 gives part2 frames 1 and 2, step 4 part2 frames 3 and 4, step 8
// part4 frames 3 and 4.
std::pair<std::string, std::string> Snowdrift::getPlayframes(int step) {
    const std::string folder = "snowman/frameaction2/part" + std::to_string((step + 1) / 2);
    if (step % 2 == 1) return {folder + "/frame_1.png", folder + "/frame_2.png"};
    return {folder + "/frame_3.png", folder + "/frame_4.png"};
}

void Snowdrift::grow() {
    if (_index > 8) return;
    _running = true;
    auto [first, second] = getPlayframes(_index);
    dv::A::line({dv::A::delay(0.1f), dv::A::imagenames({first, second}, 0.12f), dv::A::fn([this] {
                     ++_index;
                     // Chains on until _index reaches _expect: from 3 with _expect 5 it plays
                     // steps 3 and 4 and rests at 5.
                     if (_index < _expect) {
                         grow();
                     } else {
                         _running = false;
                         if (_index > 8) _main->broomOut();
                     }
                 })})
        .at(this);
}

void Snowdrift::tickShort(int n) {
    dv::A::line({dv::A::delay(0.8f), dv::A::fn([this, n] {
                     dv::P::burst("particle/snowdian.plist", this, {140, 100}, 5, 1);

                     auto shovel = _main->_shovel.lock();
                     const bool secondPat = shovel && shovel->_index == 2;
                     auto puff = std::make_shared<dv::Sprite>();
                     puff->to(this, 6).p(277, secondPat ? 74.0f : 94.0f);
                     dv::A::image("snowman/frameaction8/frame_", 8, 0.06f).at(puff);
                 }),
                 n == 1 ? dv::A::imagenames({"snowman/frameaction7/frame_1.png", "snowman/frameaction7/frame_2.png"}, 0.12f)
                        : dv::A::imagenames({"snowman/frameaction7/frame_3.png", "snowman/frameaction7/frame_4.png"}, 0.12f),
                 dv::A::fn([this] {
                     auto shovel = _main->_shovel.lock();
                     // After the second pat the shovel stays locked, since Shovel::tick makes it
                     // leave.
                     if (!eng::alive(shovel) || shovel->_index >= 2) return;
                     shovel->scale(1);
                     _main->shovelGuide();
                     shovel->_lock = false;
                     ++shovel->_index;
                     _main->showDottedline();
                 })})
        .at(this);
}

}  // namespace snowman
