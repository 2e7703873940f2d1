#pragma once
// The items of the snowman's five decoration bars, one class for the five kinds (faces, arms,
// scarves, hats and gifts) and the table that tells them apart. A face, arm, scarf or hat is
// dropped near the blinking outline of its place on the snowman; a gift anywhere on the snow
// ground, where the owner scales and layers it by depth.
//
//   auto item = OrnamentItem::create(kind, id, this);   // this: the decoration's owner
//   item->setScale(1);
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/bar/Item.h"
#include "engine/Math.h"
#include "framework/Node.h"

namespace common {
class Scrollview;
}

namespace snowman {

enum class OrnamentType { Face = 1, Hand, Necktie, Hat, Gift };

// One row per kind, in the order of the bars.
struct OrnamentKind {
    OrnamentType kind;
    std::string_view className;  // "Face", ...
    std::string_view bar;        // the bar's name: "face", "hand", "necktie", "hat", "gift"
    int items;                   // items in the bar
    std::string_view type;       // "look", "hand", "scarf", "hat", "other"
    int typeId;                  // 1 face, 2 arms, 3 hat, 4 scarf (gifts 2)
    std::string_view picture;    // in the bar: picture + i + ".png"
    std::string_view drag;       // the drag picture: drag + i + ".png"
    float dragScale;             // f; hats take their own scale
    float radius;                // a drop counts below this distance to the outline
    float jumpHeight;            // of the flight to the snowman
    float peakScale;             // scale at the top of the flight; hats: their scale + 0.1
};

inline constexpr std::array<OrnamentKind, 5> kOrnamentKinds{{
    {OrnamentType::Face, "Face", "face", 5, "look", 1, "snowman/UI/look", "snowman/UI/look", 1.3f, 100, 0, 1.4f},
    {OrnamentType::Hand, "Hand", "hand", 5, "hand", 2, "snowman/UI/handd", "snowman/UI/hand", 1, 100, 50, 1.4f},
    {OrnamentType::Necktie, "Necktie", "necktie", 5, "scarf", 4, "snowman/UI/scarf", "snowman/UI/scarf", 1.3f, 100,
     100, 1.4f},
    {OrnamentType::Hat, "Hat", "hat", 5, "hat", 3, "snowman/UI/hat", "snowman/UI/hat", 1, 200, 0, 0},
    {OrnamentType::Gift, "Gift", "gift", 4, "other", 2, "snowman/UI/other", "snowman/UI/other", 1.3f, 0, 50, 1.2f},
}};

// Hats 1 to 5 are drawn at their own scales, in the bar's drag picture and on the snowman.
inline constexpr std::array<float, 5> kHatScales{1.6f, 1, 1.5f, 1.1f, 1.3f};

// The row of a bar name or a kind; null for a name that is none.
[[nodiscard]] const OrnamentKind* ornamentKind(std::string_view bar);
[[nodiscard]] const OrnamentKind& ornamentKind(OrnamentType kind);

// A picture on the snowman (or the outline of one) with the kind number it belongs to.
class OrnamentPicture : public dv::Sprite {
public:
    OrnamentPicture() { setClassName("OrnamentPicture"); }
    explicit OrnamentPicture(const std::string& file) : Sprite(file) { setClassName("OrnamentPicture"); }
    int _id = 0;
};

// What the items ask of the stage that owns their bar (the main layer).
class OrnamentOwner {
public:
    // Shows the blinking outline of the picked item.
    virtual void ornamentDottedline(int typeId, const std::string& type, int index) = 0;
    // The outline, or null before the first pick and after the stage.
    [[nodiscard]] virtual OrnamentPicture* ornamentOutline() = 0;
    // The drop targets of the outlined kinds.
    [[nodiscard]] virtual const std::vector<std::weak_ptr<eng::Node>>& detectLines() = 0;
    // The gift zones: the snow ground, and its front part.
    [[nodiscard]] virtual eng::Node* giftGround() = 0;
    [[nodiscard]] virtual eng::Node* giftFront() = 0;
    // The snowman's head and body.
    [[nodiscard]] virtual eng::Node* snowmanHead() = 0;
    [[nodiscard]] virtual eng::Node* snowmanBody() = 0;
    // Takes a random spare gift place out of the list; nothing when none is left.
    virtual std::optional<eng::Vec2> takeRandomPos() = 0;
    // Whether the bar is the one on screen and not leaving: drops on it count.
    [[nodiscard]] virtual bool isBarOpen(const common::Scrollview* bar) = 0;

    virtual void changeFace(int id, eng::Node* outline) = 0;
    virtual void changeHand(int id, eng::Node* outline) = 0;
    virtual void changeNecktie(int id, eng::Node* outline) = 0;
    virtual void changeHat(int id, eng::Node* outline) = 0;
    // point: in the main layer's frame.
    virtual void changeGift(int id, eng::Vec2 point) = 0;
    virtual void okEnter() = 0;

protected:
    ~OrnamentOwner() = default;
};

class OrnamentItem : public common::Item {
public:
    OrnamentItem(const common::ItemParams& params, const OrnamentKind& kind, OrnamentOwner* owner);
    // Item `id` (from 1) of the kind, with `layer` as the main layer that holds drag pictures.
    static std::shared_ptr<OrnamentItem> create(const OrnamentKind& kind, int id, dv::Layer* layer,
                                                OrnamentOwner* owner);

    void onRender() override;

    void beganEven(float x, float y) override;
    void movedEven(float /*x*/, float /*y*/) override {}
    std::shared_ptr<eng::Node> createMoveNode(float x, float y) override;
    void endedEven(float x, float y) override;
    void endedEvenAll(float x, float y) override;

    // The drop test at a point (world): the outline in reach, or for gifts the ground zone.
    [[nodiscard]] eng::Node* detection(eng::Vec2 point) const;
    // Forgets the drag picture once it has landed.
    void removeMoveNode();
    // The drag picture's scale f.
    [[nodiscard]] float dragScale() const;

    dv::Layer* _layer;
    std::string _image;
    int _id;
    int _typeId;
    std::string _type;
    const OrnamentKind& _kind;
    // Hats keep their scales (kHatScales) here.
    std::array<float, 5> _scales = kHatScales;

private:
    // The drop point corrected from the grip to the drag picture's centre.
    [[nodiscard]] eng::Vec2 centred(eng::Vec2 point, float f) const;
    // A drop lands only on an open bar that no other drop holds.
    [[nodiscard]] bool dropsCount() const;
    void dropOrnament(eng::Node* outline);
    void dropGift(eng::Vec2 test);
    // After the flight: placed by `place`, the tick button if the bar is still open, the item
    // back in its bar.
    void fly(const std::shared_ptr<eng::Node>& move, eng::Vec2 target, float peak, float rest, float height,
             std::function<void(OrnamentOwner&)> place);

    OrnamentOwner* owner_;  // the main layer outlives its bars
    bool flying_ = false;
};

}  // namespace snowman
