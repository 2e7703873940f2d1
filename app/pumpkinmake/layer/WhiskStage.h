#pragma once
// The main layer's egg and whisk: the egg and its plate slide in; once the egg has broken
// into the bowl and left, the banner is hidden and the whisk comes into the bowl with the
// stirring bar; once the whisk has left, the bowl leaves to the right and the mould and the
// crust plate come. The main layer owns it:
//
//   m->whisk().loadEgg();
#include <memory>

namespace pumpkinmake {

class Agitator;
class Bar;
class Egg;
class Main;

class WhiskStage {
public:
    explicit WhiskStage(Main& main) : main_(main) {}
    WhiskStage(const WhiskStage&) = delete;
    WhiskStage& operator=(const WhiskStage&) = delete;

    void loadEgg();
    void loadAgitator();
    void loadProgressBar();
    void bowlToSide();

    [[nodiscard]] Egg* egg() const;
    // The whisk and its stirring bar, from loadAgitator until each has left.
    [[nodiscard]] Agitator* agitator() const;
    [[nodiscard]] Bar* progressBar() const;

private:
    Main& main() { return main_; }

    Main& main_;
    std::weak_ptr<Egg> _egg;
    std::weak_ptr<Agitator> _agitator;
    std::weak_ptr<Bar> _progressBar;
};

}  // namespace pumpkinmake
