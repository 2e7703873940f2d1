#pragma once
// The front-view heroine bathing in the pool under her water mask: she surfaces, idles while
// the bath items wait, wears towel 1, gets hungry, eats her egg in three bites and cheers.
#include <optional>
#include <span>
#include <vector>

#include "app/therma/node/Character.h"
#include "engine/Action.h"
#include "framework/Sound.h"

namespace therma {

class Pobo : public Character {
public:
    explicit Pobo(const CharacterParams& params);

    void showIn();
    void breath();
    void play_normal();
    void play_standBy();
    void paly_hungry();
    // The mouth opens for the egg; a second call while the chain runs does nothing.
    void play_openMouth();
    void eat();
    void play_eatOver();
    void encourage();
    // Also stops the idle's sound.
    void stopStandbyAction() override;
    void standbyNoTowel() override;
    bool chain(const std::string& clip) override;

    int _effectCount1 = 0;
    int _effectCount2 = 0;
    dv::SoundHandle _standbyeffect = 0;
    std::optional<int> _eatTime;
    bool _mouthOpen = false;

protected:
    [[nodiscard]] std::span<const Follow> follows() const override;
};

}  // namespace therma
