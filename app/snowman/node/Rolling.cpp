#include "app/snowman/node/Rolling.h"

namespace snowman {

RollingMask::RollingMask() {
    setClassName("RollingMask");
    setContentSize({2400, 380});
    setColor({255, 248, 226});
    opacity(0);
    anchor(0, 0);
    setTouchCascadeDetected(true);
}

}  // namespace snowman
