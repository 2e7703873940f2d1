/*
 * Names "select" and "riceshelling" as scenes for the kit's monkey macro.
 */
#include "tests/kit/Monkey.h"

KIT_MONKEY_SCENE("select");
KIT_MONKEY_SCENE("riceshelling");
