#pragma once
// The heroine who pops up in front of the dried rice: her pop-up, three loops of talk, the
// closing clip, then the interstitial.
#include <string>

#include "app/common/node/BasePobo.h"

namespace farmlandharvest {

class Main;

class Pandaencourage : public common::BasePobo {
public:
    static constexpr int kTalkLoops = 3;

    // The main layer is the base's `_layer`.
    explicit Pandaencourage(Main* layer);
    void movementHandler(int type, const std::string& clip) override;

    int _time = 0;
};

}  // namespace farmlandharvest
