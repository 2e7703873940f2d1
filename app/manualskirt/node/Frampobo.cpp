/*
 * Dresses the skirt in the popup and keeps the record of what is on it. onRender creates the skirt
 * first, because the outlines, drop boxes and pieces are its children and share its coordinates.
 * Outlines carry ids counted from 1, which pick the row's data and its list of leaves; flowers sit
 * in one flat list. Bar items call changeLeaf and changeFlower after a drop, and these report to
 * the layer once the rows or spots are filled.
 */
#include "app/manualskirt/node/Frampobo.h"

#include <filesystem>
#include <system_error>

#include "app/common/constant/PublicMethod.h"
#include "app/game_init.h"
#include "app/manualskirt/layer/MainLayer.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Random.h"
#include "framework/Sound.h"
#include "framework/U.h"

namespace manualskirt {

// Leaf offsets are relative to the row's own point. The first leaf of row 1 thus sits at (300 -
// 135, 270.6 + 15) = (165, 285.6) on the skirt.
const std::vector<Row>& skirtRows() {
    static const std::vector<Row> rows{
        {{300, 270.6f}, 400, {{{-135, 15}, 30}, {{-45, 5}, 10}, {{45, 5}, -10}, {{135, 15}, -30}}},
        {{300, 171.9f}, 460, {{{-185, 15}, 20}, {{-90, 5}, 10}, {{0, 0}, 0}, {{90, 5}, -10}, {{185, 15}, -20}}},
        {{300, 73.3f},
         520,
         {{{-240, 20}, 20}, {{-150, 15}, 15}, {{-60, 5}, 10}, {{40, 5}, -10}, {{130, 15}, -15}, {{220, 20}, -20}}},
    };
    return rows;
}

const std::vector<eng::Vec2>& flowerSpots() {
    static const std::vector<eng::Vec2> spots{{195.4f, 296.7f}, {303.1f, 289.2f}, {416.6f, 297.2f}, {436.3f, 133.8f}, {172.0f, 137.6f}};
    return spots;
}

std::string skirtPhotoPath() { return CAMERA_PHOTO_PATH + "/autumn/skirt.png"; }

Frampobo::Frampobo(Main* layer, const std::string& image) : Sprite(image), _layer(layer), _image(image) {
    setClassName("Cloud");
}

void Frampobo::onRender() {
    bindTouch();
    _skirt = dv::D::img("manualskirt/ui/skirt.png");
    _skirt->setClassName("Skirt");
    _skirt->to(this, 1).p(464.3f, 305.3f);
    loadLines();
    fakeBreath();
    loadFlowerLines();
}

void Frampobo::loadLines() {
    int id = 0;
    for (const Row& row : skirtRows()) {
        auto line = std::make_shared<SkirtLine>("manualskirt/flower/line1.png");
        line->setClassName("RowLine");
        line->_id = ++id;
        line->to(_skirt, 3).p(row.at).opacity(0);
        // The box stays invisible and is there for hit testing. It is placed in skirt coordinates
        // like its outline, so Leaf::detection can compare it with a point converted to the skirt.
        auto box = dv::U::loadNodeMask({.contentSize = {row.boxWidth, 98}, .color = {255, 255, 255}, .opacity = 0});
        box->to(_skirt, 0).p(row.at);
        line->_mask = box;
        _leafLines.push_back(line);
        _masks.push_back(box);
    }
}

void Frampobo::loadFlowerLines() {
    int id = 0;
    for (const eng::Vec2& at : flowerSpots()) {
        auto line = std::make_shared<SkirtLine>("manualskirt/flower/line.png");
        line->setClassName("FlowerLine");
        line->_id = ++id;
        line->to(_skirt, 2).p(at).opacity(0);
        _flowerLines.push_back(line);
    }
}

void Frampobo::fakeBreath() {
    // The two relative moves cancel out, so the figure does not drift however long the cycle runs.
    dv::A::cycle({dv::A::union_({dv::A::moveBy(1, {0, 2}), dv::A::scaleTo(1, 1.01f)}),
                  dv::A::union_({dv::A::moveBy(1, {0, -2}), dv::A::scaleTo(1, 1)})})
        .at(this);
}

std::vector<std::shared_ptr<dv::ColorNode>> Frampobo::getLineMask() const { return _masks; }

namespace {
void blink(const std::vector<std::shared_ptr<SkirtLine>>& lines) {
    for (auto& line : lines)
        dv::A::cycle({dv::A::fn([] { dv::soundEffect::play("23720009"); }), dv::A::fadeTo(0.5f, 255), dv::A::fadeTo(0.5f, 0)}, 2)
            .at(line);
}
void showEmpty(const std::vector<std::shared_ptr<SkirtLine>>& lines) {
    for (auto& line : lines) {
        if (line->_hasthing) continue;
        // A guide blink may still be running on this outline, and its next fade would hide it
        // again.
        line->stopAllActions();
        line->opacity(255);
    }
}
void hideAll(const std::vector<std::shared_ptr<SkirtLine>>& lines) {
    for (auto& line : lines) line->opacity(0);
}
}  // namespace

void Frampobo::guideLine() { blink(_leafLines); }
void Frampobo::guideFlowerLine() { blink(_flowerLines); }
void Frampobo::showLine() { showEmpty(_leafLines); }
void Frampobo::hideLine() { hideAll(_leafLines); }
void Frampobo::showFlowerLine() { showEmpty(_flowerLines); }
void Frampobo::hideFlowerLine() { hideAll(_flowerLines); }

void Frampobo::changeLeaf(int kind, SkirtLine* row) {
    // A zero-distance jump with a negative height: the figure dips by 5 and returns to where it
    // was.
    dv::A::jumpBy(0.2f, {0, 0}, -5, 1).at(this);
    loadLeaf(kind, row);
}

// Replaces the whole content of one row, so a row never mixes leaves from two drops. The row's id
// must be 1 to 3, since it indexes both the lists and skirtRows(). The lists hold weak references;
// the skirt, as parent, keeps the leaves alive.
void Frampobo::loadLeaf(int kind, SkirtLine* row) {
    if (!eng::alive(row)) return;
    if (_lineids1.empty()) _lineids1.resize(3);
    auto& list = _lineids1[static_cast<size_t>(row->_id) - 1];
    for (auto& w : list)
        if (auto leaf = w.lock()) {
            leaf->stopAllActions();
            leaf->removeFromParent(true);
        }
    list.clear();
    row->_hasthing = true;
    const Row& r = skirtRows()[static_cast<size_t>(row->_id) - 1];
    for (const RowLeaf& l : r.leaves) {
        auto leaf = std::make_shared<SkirtPiece>("manualskirt/leaf/" + std::to_string(kind) + ".png");
        leaf->setClassName("SkirtLeaf");
        leaf->_id = row->_id;
        leaf->_kind = kind;
        leaf->to(_skirt, 1).p(row->p() + l.offset).rotate(l.rotation).scale(0);
        // The random wait staggers the leaves: growth starts after 0.05 to 0.25 s and takes 0.2 s.
        // The feedback holds the leaf weakly, so the leaf's own action does not keep it alive.
        dv::A::line({dv::A::delay(0.05f * static_cast<float>(dv::N::random(1, 5))), dv::A::scaleTo(0.2f, 1),
                     dv::A::fn([w = std::weak_ptr<SkirtPiece>(leaf)] {
                         if (auto n = w.lock()) common::PMethod.feedback(n);
                     })})
            .at(leaf);
        list.push_back(leaf);
    }
    int filled = 0;
    for (auto& rowList : _lineids1)
        if (!rowList.empty()) ++filled;
    // The stage test keeps a later change of leaves from opening the flower bar again.
    // loadQuickleaf passes here as well, and its third row can trigger the step.
    if (filled == 3 && _layer->_stage == 1) _layer->nextScrollview("flower");
}

void Frampobo::loadQuickleaf() {
    for (auto& row : _leafLines) loadLeaf(dv::N::random(1, 6), row.get());
}

void Frampobo::changeFlower(int kind, SkirtLine* spot) {
    if (!eng::alive(spot)) return;
    // Drops dead entries together with the flower already on this spot. The list then has at most
    // one flower per spot, which lets its size serve as the count of filled spots.
    for (auto it = _lineids.begin(); it != _lineids.end();) {
        auto f = it->lock();
        if (!f || f->_id == spot->_id) {
            if (f) f->removeFromParent(true);
            it = _lineids.erase(it);
        } else {
            ++it;
        }
    }
    spot->_hasthing = true;
    auto flower = std::make_shared<SkirtPiece>("manualskirt/flower/flower" + std::to_string(kind) + ".png");
    flower->setClassName("SkirtFlower");
    flower->to(_skirt, 2).p(spot->p());
    common::PMethod.changeNewAnchorP(flower, {0.5f, 1});
    flower->_id = spot->_id;
    flower->_kind = kind;
    _lineids.push_back(flower);
    common::PMethod.feedback(flower);
    for (SkirtPiece* leaf : getNearLeaf(spot)) common::PMethod.feedback(leaf);
    // With five flowers on, replacing one takes the list from 5 to 4 and back to 5, so
    // finishFlower is called again and must cope with that.
    if (_lineids.size() == 5) _layer->finishFlower();
}

// Leaves and flower spots are both children of the skirt, so their positions compare directly. The
// raw pointers are for immediate use: a later loadLeaf on the row removes those leaves.
std::vector<SkirtPiece*> Frampobo::getNearLeaf(const SkirtLine* spot) const {
    std::vector<SkirtPiece*> out;
    for (const auto& row : _lineids1)
        for (const auto& w : row)
            if (auto leaf = w.lock(); leaf && leaf->p().distance(spot->p()) < 130) out.push_back(leaf.get());
    return out;
}

void Frampobo::loadFinishParticle() {
    dv::soundEffect::play("23720017");
    // The particle is a child of the layer, so the figure's world point is converted to layer
    // coordinates.
    const eng::Vec2 at = _layer->convertToNodeSpace(worldpoint());
    dv::P::newParticle("particle/manual/qunwancheng.plist", at.x, at.y)->to(_layer, 999);
}

eng::Rect Frampobo::shotRect() const {
    // The skirt's box on the screen. The photo is drawn in screen points, so the box needs
    // no shift for the screen's offsets.
    return _skirt->getWorldBoundingBox();
}

bool Frampobo::shot() {
    const std::string path = skirtPhotoPath();
    const bool ok = common::PMethod.takeShot(path, {_skirt}, shotRect());
    if (!ok) {
        // A photo of an earlier play must not be worn in place of this skirt.
        std::error_code ec;
        // The error code overload does not throw on a file system error, and a file that is not
        // there counts as no error. With the photo gone, Pobo::changeSkirt falls back to the stock
        // picture.
        std::filesystem::remove(path, ec);
    }
    return ok;
}

}  // namespace manualskirt
