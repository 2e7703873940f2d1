/*
 * Hands the command line and the game's init function to the host.
 */
#include "app/game_init.h"
#include "host/Startup.h"

// gameInit is passed by address, not called here.
int main(int argc, char** argv) { return host::runMain(argc, argv, {.config = {}, .moduleInit = &app::gameInit}); }
