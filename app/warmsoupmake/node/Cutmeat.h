#pragma once
// The meat to cut: the cut food of the meat's row.
#include "app/warmsoupmake/node/Cutfood.h"

namespace warmsoupmake {

class Cutmeat final : public Cutfood {
public:
    explicit Cutmeat(const Params& params) : Cutfood(params, kCutfoods[0]) {}
};

}  // namespace warmsoupmake
