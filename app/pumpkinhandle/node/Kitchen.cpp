/*
 * Builds the kitchen backdrop and the plate layout on nodes that the caller hands in. The pieces
 * are returned in the order of kBlocks, and callers use that order, the id and originPos to
 * animate them or change their pictures.
 */
#include "app/pumpkinhandle/node/Kitchen.h"

#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/common/node/Breath.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Random.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace pumpkinhandle {

using namespace dv;

void loadKitchen(eng::Node* layer) {
    const auto& g = host::settings();
    auto wall = U::loadBg("pumpkinhandle/bg/1.png", g.BG_SCALE);
    wall->to(layer, -2).py(390.5f);
    U::loadBg("pumpkinhandle/bg/2.png", g.BG_SCALE)->to(layer, -1).py(-24.4f);

    // The wall's own pieces sit in its picture, so they scale with it.
    const float w = wall->cw(), h = wall->ch();
    D::img("pumpkinhandle/window.png")->to(wall, 0).p(w / 2 + 190, h * 0.66f);
    D::img("pumpkinhandle/hook.png")->to(wall, 1).p(w / 2 - 170, h * 0.62f).scale(0.8f);
    D::img("pumpkinhandle/hookshadow.png")->to(wall, 0).p(w / 2 - 170, h * 0.62f - 12).scale(0.8f);
    // The gloves hang 50 points to either side of the hook, which is at -170: one at -220, the
    // other at -120.
    for (auto [file, dx] : {std::pair{"pumpkinhandle/glove1.png", -220.0f}, std::pair{"pumpkinhandle/glove2.png", -120.0f}}) {
        auto glove = D::img(file);
        glove->to(wall, 2).p(w / 2 + dx, h * 0.62f - 56).scale(0.8f);
        common::brethNode(glove.get());
    }
    // A child of the layer, not of the wall, so the bottle needs BG_SCALE applied by hand to its x
    // and its size; a scale of 1.2 would put it at x 48.
    D::img("pumpkinhandle/bottle.png")->to(layer, 1).p(40 * g.BG_SCALE, 430).scale(g.BG_SCALE);
}

// The id selects pictures and doesn't identify a piece: three rows of kBlocks share id 1. Tell
// pieces apart by their index or by originPos.
Block::Block(int id_, eng::Vec2 origin) : Sprite(rawImage(id_)), id(id_), originPos(origin) { setClassName("Block"); }

std::string Block::rawImage(int id) { return "pumpkincook/block/1_" + std::to_string(id) + ".png"; }
std::string Block::cookedImage(int id) { return "pumpkincook/block/2_" + std::to_string(id) + ".png"; }

std::vector<std::shared_ptr<Block>> loadBlocks(eng::Node* plate, bool hidden) {
    std::vector<std::shared_ptr<Block>> out;
    if (!eng::alive(plate)) return out;
    for (const BlockRow& row : kBlocks) {
        auto block = std::make_shared<Block>(row.id, row.place);
        block->to(plate, row.z).p(row.place);
        block->_shadow = D::img("pumpkincook/block/3_" + std::to_string(row.id) + ".png");
        // As a child of the piece, the shadow moves with it when it jumps and needs no action of
        // its own.
        block->_shadow->to(block, -2).p(row.shadowPlace).rotate(row.shadowTurned ? 5 : 0);
        if (hidden) block->hide();
        out.push_back(block);
    }
    return out;
}

}  // namespace pumpkinhandle
