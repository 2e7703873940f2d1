#pragma once
// The main layer's ingredient plate: milk, flour and sugar, poured one at a time into the
// bowl. The plate is locked while one ingredient is held or pouring (`_isPlateLock`) and for
// good after the third pour (`_addCount` 3), when the plate leaves and the egg comes. Each
// ingredient's voice plays as it starts to pour, unless the previous one is still playing.
// The main layer owns it:
//
//   m->ingredients().plateIn();
//   m->ingredients().plateOut([m] { m->whisk().loadEgg(); });
#include <functional>
#include <memory>
#include <vector>

#include "framework/Node.h"
#include "framework/Sound.h"

namespace pumpkinmake {

class Batching;
class Main;

class IngredientsStage {
public:
    explicit IngredientsStage(Main& main) : main_(main) {}
    IngredientsStage(const IngredientsStage&) = delete;
    IngredientsStage& operator=(const IngredientsStage&) = delete;

    // The plate, off screen at the right, and its three ingredients (built with the kitchen).
    void loadPlate();
    void loadNodeInPlate();
    void plateIn();
    // The plate leaves, the bowl goes to the centre; fn runs 1.5 s after the call.
    void plateOut(std::function<void()> fn);
    void bowlToCenter();
    // The voice of an ingredient as it starts to pour, unless another voice is still playing.
    void batchingVoice(int id);

    // ---- called by the ingredients ---------------------------------------------------------------
    // A touch on an ingredient: false while the plate is locked; otherwise the plate locks and
    // the idle pulse over the ingredients stops.
    [[nodiscard]] bool takeIngredient();
    // An ingredient is back on the plate unpoured: the plate is free, the pulse starts again.
    void putBack();
    // An ingredient starts to pour: its voice, and one more poured.
    void pourStarts(int id);
    // A poured ingredient slides out and leaves the plate's list. After the third the plate
    // locks and leaves, and the egg comes; before it the pulse starts again.
    void ingredientOut(const Batching* ingredient);

    // ---- what shows ------------------------------------------------------------------------------
    [[nodiscard]] dv::Sprite* plate() const;
    // The ingredients still on the plate, in plate order (milk, flour, sugar).
    [[nodiscard]] const std::vector<std::weak_ptr<Batching>>& batchings() const { return *_batchings; }
    // Ingredients poured so far.
    [[nodiscard]] int addCount() const { return _addCount; }
    [[nodiscard]] bool isPlateLock() const { return _isPlateLock; }
    // The ingredient voice that is playing, 0 when none.
    [[nodiscard]] dv::SoundHandle voice() const { return _batchingVoice; }

private:
    Main& main() { return main_; }

    Main& main_;
    std::weak_ptr<dv::Sprite> _plate;
    // Shared with the idle pulse, which reads the list anew at every turn.
    std::shared_ptr<std::vector<std::weak_ptr<Batching>>> _batchings =
        std::make_shared<std::vector<std::weak_ptr<Batching>>>();
    int _addCount = 0;
    bool _isPlateLock = false;
    dv::SoundHandle _batchingVoice = 0;
};

}  // namespace pumpkinmake
