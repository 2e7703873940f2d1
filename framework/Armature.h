#pragma once
// The armature class base: a skeletal figure that takes touches at once.
//
//   class Pobo : public dv::ArmatureTouch {
//   public:
//       Pobo() : ArmatureTouch({.file = "bone/sj_fpb", .armatureName = "fpb", .animName = "fpb_dj"}) {}
//       void movementHandler(int type, const std::string& clip) override {
//           if (type == 1 && clip == "fpb_hx") play("fpb_dj", 0, 1);
//       }
//   };
//
// play(clip, blend, loop): loop 0 plays once, 1 repeats. Movement events reach
// movementHandler: 1 a single run ended, 2 one loop ended.
#include <string>

#include "engine/armature/Armature.h"
#include "framework/Base.h"

namespace dv {

struct ArmatureParams {
    std::string file;          // "bone/<name>"
    std::string armatureName;  // the figure in the file
    std::string animName;      // played at once when given (with the clip's own loop flag)
};

class ArmatureTouch : public Base<eng::Armature, ArmatureTouch> {
public:
    explicit ArmatureTouch(const ArmatureParams& params);
    virtual void movementHandler(int /*type*/, const std::string& /*clip*/) {}
};

}  // namespace dv
