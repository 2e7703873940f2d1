/*
 * Stores the menu's settings; the food list stays a pointer to the caller's vector.
 */
#include "app/warmsoupmake/node/Ui.h"

namespace warmsoupmake {

Ui::Ui(const Params& params)
    : _main(params.main),
      _pendingFood(params.food),
      _isFlavour(params.isFlavour),
      _clickMove(params.clickMove),
      _isautoMove(params.isautoMove) {
    setClassName("Ui");
}

}  // namespace warmsoupmake
