#pragma once
// The pumpkin dish's kitchen, built the same in "pumpkinhandle" and "pumpkincook": the wall
// and the table, the window, a hook with its shadow and two swaying oven gloves, and a bottle
// at the left edge. Also the five-piece plate layout that both scenes put on their plates.
//
//   pumpkinhandle::loadKitchen(this);                           // from a main layer's onRender
//   auto blocks = pumpkinhandle::loadBlocks(plate.get(), true);  // five raw pieces, hidden
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/Node.h"

namespace pumpkinhandle {

// Builds the kitchen on the layer (wall at z -2, table at z -1, the rest on them).
void loadKitchen(eng::Node* layer);

// A piece of pumpkin on a plate: its raw picture, a shadow under it, its place and id.
class Block : public dv::Sprite {
public:
    Block(int id, eng::Vec2 originPos);
    // The raw, cooked and shadow pictures of a piece id.
    [[nodiscard]] static std::string rawImage(int id);
    [[nodiscard]] static std::string cookedImage(int id);

    int id;
    eng::Vec2 originPos;
    std::shared_ptr<dv::Sprite> _shadow;
    // Cooking: the piece has turned cooked; its bounce and its jiggle while they run.
    bool _haschange = false;
    std::optional<eng::ActionHandle> _bounce;
    std::optional<eng::ActionHandle> _jiggle;
};

struct BlockRow {
    int id;
    eng::Vec2 place;  // on the plate
    int z;
    eng::Vec2 shadowPlace;  // on the piece
    bool shadowTurned;      // by 5 degrees
};
inline constexpr std::array<BlockRow, 5> kBlocks{{
    {1, {87.4f, 98.2f}, 2, {29.7f, 18.5f}, true},
    {3, {143.3f, 94.4f}, 1, {28.5f, 21.5f}, false},
    {1, {53.0f, 59.5f}, 3, {29.7f, 18.5f}, true},
    {1, {118.7f, 51.1f}, 5, {29.7f, 18.5f}, true},
    {2, {174.0f, 59.7f}, 4, {31.2f, 21.4f}, false},
}};

// The five pieces of the layout on the plate, in table order.
std::vector<std::shared_ptr<Block>> loadBlocks(eng::Node* plate, bool hidden);

}  // namespace pumpkinhandle
