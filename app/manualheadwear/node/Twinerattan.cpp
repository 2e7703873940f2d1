/*
 * Keeps the band's five spots and the leaves hung on them. loadLineInRattan has to run first,
 * since showing, hiding, counting and drop detection all walk _rattanLines. A dropped leaf comes
 * in through changeLeaf, which swaps out the spot's earlier leaf and tells the layer when three or
 * five spots are decorated; shot then photographs the result.
 */
#include "app/manualheadwear/node/Twinerattan.h"

#include <filesystem>
#include <system_error>

#include "app/common/constant/PublicMethod.h"
#include "app/game_init.h"
#include "app/manualheadwear/layer/MainLayer.h"
#include "engine/Log.h"
#include "framework/A.h"

namespace manualheadwear {

std::string rattanPhotoPath() { return CAMERA_PHOTO_PATH + "/autumn/rattan.png"; }

// Each row holds the spot's place, the leaf's place and the leaf's turn. Row i belongs to spot id
// i + 1.
Twinerattan::Twinerattan(Main* layer, const std::string& image)
    : Sprite(image),
      _layer(layer),
      _leafInfo{{{16.4f, 82.3f}, {25.4f, 78.4f}, 80},
                {{103.8f, 72.1f}, {96.4f, 79.7f}, -40},
                {{140.0f, 159.5f}, {142.0f, 149.0f}, 160},
                {{237.7f, 136.2f}, {246.7f, 131.7f}, -140},
                {{316.9f, 81.7f}, {310.3f, 77.0f}, -90}} {
    setClassName("Twinerattan");
}

void Twinerattan::loadLineInRattan() {
    // A second call would double the spots and upset the count, so it does nothing.
    if (!_rattanLines.empty()) return;
    for (size_t i = 0; i < _leafInfo.size(); ++i) {
        auto line = std::make_shared<RattanLine>();
        line->_id = static_cast<int>(i) + 1;
        line->to(this, 1).p(_leafInfo[i].spot).opacity(0);
        _rattanLines.push_back(line);
    }
}

void Twinerattan::guideLine() {
    for (auto& line : _rattanLines) dv::A::cycle({dv::A::fadeTo(0.5f, 255), dv::A::fadeTo(0.5f, 0)}, 2).at(line);
}

void Twinerattan::showLine() {
    for (auto& line : _rattanLines) {
        if (line->_hasthing) continue;
        line->stopAllActions();
        line->opacity(255);
    }
}

void Twinerattan::hideLine() {
    for (auto& line : _rattanLines) {
        line->stopAllActions();
        line->opacity(0);
    }
}

int Twinerattan::decoratedSpots() const {
    int n = 0;
    for (const auto& line : _rattanLines)
        if (line->_hasthing) ++n;
    return n;
}

// The caller has already set the spot's _hasthing. Swapping the leaf on a decorated spot leaves
// the count as it was, so with three spots filled okEnter is called again on each swap.
void Twinerattan::changeLeaf(int leafId, RattanLine* spot) {
    if (!eng::alive(spot)) return;
    for (auto it = _lineids.begin(); it != _lineids.end();) {
        auto leaf = it->lock();
        if (leaf && leaf->_id == spot->_id) {
            leaf->removeFromParent(true);
            it = _lineids.erase(it);
        } else {
            ++it;
        }
    }
    const LeafInfo& info = _leafInfo[static_cast<size_t>(spot->_id) - 1];
    auto leaf = std::make_shared<BandLeaf>("manualskirt/leaf/" + std::to_string(leafId) + ".png");
    leaf->to(this, -1).p(info.leaf).scale(0.5f).rotate(info.turn);
    // The top centre becomes the anchor, the point the leaf hangs from.
    common::PMethod.changeNewAnchorP(leaf, {0.5f, 1});
    leaf->_id = spot->_id;
    leaf->_kind = leafId;
    _lineids.push_back(leaf);
    common::PMethod.feedback(leaf);
    shake();
    const int count = decoratedSpots();
    if (count == 3) _layer->okEnter();
    if (count == 5) _layer->finishLeaf();
}

void Twinerattan::shake() { dv::A::jumpBy(0.3f, {0, 0}, 3, 2).at(this); }

eng::Rect Twinerattan::shotRect() const {
    // The band's box in the model's space, widened for the hanging leaves.
    const eng::Rect box = getBoundingBox();
    // The margins come to 15 left, 20 right, 200 below and 55 above. A box at (100, 300) of 330 by
    // 180 gives lo (85, 100) and hi (450, 535).
    const eng::Vec2 lo{box.origin.x - 15, box.origin.y + 25 - 225};
    const eng::Vec2 hi{lo.x + box.size.width + 35, lo.y + box.size.height + 30 + 225};
    const eng::Node* model = getParent();
    if (!model) return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    const eng::Vec2 a = model->convertToWorldSpace(lo), b = model->convertToWorldSpace(hi);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool Twinerattan::shot() {
    const std::string path = rattanPhotoPath();
    const bool ok = common::PMethod.takeShot(path, {ptr()}, shotRect());
    if (!ok) {
        // A photo of an earlier play must not be worn in place of this band.
        std::error_code ec;
        // The error_code form does not throw, so a missing old photo is no problem and the caller
        // still gets false.
        std::filesystem::remove(path, ec);
    }
    return ok;
}

}  // namespace manualheadwear
