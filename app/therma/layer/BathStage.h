#pragma once
// The main layer's part in the bath item stage (start stage 1): the bar with the three items
// on the right, its touch gate shared by the items, and the drop zone over the pool. What an
// item does in the water is in node/Item.h; the pool's colour changes in Main::changePoolColor.
// The main layer owns it:
//
//   m->bath().loadUI();
#include <memory>

namespace dv {
class ColorNode;
}

namespace therma {

class Main;
class UI;

class BathStage {
public:
    explicit BathStage(Main& main) : main_(main) {}
    BathStage(const BathStage&) = delete;
    BathStage& operator=(const BathStage&) = delete;

    // The bar slides in, then the drop zone is made.
    void loadUI();
    void loadDetectMask();
    // The bar leaves with the items still in it.
    void removeUI();
    // The towel popup takes the pool: the drop zone goes, if there is one.
    void removeDetectMask();

    // The bar's touch gate: set while the bar slides in, while an item is held or flies home,
    // and for good once an item has been used.
    [[nodiscard]] bool uiLock() const { return _uiLock; }
    void lockUI() { _uiLock = true; }
    void unlockUI() { _uiLock = false; }
    // True for the first petal that lands on the water only (its sound plays once).
    bool firstFlower();

    // The bar, null before it comes and once it has left.
    [[nodiscard]] UI* ui() const;
    // The drop zone over the pool, null before the bar and after the towels opened.
    [[nodiscard]] dv::ColorNode* detectmask() const;

private:
    Main& main() { return main_; }

    Main& main_;
    std::weak_ptr<UI> _ui;
    bool _uiLock = false;
    std::weak_ptr<dv::ColorNode> _detectmask;
    bool _flowerEffect = false;
};

}  // namespace therma
