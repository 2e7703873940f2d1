#pragma once
// The peeled potato to cut: the cut food of the potato's row.
#include "app/warmsoupmake/node/Cutfood.h"

namespace warmsoupmake {

class Cutpotato final : public Cutfood {
public:
    explicit Cutpotato(const Params& params) : Cutfood(params, kCutfoods[1]) {}
};

}  // namespace warmsoupmake
