/*
 * Sets up the shared skeleton character with this scene's armature and class name.
 */
#include "app/snowman/node/FrontPanda.h"

namespace snowman {

FrontPanda::FrontPanda(Main* main) : BasePobo({.file = "bone/sj_fpbhz", .armatureName = "fpbhz"}), _main(main) {
    setClassName("FrontPanda");
}

}  // namespace snowman
