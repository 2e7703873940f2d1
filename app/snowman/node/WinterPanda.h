#pragma once
// The winter-dressed front heroine: she rejoices over the gloves, speaks, and at the end of
// her last clip hands the play to the second screen; there her snowball clip starts the
// rolling of each ball.
#include <string>

#include "app/common/node/BasePobo.h"

namespace snowman {

class Main;

class WinterPanda : public common::BasePobo {
public:
    explicit WinterPanda(Main* main);
    void onRender() override;

    void wearGloveHappy();
    void wearGloveSpeak();
    // Called by turnNextView each time the view has panned to the second screen.
    void makeSnow();
    void movementHandler(int type, const std::string& clip) override;

    Main* _main;
};

}  // namespace snowman
