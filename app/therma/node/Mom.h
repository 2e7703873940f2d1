#pragma once
// The heroine's mother: she walks in, jumps into the pool, says the safety line, idles, wears
// towel 2, suggests the hot-spring eggs, eats hers in two bites and closes the scene.
#include <optional>
#include <span>
#include <vector>

#include "app/therma/node/Character.h"
#include "engine/Action.h"

namespace therma {

class Mom : public Character {
public:
    explicit Mom(const CharacterParams& params);
    // Bones are reached once the node is shared: the first looks are set here.
    void onRender() override;

    void actionIn();
    void jumpToPool();
    void speakfirst();
    void breath();
    void play_normal();
    void play_standBy();
    void paly_hungry();
    void speak();
    // The mouth opens for the egg; a second call while the chain runs does nothing.
    void play_openMouth();
    void eat();
    void play_eatOver();
    void encourage();
    void play_respond();
    void standbyNoTowel() override;
    bool chain(const std::string& clip) override;

    int _eatTime = 0;
    bool _firstSpeak = true;
    bool _hasAD = true;
    // While set, the end of the egg line "npb_sh1_3" opens the egg popup.
    bool _isloadEgg = false;
    // The "npb_sh1_3" now playing is the one `speak` started (the egg line); the one after
    // the safety line only breathes, whatever `_isloadEgg` says.
    bool _eggLine = false;
    bool _mouthOpen = false;
    // The safety line's delayed "npb_sh1_3", stopped when the hunger turn comes first.
    std::optional<eng::ActionHandle> _safetyLine;

protected:
    [[nodiscard]] std::span<const Follow> follows() const override;

private:
    void landed();
};

}  // namespace therma
