/*
 * Opens and closes a popup together with a dark layer behind it, which the main layer keeps track
 * of between the two calls. popIn does not set a starting scale or position, so the popup grows
 * and moves from whatever the caller gave it.
 */
#include "app/therma/node/Popframe.h"

#include "framework/A.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"

namespace therma {

using namespace dv;

Popframe::Popframe(const Params& params)
    : Sprite(params.image), _layer(params.layer), _iniP(params.iniP), _image(params.image) {
    setClassName("Popframe");
}

void Popframe::onRender() { bindTouch(); }

void Popframe::popIn(std::function<void()> callback) {
    loadMask();
    soundEffect::play("23720005");
    A::line({A::union_({A::easing("backout", A::scaleTo(0.5f, 1)), A::moveTo(0.5f, _iniP)}), A::delay(0.3f),
             A::fn([callback] {
                 if (callback) callback();
             })})
        .at(this);
}

// The callback runs about 0.4 seconds in, before the removal step, so the popup still exists while
// it runs.
void Popframe::popOut(std::optional<eng::Vec2> place, std::function<void()> callback) {
    soundEffect::play("23720006");
    removeMask();
    A::line({A::scaleTo(0.1f, 1.1f), A::union_({A::scaleTo(0.3f, 0), A::moveTo(0.3f, place.value_or(_iniP))}),
             A::fn([callback] {
                 if (callback) callback();
             }),
             A::remove()})
        .at(this);
}

void Popframe::loadMask() {
    Main* main = _layer.get();
    if (!main) return;
    auto dim = std::make_shared<ColorNode>();
    dim->setContentSize(V::fullSize());
    dim->setColor({0, 0, 0});
    // Starts fully transparent; the fade then takes it to 180 of 255, so the pool stays visible
    // underneath.
    dim->anchor(0.5f, 0).to(main, 199).p(V::w_2(), 0).opacity(0);
    A::fadeTo(0.25f, 180).at(dim);
    main->setMask(dim);
}

void Popframe::removeMask() {
    Main* main = _layer.get();
    if (!main) return;
    if (auto* dim = main->mask()) A::line({A::fadeOut(0.3f), A::remove()}).at(dim);
    // Forgotten at once although the fade still runs for 0.3 seconds, so a popup opened meanwhile
    // can register its own layer without this one clearing it.
    main->setMask(nullptr);
}

}  // namespace therma
