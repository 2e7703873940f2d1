/*
 * Shows the soup level as one sprite in the bowl that plays picture sequences. addSoup runs
 * through one part per pour, while reduceSoup walks the same twelve pictures backwards in four
 * equal shares. Sprite and steam are created on first need and kept for the later steps.
 */
#include "app/warmsoup/node/Bowl.h"

#include <array>
#include <string>
#include <vector>

#include "app/warmsoup/layer/MainLayer.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"

namespace warmsoup {

using namespace dv;

namespace {

// Pictures of each filling step: part i has kFill[i - 1] frames.
constexpr std::array<int, 3> kFill{4, 3, 5};

std::string soupFrame(int part, int frame) {
    return "warmsoup/bowl/part" + std::to_string(part) + "/frame_" + std::to_string(frame) + ".png";
}

// The filling's twelve pictures in reverse: part 3 frames 5..1, part 2 3..1, part 1 4..1.
std::vector<std::string> drainPictures() {
    std::vector<std::string> out;
    for (int part = 3; part >= 1; --part)
        for (int f = kFill[static_cast<size_t>(part - 1)]; f >= 1; --f) out.push_back(soupFrame(part, f));
    return out;
}

}  // namespace

Bowl::Bowl(Main* main) : Sprite("warmsoup/bowl/bowl.png"), _main(main) { setClassName("Bowl"); }

void Bowl::onRender() { D::img("warmsoup/shadow.png")->to(this, -1).p(cw() / 2, ch() * 0.1f).scale(0.7f); }

void Bowl::enter() {
    // The rim belongs to the main layer and doesn't slide, so it is shown only once the bowl has
    // reached it.
    A::line({A::easing("sineout", A::moveTo(0.5f, _main->_bowlPos)), A::fn([this] {
                 if (eng::alive(_main->_bowlUp)) _main->_bowlUp->show();
             })})
        .at(this);
}

void Bowl::makeSoup(const std::string& picture) {
    _soup = D::img(picture);
    _soup->to(this, 1).p(cw() / 2, ch() * 0.62f).scale(1.25f);
}

void Bowl::addSoup(int index) {
    if (index < 1 || index > 3) return;
    if (!_Particle) {
        _Particle = P::newParticle("particle/wanyan.plist", cw() / 2, ch() * 0.7f);
        _Particle->to(this, 99);
    }
    // The first pour needs a sprite to animate; later pours reuse it.
    if (!_soup) makeSoup(soupFrame(1, 1));
    A::file("warmsoup/bowl/part" + std::to_string(index) + "/frame_", kFill[static_cast<size_t>(index - 1)], 0.1f)
        .at(_soup);
}

void Bowl::reduceSoup(int index) {
    if (index < 1 || index > 4 || !eng::alive(_soup)) return;
    static const std::vector<std::string> kDrain = drainPictures();
    // Each spoonful takes three pictures. Index 2 starts at offset 3 and gets part 3 frames 2 and
    // 1, then part 2 frame 3.
    auto first = kDrain.begin() + 3 * (index - 1);
    std::vector<std::string> three(first, first + 3);
    if (index < 4) {
        A::imagenames(three, 0.1f).at(_soup);
        return;
    }
    // The last spoonful plays at twice the speed, then hides the soup before the steam is stopped.
    A::line({A::imagenames(three, 0.05f), A::hide(), A::fn([this] { P::stopAndRemove(_Particle.get(), 1); })})
        .at(_soup);
}

void Bowl::quickSoup() {
    if (!_soup) makeSoup(soupFrame(3, 3));
    else _soup->display(soupFrame(3, 3));
}

}  // namespace warmsoup
