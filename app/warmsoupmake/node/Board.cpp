/*
 * Shows the board picture and keeps a pointer to the main layer.
 */
#include "app/warmsoupmake/node/Board.h"

namespace warmsoupmake {

Board::Board(Main* main) : Sprite("warmsoupmake/board.png"), _main(main) { setClassName("Board"); }

}  // namespace warmsoupmake
