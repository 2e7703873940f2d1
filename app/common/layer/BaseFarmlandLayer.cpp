/*
 * Builds a landscape two screens wide under one centred node and keeps it moving with endless
 * action cycles. onRender must make that node first, because the scenery and the falling leaves
 * are added to it. loadView then works out the distance to screen 2, which both the placing of the
 * scenery and the later pan rely on. Random durations and distances keep the clouds and plants out
 * of step with one another.
 */
#include "app/common/layer/BaseFarmlandLayer.h"

#include <array>
#include <string>

#include "app/common/node/Leaf.h"
#include "engine/Director.h"
#include "framework/A.h"
#include "framework/ColorNode.h"
#include "framework/D.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "host/Settings.h"

namespace common {

namespace {

using eng::Vec2;

// Where a piece of scenery stands: relative to the centre of screen 1, or of screen 2.
enum class Screen { One, Two };

// One row of the scenery table. loadView starts from `place`, adds _originNew for screen 2 and
// then takes off X_OFFSET if `shifted`, so a row can have both corrections.
struct Piece {
    const char* file;
    int z;
    Screen screen;
    Vec2 place;
    float scale;
    Vec2 anchor;
    bool shifted;  // moved X_OFFSET to the left with the village, clouds and grounds
    bool sways;
};

constexpr Vec2 kCentre{0.5f, 0.5f};
// Every row that sways uses this anchor, so the plant turns and stretches about its foot and stays
// on the ground.
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kBottomRight{1, 0};

// The farm, drawn in this order within each z. Places in design points.
constexpr std::array<Piece, 27> kScenery{{
    {"farmlandharvest/leftcloud.png", 2, Screen::One, {-330, 215}, 0.8f, kCentre, true, false},
    {"farmlandharvest/leftview3.png", 2, Screen::One, {-370, 110}, 1, kCentre, true, false},
    {"farmlandharvest/leftview4.png", 2, Screen::One, {-250, 95}, 1, kCentre, true, false},
    {"farmlandharvest/lefthouse.png", 2, Screen::One, {-330, 95}, 1, kCentre, true, false},
    {"farmlandharvest/leftview6.png", 2, Screen::One, {-430, 85}, 1, kBottom, true, true},
    {"farmlandharvest/leftview5.png", 2, Screen::One, {-190, 70}, 1, kBottom, true, true},
    {"farmlandharvest/leftview2.png", 2, Screen::One, {150, 70}, 1, kBottom, true, true},
    {"farmlandharvest/leftview1.png", 2, Screen::One, {0, 75}, 1, kCentre, true, false},
    {"farmlandharvest/T1.png", 4, Screen::One, {250, 40}, 0.7f, kBottom, false, true},
    {"farmlandharvest/T2.png", 4, Screen::One, {300, 52}, 0.7f, kBottom, false, true},
    {"farmlandharvest/T3.png", 4, Screen::One, {345, 38}, 0.7f, kBottom, false, true},
    {"farmlandharvest/T4.png", 4, Screen::One, {390, 55}, 0.7f, kBottom, false, true},
    {"farmlandharvest/T5.png", 4, Screen::One, {430, 42}, 0.7f, kBottom, false, true},
    {"farmlandharvest/leftview5.png", 4, Screen::One, {470, 50}, 0.7f, kBottom, false, true},
    {"farmlandharvest/T6.png", 4, Screen::One, {515, 40}, 0.7f, kBottom, false, true},
    {"farmlandharvest/rightview2.png", 1, Screen::Two, {-120, 75}, 1, kCentre, true, false},
    {"farmlandharvest/rightview1.png", 1, Screen::Two, {-150, 62}, 0.8f, kBottomRight, true, false},
    {"farmlandharvest/rightview3.png", 1, Screen::Two, {330, 62}, 0.8f, kBottomRight, false, false},
    {"farmlandharvest/leafs.png", 7, Screen::One, {-360, -190}, 1, kCentre, true, false},
    {"farmlandharvest/land.png", 8, Screen::One, {29, -113}, 0.7f, kCentre, false, false},
    {"farmlandharvest/righthouse.png", 5, Screen::Two, {230, 140}, 0.7f, kCentre, false, false},
    {"farmlandharvest/grass4.png", 4, Screen::Two, {-10, 40}, 1, kBottom, false, true},
    {"farmlandharvest/grass2.png", 4, Screen::Two, {40, 35}, 1, kBottom, false, true},
    {"farmlandharvest/grass1.png", 4, Screen::Two, {80, 38}, 1, kBottom, false, false},
    {"farmlandharvest/rightview4.png", 4, Screen::Two, {410, 60}, 1, kBottom, false, false},
    {"farmlandharvest/grassmat_shadow.png", 8, Screen::Two, {0, -124}, 0.8f, kCentre, false, false},
    {"farmlandharvest/grassmat.png", 8, Screen::Two, {0, -124}, 0.8f, kCentre, false, false},
}};

// The clouds of screen 1 and beyond its right edge, each x less X_OFFSET.
constexpr std::array<Vec2, 4> kClouds{{{-59, 223}, {363, 203}, {613, 220}, {863, 260}}};

// Draws a whole number and divides it, which gives fractions from an integer source: a draw of 17
// with divisor 10 is 1.7.
float rnd(int a, int b, float divisor) { return static_cast<float>(dv::N::random(a, b)) / divisor; }

}  // namespace

Farmland::Farmland() { setClassName("Farmland"); }

// The factor must stay equal to the scale of the land.png row in kScenery, or screen 2 would be
// placed by a width that is not the drawn one.
float Farmland::landWidth() { return dv::D::img("farmlandharvest/land.png")->cw() * 0.7f; }

void Farmland::onRender() {
    createEmptyNode();
    loadView();
    loadSakura();
}

void Farmland::onExitTransitionStart() {
    // Written for the host; nothing in this module or the host reads it.
    host::settings().GLOBAL_TOUCH_LOCK = true;
    stopAllActions();
}

void Farmland::createEmptyNode() {
    _emptyNode = dv::D::img();
    _emptyNode->to(this, 0).p(dv::V::w() / 2, dv::V::h() / 2);
    _emptyNode->bindTouch();
}

void Farmland::loadView() {
    const float w = dv::V::w(), h = dv::V::h(), x = host::settings().X_OFFSET;
    // Needed before the table is walked, since the rows of screen 2 are placed by it. With w 960
    // and a field drawn 800 wide it is 480 + 400 + 50 = 930.
    _originNew = w / 2 + landWidth() / 2 + 50;

    auto sky = std::make_shared<dv::ColorNode>();
    sky->setColor4B({255, 248, 226, 255});
    sky->setContentSize({3 * w, h});
    sky->to(_emptyNode, 0).p(-1.5f * w, 0);

    // The full-screen pictures are drawn at BG_SCALE (1.25 on the 960 x 640 base), so the
    // grounds also cover wider screens.
    const float bg = host::settings().BG_SCALE;
    auto far = dv::D::img("farmlandharvest/skybg.png");
    far->to(_emptyNode, 1).anchor(0.5f, 0).p(3 * w - x, 75).scale(bg);

    for (const Piece& piece : kScenery) {
        auto s = dv::D::img(piece.file);
        Vec2 at = piece.place;
        if (piece.screen == Screen::Two) at.x += _originNew;
        if (piece.shifted) at.x -= x;
        s->to(_emptyNode, piece.z).anchor(piece.anchor).p(at).scale(piece.scale);
        // Comes after the scale is set, because treeBreathe takes the scale it finds as the one to
        // return to.
        if (piece.sways) treeBreathe(s.get());
    }

    // The right cloud ends at screen 2's right edge.
    dv::D::img("farmlandharvest/rightcloud.png")->to(_emptyNode, 1).anchor(kBottomRight).p(_originNew + w / 2, 150).scale(0.8f);

    auto ground = dv::D::img("farmlandharvest/bg1.png");
    ground->to(_emptyNode, 7).anchor(0.5f, 1).p(-x, 62).scale(bg);
    auto ground2 = dv::D::img("farmlandharvest/bg1.png");
    // The second ground starts 2 points under the first, so no gap shows at the seam. With a
    // picture 1000 wide at scale 1.25 the first ends at 625 - x and the second, centred at 1248 -
    // x, begins at 623 - x.
    ground2->to(_emptyNode, 6).anchor(0.5f, 1).p(-x + ground->cw() * bg - 2, 62).scale(bg);
    loadCloud();
}

void Farmland::loadCloud() {
    const float x = host::settings().X_OFFSET;
    for (size_t i = 0; i < kClouds.size(); ++i) {
        // Pictures 2, 1, 2, 1 from left to right.
        auto cloud = dv::D::img("farmlandharvest/cloud" + std::to_string((i + 1) % 2 + 1) + ".png");
        cloud->to(_emptyNode, 3).p(kClouds[i].x - x, kClouds[i].y);
        cloudFloatAction(cloud.get());
    }
}

void Farmland::cloudFloatAction(eng::Node* node) {
    if (!eng::alive(node)) return;
    // Compared by node; an entry whose cloud is gone locks to null and cannot match a live one.
    for (const auto& f : _floating)
        if (f.lock().get() == node) return;
    _floating.push_back(node->weak());
    const float t = rnd(15, 20, 10);
    const float dx = static_cast<float>(dv::N::random(-20, 20)), dy = static_cast<float>(dv::N::random(-20, 20));
    // The moves are absolute and the last one returns here, so rounds do not add up to a drift.
    // From (100, 200) with dx 10 and dy 5 the cloud visits (100, 205), (110, 200), (90, 195) and
    // (100, 200).
    const Vec2 home = node->getPosition();
    dv::A::cycle({dv::A::moveTo(t, {home.x, home.y + dy}), dv::A::moveTo(t, {home.x + dx, home.y}),
                  dv::A::moveTo(t, {home.x - dx, home.y - dy}), dv::A::moveTo(t, home)})
        .at(node);
}

void Farmland::treeBreathe(eng::Node* node) {
    if (!eng::alive(node)) return;
    const float sx = node->getScaleX(), sy = node->getScaleY();
    // The middle turn covers twice the angle of the others, so its smaller divisor doubles the
    // time and keeps the speed similar: a draw of 20 gives 2 s for 2 degrees and 4 s for 4.
    const float d1 = rnd(15, 25, 10), d2 = rnd(15, 25, 5), d3 = rnd(15, 25, 10);
    const float e1 = rnd(8, 12, 10), e2 = rnd(8, 12, 10);
    // The turns add up to zero, so each round ends at the angle it began with.
    dv::A::cycle({dv::A::rotateBy(d1, -2), dv::A::rotateBy(d2, 4), dv::A::rotateBy(d3, -2)}).at(node);
    // Scales are multiples of the resting ones: a tree at 0.7 goes to 0.707 by 0.693 and back.
    // This cycle has its own length, so it slides against the rotation.
    dv::A::cycle({dv::A::scaleTo(e1, 1.01f * sx, 0.99f * sy), dv::A::scaleTo(e2, sx, sy)}).at(node);
}

void Farmland::loadSakura() {
    auto one = [this] {
        if (!eng::alive(_emptyNode)) return;
        const float w = dv::V::w(), h = dv::V::h();
        auto leaf = std::make_shared<Leaf>(LeafParams{.main = this,
                                                      .posX = w,
                                                      .endPos = {1000, 350},
                                                      .leaf1 = "farmlandharvest/leaf1.png",
                                                      .leaf2 = "farmlandharvest/leaf2.png"});
        // The parent sits at the screen's centre, so this is the bottom-left corner of screen 1.
        leaf->to(_emptyNode, 99).p(-w / 2, -h / 2).anchor(0.5f, 0.5f);
    };
    // One leaf comes at once and the others 3 s apart. The cycle runs on the layer, so leaving the
    // scene also stops leaves still to come.
    dv::A::cycle({dv::A::fn(one), dv::A::delay(3)}, 5).at(this);
}

// The move is relative, so a second call would carry the layer past screen 2, and a call before
// loadView would move it by nothing.
void Farmland::turnNext() { dv::A::moveBy(1, {-_originNew, 0}).at(this); }

}  // namespace common
