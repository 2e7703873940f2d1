#pragma once
// The side-view heroine: she runs in from the right, jumps toward the pool and hides for the
// rest of the scene, handing over to the front heroine in the water.
#include <span>

#include "app/therma/node/Character.h"

namespace therma {

class SidePobo : public Character {
public:
    explicit SidePobo(const CharacterParams& params);
    // Bones are reached once the node is shared: the first looks are set here.
    void onRender() override;

    // The run-in (startPlay of the main layer).
    void actionIn();
    void jumpToPool();
    bool chain(const std::string& clip) override;

protected:
    [[nodiscard]] std::span<const Follow> follows() const override;
};

}  // namespace therma
