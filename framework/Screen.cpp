/*
 * Reads each measure afresh from the director's visible size, so none goes stale.
 */
#include "framework/Screen.h"

#include "engine/Director.h"

namespace dv::V {
float w() { return eng::Director::get().getVisibleSize().width; }
float h() { return eng::Director::get().getVisibleSize().height; }
float w_2() { return w() / 2; }
float h_2() { return h() / 2; }
eng::Size fullSize() { return eng::Director::get().getVisibleSize(); }
}  // namespace dv::V

namespace dv {
// A width of 1136 gives 88 + 60 = 148.
float getButtonX_Left() { return (V::w() - 960) / 2 + 60; }
}  // namespace dv
