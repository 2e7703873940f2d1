#pragma once
// The main layer's part in the egg stage: the popup with the bowl, the sieve of six eggs, the
// two guides (the drag from the sieve, the knock wiggle), the dips and squashes of the sieve and
// the bowl, the soy-sauce bottle and the closing, when the bathers come back and the eggs fly
// to their mouths. The eggs and the bottle are in node/Egg.h and node/Soysauce.h; they count
// themselves in here. The main layer owns it:
//
//   m->eggs().loadEggFrame();
//
// Only one egg is held at a time, and the bowl takes two.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Action.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace therma {

class Egg;
class Main;
class Tinted;

class EggStage {
public:
    explicit EggStage(Main& main) : main_(main) {}
    EggStage(const EggStage&) = delete;
    EggStage& operator=(const EggStage&) = delete;

    // Opens the egg popup; only the first call counts.
    void loadEggFrame();
    void loadBowl();
    void loadPocket();
    void loadEggs();
    void guideSieve();
    void removeGuideSieve();
    void guideEggKnock();
    void removeGuideKnock();
    void sieveFeedBack();
    void sieveOut();
    void bowlFeedback();
    void bowlOutIn();
    void loadSoysauce();
    void bowlAddSoy();
    void eggPopOut();
    void reloadPobo();

    // ---- told by the eggs ------------------------------------------------------------------
    // A finger takes an egg from the sieve: false while one is held or the bowl is full.
    bool takeEgg();
    // The held egg is let go.
    void releaseEgg() { _eggHeld = false; }
    // An egg is taken into the bowl: the count goes up; returns its place, 1 or 2.
    int takeToBowl() { return ++_eggcount; }
    // An egg has landed in the bowl.
    void addBowlEgg(const std::shared_ptr<Egg>& egg);
    // An egg has had its third knock.
    void eggFinished() { ++_eggFinishcount; }
    // The handle of the sparkle sound the first dressed egg starts.
    void setPaticleEffect(dv::SoundHandle handle) { _paticleEffect = handle; }

    // ---- what is there ---------------------------------------------------------------------
    // How many times the popup has been asked to open.
    [[nodiscard]] int eggFrameCount() const { return _eggFrameCount; }
    // Eggs taken into the bowl, 0 to 2.
    [[nodiscard]] int eggcount() const { return _eggcount; }
    // Eggs knocked three times, 0 to 2.
    [[nodiscard]] int eggFinishcount() const { return _eggFinishcount; }
    // The eggs in the bowl, in the order they landed.
    [[nodiscard]] const std::vector<std::weak_ptr<Egg>>& bowlEgg() const { return _bowlEgg; }
    // A finger holds an egg taken from the sieve.
    [[nodiscard]] bool eggHeld() const { return _eggHeld; }
    [[nodiscard]] dv::Sprite* bowl() const;
    // The sieve, null before it comes and once it has left.
    [[nodiscard]] dv::Sprite* sieve() const;
    [[nodiscard]] bool knockGuideArmed() const { return _guideKnockAction.has_value(); }
    // The bathers' body masks, kept while the bathers are away.
    [[nodiscard]] Tinted* poboMask() const;
    [[nodiscard]] Tinted* momMask() const;
    [[nodiscard]] dv::SoundHandle paticleEffect() const { return _paticleEffect; }

private:
    Main& main() { return main_; }

    Main& main_;
    int _eggFrameCount = 0;
    int _eggcount = 0;
    int _eggFinishcount = 0;
    std::vector<std::weak_ptr<Egg>> _bowlEgg;
    bool _eggHeld = false;
    std::weak_ptr<dv::Sprite> _bowl;
    std::weak_ptr<dv::Sprite> _sieve;
    std::weak_ptr<dv::Particle> _pocketParticle;
    std::optional<eng::ActionHandle> _guideSieveAction;
    std::optional<eng::ActionHandle> _guideKnockAction;
    int _prerandom = 0;
    std::weak_ptr<Tinted> _poboMask;
    std::weak_ptr<Tinted> _momMask;
    dv::SoundHandle _paticleEffect = 0;
};

}  // namespace therma
