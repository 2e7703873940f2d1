#pragma once
// What the implementation files of the helper table share (PublicMethod*.cpp); not for
// other callers.
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/render/ShaderProgram.h"
#include "framework/A.h"
#include "framework/Screen.h"

namespace common::pmethod {

inline constexpr const char* kHandPicture = "common/guide/hand_1.png";
inline constexpr const char* kHandFrames = "common/guide/hand_";
inline constexpr const char* kCueEffect = "23700001";
inline constexpr const char* kHintSound = "23720001";  // "sfx23720001"
inline constexpr const char* kSwipeEffect = "23709023";
inline constexpr const char* kTapEffect = "17901001";
inline constexpr float kTwoPi = 6.283185307179586f;

inline float W() { return dv::V::w(); }
inline float H() { return dv::V::h(); }

// The hand's press (0.3 s): the three pictures, a small push towards the top left, scale 1,
// a slight turn.
dv::Step press();
// Back to the rest picture, then hidden.
dv::Step restOn(eng::Node* hand);
// The lift (0.6 s, while hidden): the push undone, scale 1.2, no turn.
dv::Step lift();
// The double swell of a pulse around s.
std::vector<dv::Step> swell(float s);

// The fragment stages of the table's shaders (PublicMethodGlsl.cpp): the iris of the mask, the
// wave tinted by one colour, and the wave tinted by a mix of two.
const std::string& irisFragment();
const std::string& waveFragment();
const std::string& mixFragment();
// A shader object with the default vertex stage and this fragment stage.
std::shared_ptr<eng::ShaderProgram> program(const std::string& fragment);

}  // namespace common::pmethod
