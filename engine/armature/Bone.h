#pragma once
// A handle on one bone of an armature. An empty handle (a bone the armature lacks, or an
// armature that is gone) does nothing and reads neutral values.
//
// The bone's own setters act on top of what the playing clip does: the position is added to
// the clip's, the scale and the opacity multiply the clip's. Hiding a bone hides its picture
// only; bones hanging from it keep theirs.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace eng {

class Armature;

class Bone {
public:
    Bone() = default;

    [[nodiscard]] explicit operator bool() const { return armature() != nullptr; }
    [[nodiscard]] std::string name() const;

    void show();
    void hide();
    [[nodiscard]] bool isShown() const;

    // Shows the picture at `index` of the bone's display list.
    void change(int index);
    // Shows the display of that name in the bone's list; otherwise the picture file of that
    // name (an outside file such as a photo path, or any picture the game knows).
    void change(const std::string& display);
    // Puts the picture into the bone's display list at `index`, growing the list as needed
    // (slots in between stay empty: nothing shows there). What shows changes only when that
    // index is the one showing; change(index) shows it later.
    void addDisplay(const std::string& picture, int index);
    // Index in the display list, -1 while an outside file or no picture shows.
    [[nodiscard]] int displayIndex() const;
    // The picture shown now, empty when none.
    [[nodiscard]] std::string displayFile() const;

    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    [[nodiscard]] Vec2 getPosition() const;
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    [[nodiscard]] float getScaleX() const;
    [[nodiscard]] float getScaleY() const;
    void setOpacity(uint8_t o);
    [[nodiscard]] uint8_t getOpacity() const;

private:
    friend class Armature;
    Bone(std::weak_ptr<Armature> armature, int index, uint64_t figure)
        : armature_(std::move(armature)), index_(index), figure_(figure) {}
    [[nodiscard]] Armature* armature() const;

    std::weak_ptr<Armature> armature_;
    int index_ = -1;
    uint64_t figure_ = 0;  // which load of the armature the index belongs to
};

}  // namespace eng
