#pragma once
// The main layer's part in the towel stage (start stages 1 and 2): the popup with the first
// towel, the gate that keeps the towels still while the popup opens and while the second towel
// slides in, and the folded towels sent to the heads. How a towel folds is in node/Towel.h.
// The main layer owns it:
//
//   m->towels().loadTowelFrame();
#include <memory>
#include <vector>

namespace therma {

class Main;
class Towel;

class TowelStage {
public:
    explicit TowelStage(Main& main) : main_(main) {}
    TowelStage(const TowelStage&) = delete;
    TowelStage& operator=(const TowelStage&) = delete;

    // Opens the popup with the first towel; 0.5 s later the towel may be folded.
    void loadTowelFrame();
    void loadTowel();
    // The first towel has left: the second slides in from the right.
    void nextTowel();
    // The second towel is folded: both jump out of the closing popup onto the heads.
    void towelToPerson();

    // Set while no towel may be touched (from the start until 0.5 s after the popup opens,
    // and while the second towel slides in).
    [[nodiscard]] bool towelFrameLock() const { return _towelFrameLock; }
    // The towels made so far, at most two, in order.
    [[nodiscard]] const std::vector<std::weak_ptr<Towel>>& towelTable() const { return _towelTable; }
    // The towel being folded, null before the popup.
    [[nodiscard]] Towel* towel() const;
    // How many times the popup has been asked to open.
    [[nodiscard]] int towelFrameCount() const { return _towelFrameCount; }

private:
    Main& main() { return main_; }

    Main& main_;
    int _towelFrameCount = 0;
    std::vector<std::weak_ptr<Towel>> _towelTable;
    bool _towelFrameLock = true;
    std::weak_ptr<Towel> _towel;
};

}  // namespace therma
