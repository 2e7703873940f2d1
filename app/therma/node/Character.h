#pragma once
// What the three characters of the hot spring share: the parameter table the main layer
// makes them with, a weak handle on the main layer, their water mask and a table of the
// chains that carry the play (a one-shot clip that ends plays the next one).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/therma/layer/MainLayer.h"
#include "framework/Armature.h"

namespace therma {

struct CharacterParams {
    Main* layer = nullptr;
    std::string file;
    std::string armatureName;
    std::optional<std::string> animName = std::nullopt;
    std::optional<eng::Vec2> iniP = std::nullopt;
};

// A one-shot clip that ends by itself plays `next`.
struct Follow {
    std::string_view ended;
    std::string_view next;
};

class Character : public dv::ArmatureTouch {
public:
    explicit Character(const CharacterParams& params);

    void movementHandler(int type, const std::string& clip) override;
    // The chains that need more than a next clip; true when the clip was handled.
    virtual bool chain(const std::string& /*clip*/) { return false; }

    // The body mask, or null (none yet, or gone).
    [[nodiscard]] Tinted* mask() const { return live(_mask); }
    // fn after `seconds`, bound to this character: it goes when the character goes.
    eng::ActionHandle later(float seconds, std::function<void()> fn);

    // The idle while both wait for the towels: every 6 s, 3 s in, one idle pick.
    void standbyAction();
    virtual void stopStandbyAction();
    virtual void standbyNoTowel() {}

    MainRef _layer;
    std::optional<eng::Vec2> _iniP;
    int _id = 0;
    std::weak_ptr<Tinted> _mask;
    std::vector<int> _preStandbyIds;
    std::optional<eng::ActionHandle> _standbyAction;

protected:
    [[nodiscard]] virtual std::span<const Follow> follows() const = 0;
    // The footprints of a walk-in on the scenery root: put at `at`, they slide 200 to the left
    // with the walker, stop and go 2 s later.
    void footprints(eng::Vec2 at);
};

}  // namespace therma
