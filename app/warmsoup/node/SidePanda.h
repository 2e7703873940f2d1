#pragma once
// The side-view heroine of the intro: she walks in from the left, then the front heroine takes
// her place.
#include <string>

#include "app/common/node/BaseSidePobo.h"

namespace warmsoup {

class Main;

class SidePanda : public common::BaseSidePobo {
public:
    explicit SidePanda(Main* main);

    void onRender() override;
    void movementHandler(int /*type*/, const std::string& /*clip*/) override {}
    [[nodiscard]] bool isTouchCascadeDetected() const override { return true; }

    // Walks in (1.5 s); then the front heroine is shown in her place and speaks.
    void enter();

    Main* _main;  // the main layer owns the heroine
};

}  // namespace warmsoup
