/*
 * Sends nine particle rockets up over a parent node and turns each into a coloured burst where its
 * flight ends. load launches them together; from then on the timing lies in the actions on the
 * nodes: a rocket's last step calls burst, the burst picture's animation removes the rocket, and
 * the glow's last step removes the picture. The colour number drawn at launch picks both the
 * trail's tint and the burst's picture folder.
 */
#include "app/common/constant/Firework.h"

#include <array>
#include <string>

#include "engine/Log.h"
#include "framework/A.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "host/Settings.h"

namespace common {

using eng::Vec2;

namespace {

constexpr std::array<eng::Color4F, 3> kColours{{
    {255 / 255.0f, 52 / 255.0f, 201 / 255.0f, 1},
    {56 / 255.0f, 255 / 255.0f, 255 / 255.0f, 1},
    {255 / 255.0f, 255 / 255.0f, 63 / 255.0f, 1},
}};

// colour counts from 1 and is not checked here, so it must be 1 to 3.
void colourIn(eng::ParticleSystem& p, int colour) {
    const eng::Color4F c = kColours[static_cast<size_t>(colour - 1)];
    p.setStartColor(c);
    p.setEndColor(c);
}

// Y_OFFSET as it stood when the show was first used; X_OFFSET is read at each show.
float loadedYOffset() {
    static const float y = host::settings().Y_OFFSET;
    return y;
}

// The flight of rocket k from the launch point, with X and Y the screen offsets.
dv::Step path(int k, float X, float Y) {
    using namespace dv;
    const float w = V::w();
    switch (k) {
        case 1: return A::line({A::moveTo(0.06f, {250 + X, 80}), A::moveTo(0.24f, {150 + X, 460 + Y})});
        case 2: return A::moveTo(0.36f, {450 + X, 480 + Y});
        case 3: return A::actionBezierTo(0.18f, {550 + X, 160 + Y}, {550 + X, 320 + Y}, {800 + X, 480 + Y});
        // Rockets 4 and 5 have control points mirrored about x = 480 + X: 2 * 480 + 800 = 1760 and
        // 2 * 480 - 1400 = -440. Both end at the same point.
        case 4: return A::actionBezierTo(1.12f, {-800 + X, 160 + Y}, {1400 + X, 380 + Y}, {480 + X, 450 + Y});
        case 5: return A::actionBezierTo(1.12f, {1760 + X, 160 + Y}, {-440 + X, 380 + Y}, {480 + X, 450 + Y});
        case 6: return A::moveTo(0.27f, {300 + X, 300 + Y});
        case 7: return A::moveTo(0.27f, {w - 300, 440 + Y});
        case 8: return A::moveTo(0.27f, {300 + X, 440 + Y});
        default: return A::moveTo(0.27f, {w - 300, 300 + Y});
    }
}

// Seconds that rocket k waits, hidden, before its flight. Rocket 3 bursts first, at 0.3 + 0.18 =
// 0.48 s, and rocket 9 last, at 2.4 + 0.27 = 2.67 s.
constexpr std::array<float, 9> kDelays{0.3f, 0.3f, 0.3f, 0.7f, 0.7f, 1.5f, 1.8f, 2.1f, 2.4f};

}  // namespace

void Firework::load(eng::Node* p) {
    if (!eng::alive(p)) {
        eng::logLine("Firework: no parent");
        return;
    }
    loadedYOffset();
    parent = p->weak();
    for (index = 1; index <= 9; ++index) launch(p, index);
    // The loop leaves 10 behind, which is no rocket's number.
    index = 9;
}

void Firework::launch(eng::Node* p, int k) {
    const int colour = dv::N::random(1, 3);
    const float X = host::settings().X_OFFSET, Y = loadedYOffset();
    auto rocket = dv::P::newParticle("particle/common/tuowei.plist", 550 + X, -80);
    rocket->to(p, 1000).hide();
    colourIn(*rocket, colour);
    auto inner = dv::P::newParticle("particle/common/tuowei2.plist", 0, 0);
    inner->to(rocket.get(), 1000);
    colourIn(*inner, colour);
    // A raw pointer is enough here, since the action that uses it runs on the rocket itself.
    eng::Node* r = rocket.get();
    dv::A::line({dv::A::delay(kDelays[static_cast<size_t>(k - 1)]), dv::A::show(), path(k, X, Y),
                 dv::A::fn([r, colour] { burst(r, colour); })})
        .at(rocket);
}

void Firework::burst(eng::Node* rocket, int colour) {
    if (colour < 1 || colour > 3) return;
    // The burst goes on the parent this rocket was launched on, whatever show came since.
    eng::Node* p = rocket->getParent();
    if (!eng::alive(p)) return;
    // Only the emission stops here, so particles already out can fade; the rocket goes when the
    // picture animation below ends.
    if (auto* system = dynamic_cast<eng::ParticleSystem*>(rocket)) system->stopSystem();
    for (const auto& child : rocket->getChildren())
        if (auto* system = dynamic_cast<eng::ParticleSystem*>(child.get())) system->stopSystem();

    const std::string folder = "firework/" + std::to_string(colour) + "/";
    auto picture = dv::Sprite::create(folder + "1.png");
    picture->to(p, 1500).p(rocket->getPosition());
    eng::Node::Weak rocketWeak = rocket->weak();
    dv::A::line({dv::A::image(folder, 9, 0.03f), dv::A::fn([rocketWeak] {
                     if (auto n = rocketWeak.lock()) n->removeFromParent(true);
                 })})
        .at(picture);
    const Vec2 centre{picture->cw() / 2, picture->ch() / 2};
    dv::P::newParticle("particle/common/firework.plist", centre.x, centre.y)->to(picture.get(), 100);

    // One draw serves both glow and light, so their styles match.
    const std::string style = "style_" + std::to_string(dv::N::random(1, 2));
    auto glow = dv::Sprite::create(folder + style + ".png");
    glow->to(picture.get(), -1).p(centre).scale(0.6f).opacity(80);
    eng::Node* pic = picture.get();
    // The glow runs 3 * 0.4 = 1.2 s and outlasts the light (0.1 + 0.2 + 0.2 = 0.5 s), so it is the
    // one to remove the picture, its own parent.
    dv::A::line({dv::A::union_({dv::A::fadeTo(0.4f, 255), dv::A::scaleTo(0.4f, 0.6f)}), dv::A::scaleTo(0.4f, 0.8f),
                 dv::A::union_({dv::A::fadeTo(0.4f, 0), dv::A::scaleTo(0.4f, 1)}),
                 dv::A::fn([pic] { pic->removeFromParent(true); })})
        .at(glow);

    auto light = dv::Sprite::create(folder + style + "_1.png");
    light->to(picture.get(), -10).p(centre).scale(0.6f).opacity(80);
    dv::A::line({dv::A::union_({dv::A::fadeTo(0.1f, 200), dv::A::scaleTo(0.1f, 0.7f)}), dv::A::scaleTo(0.2f, 1.2f),
                 dv::A::union_({dv::A::fadeTo(0.2f, 0), dv::A::scaleTo(0.2f, 1.3f)}), dv::A::remove()})
        .at(light);
}

}  // namespace common
