/*
 * Builds the two-screen winter world, keeps it moving and gives the stage nodes the operations
 * they call. The scenery hangs under `_viewNode` and so does the stage frame `_leftNode`, so a pan
 * is one move of `_viewNode` by W that carries both along. onRender makes the two frames first,
 * then the world, the drift, the snowman, the piles and the winter heroine; the tools and the
 * other heroines come when a stage asks for them. Nodes that leave during play, such as the broom
 * and the piles, are held weakly and looked up again at each use.
 */
#include "app/snowman/layer/MainLayer.h"

#include <array>
#include <cmath>
#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/snowman/node/Broom.h"
#include "app/snowman/node/FrontPanda.h"
#include "app/snowman/node/Glovewindows.h"
#include "app/snowman/node/Scatteredsnow.h"
#include "app/snowman/node/Shovel.h"
#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/Snowboy.h"
#include "app/snowman/node/Snowdrift.h"
#include "app/snowman/node/TextureSprite.h"
#include "app/snowman/node/WinterPanda.h"
#include "app/snowman/scene/SnowmanScene.h"
#include "engine/Director.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace snowman {

namespace {

using eng::Vec2;

float W() { return dv::V::w(); }
float H() { return dv::V::h(); }
using common::X;
using common::Y;

// Trees along the horizon: x from the centre of the tree's screen, y of its foot.
struct TreeRow {
    float x, y;
    // 1 to 8, the number in the tree's file name; 1 to 4 also have a shadow and index
    // `kTreeShadowOffset` with picture - 1.
    int picture;
    float scale;
};
// No tree stands between x -92 and 170, the stretch behind the snowman's place near the middle of
// the screen.
constexpr std::array<TreeRow, 16> kTreesScreen1{{
    {-495, 210, 1, 1.2f}, {-430, 222, 5, 0.8f}, {-372, 200, 2, 1.0f}, {-318, 218, 6, 0.9f},
    {-262, 205, 3, 1.3f}, {-205, 225, 7, 0.7f}, {-150, 208, 4, 1.1f}, {-92, 220, 8, 0.8f},
    {170, 215, 5, 0.9f},  {225, 202, 1, 1.0f},  {282, 222, 6, 0.75f}, {335, 200, 2, 1.25f},
    {392, 218, 7, 0.85f}, {440, 206, 3, 1.1f},  {478, 224, 8, 0.7f},  {505, 200, 4, 1.0f},
}};
// The wide gap from 200 to 410 leaves room for the house, which initView puts at W + 320.
constexpr std::array<TreeRow, 16> kTreesScreen2{{
    {-480, 208, 3, 1.1f}, {-425, 220, 8, 0.8f}, {-365, 202, 4, 1.2f}, {-300, 222, 5, 0.7f},
    {-245, 200, 1, 1.0f}, {-185, 216, 6, 0.9f}, {-120, 205, 2, 1.3f}, {-60, 224, 7, 0.75f},
    {10, 210, 3, 0.95f},  {75, 200, 8, 1.15f},  {140, 220, 4, 0.8f},  {200, 206, 5, 1.05f},
    {410, 215, 1, 0.9f},  {455, 200, 6, 1.2f},  {490, 222, 2, 0.7f},  {515, 208, 7, 1.0f},
}};
// Shadow offsets of tree pictures 1 to 4.
constexpr std::array<Vec2, 4> kTreeShadowOffset{{{2, -2}, {0, -3}, {0, -3}, {2, -1}}};

// Screen-2 bumps: x relative to W, y as placed.
constexpr std::array<Vec2, 21> kUnderSnow{{
    {-242, -212},   {-330, -125.6f}, {-294, -189.7f}, {-171.4f, -193}, {-156.4f, -162.2f}, {-112.2f, -210.3f},
    {-443, -153},   {-40, -194.8f},  {-78.9f, -152.6f}, {52.3f, -166.4f}, {114.6f, -205},   {392, -146.8f},
    {253.5f, -145.1f}, {312, -187.7f}, {127.5f, -140.6f}, {184.4f, -180.6f}, {-2.5f, -144.3f}, {-412, -197},
    {-475, -139},   {-243, -150},    {405, -208},
}};

constexpr float kCloudY = 250;
// Seconds a cloud from the timer takes for the whole way; with a new one each 11 s, seven or eight
// of them are under way at once (80 / 11 = 7.3).
constexpr float kCloudCrossing = 80;
constexpr float kCloudInterval = 11;

// The draw is a whole number, so the division must be done in float: 13 gives 1.3, where an
// integer division would give 1.
float cloudScale() { return static_cast<float>(dv::N::random(10, 15)) / 10.0f; }

constexpr const char* kPattedDrift = "snowman/frameaction7/frame_4.png";

// The developer start stages: the drift picture to show (the piles then hide) and the
// stage to start with.
struct QuickStart {
    // Matched against `quickType` in gameStarType; a type without a row changes nothing.
    int type;
    // Null leaves the drift and the piles as onRender made them.
    const char* driftPicture;
    // Null starts nothing more. A plain function pointer keeps the table constexpr, so the lambdas
    // in it must not capture.
    void (*start)(Main&);
};

// Quick start 5: both balls thrown on, the face bar coming, and a hidden side heroine
// waiting for the closing run.
void quickDecoration(Main& m) {
    // Both throws are started at once; each needs `_leftNode` and shows its part of the snowman
    // when it lands about 0.6 s later.
    m.rolling().putSnowBall(1);
    m.rolling().putSnowBall(2);
    m.decoration().createUI();
    const float w = dv::V::w();
    m._sidePobo = std::make_shared<SidePanda>(SidePandaParams{.main = &m, .deviatePos = m._deviateSidePos});
    m._sidePobo->to(m._leftNode, 1000).p(w / 2 + 200, -154).flipX(true).hide().scale(1.3f);
    m._sidePobo->initClothes("winter");
    m.createFrontPanda();
}

constexpr std::array<QuickStart, 5> kQuickStarts{{
    {1, nullptr, nullptr},
    {2, "snowman/frameaction2/part4/frame_4.png", [](Main& m) { m.createShovel(); }},
    {3, kPattedDrift, [](Main& m) { m.createSidePanda(); }},
    {4, kPattedDrift,
     [](Main& m) {
         // The side heroine has to exist before the pan: without `_sidePobo`, turnNextView moves
         // the view but skips her walk and the winter heroine's snowball that follows it.
         m.createSidePanda(true);
         m.turnNextView();
     }},
    {5, kPattedDrift, quickDecoration},
}};

}  // namespace

// Only plain values are set here; no node is made before onRender. `_originNew` equals W and is
// the x of screen 2's centre in the view node.
Main::Main() : _moveXDistance(W()), _originNew(W()) {
    setClassName("Main");
    const float w = W(), x = X();
    // Both ends are in the stage frame, where screen 2 runs from W / 2 to W * 3 / 2 and its centre
    // is at W.
    _ballEndPos = {{w + w / 2 - 231, -169}, {w, -169}};
    // The rows follow the item kinds, so their order must not change. The face row repeats one
    // place five times, and the gift row is empty because gifts have their preset places in
    // `_randompos`.
    _ornamentPos = {
        std::vector<Vec2>(5, Vec2{-11.6f, 211.8f}),
        {{-5.2f, 165.4f}, {30.0f, 149.5f}, {30.0f, 105.7f}, {-6.9f, 172.6f}, {-6.5f, 89.4f}},
        {{-14.3f, 275.4f}, {-32.3f, 287.3f}, {-29.6f, 303.4f}, {-30.7f, 269.4f}, {25.5f, 285.4f}},
        {{-8.8f, 126.4f}, {-4.7f, 94.3f}, {-5.4f, 92.6f}, {-9.5f, 105.3f}, {1.8f, 132.9f}},
        {},
    };
    // Face, hand and gift have empty rows: test a row for entries before indexing it.
    _ornamentScale = {{}, {}, {0.8f, 0.8f, 0.8f, 0.8f, 1}, {0.9f, 0.8f, 0.8f, 0.8f, 0.7f}, {}};
    _randompos = {{480 + x, 89},        {665 + x, 221},       {235 + x, 250},   {215.8f + x, 111.4f},
                  {339.1f + x, 280.2f}, {645.7f + x, 327.3f}, {89.6f + x, 233.6f}, {723.4f + x, 67.0f},
                  {203.0f + x, 380.7f}, {97.6f + x, 90.4f}};
}

// The step gets the layer as an argument, so callers need not capture `this`. The returned handle
// lets a caller stop the step before it runs, as the rolling guide does.
eng::ActionHandle Main::later(float t, std::function<void(Main&)> step) {
    std::weak_ptr<eng::Node> self = weak();
    return performWithDelay(
        [self, step = std::move(step)] {
            auto n = self.lock();
            if (n && !n->isDestroyed()) step(static_cast<Main&>(*n));
        },
        t);
}

// The order matters: the create calls hang their nodes on the frames from createEmptyNode, and a
// quick start hides piles and changes the drift, so both must exist by then. The falling snow
// hangs on the layer itself and therefore stays in place while the view pans.
void Main::onRender() {
    createEmptyNode();
    initView();
    createSnowdrift();
    createSnowBoy();
    createScatteredSnow();
    createwinterPanda();
    auto* scene = dynamic_cast<Snowman*>(getScene());
    if (scene && scene->_quickType) gameStarType(*scene->_quickType);
    auto snow = dv::P::newParticle("particle/snowoh.plist", 0, H());
    snow->to(this, 1000);
    _bgParticle = snow;
}

// The handle is kept so that onExitTransitionStart can fade the sound out.
void Main::onEnterTransitionFinish() { _snowEffect = dv::soundEffect::play("23729009"); }

void Main::onExitTransitionStart() {
    if (_snowEffect) common::PMethod.musicFadeOut(this, _snowEffect, 0.2f);
    if (_sidePobo) _sidePobo->stopAllActions();
    // From here on createGlovewindows opens no popup, so a late call cannot put one over a layer
    // that is leaving.
    _isonExit = true;
}

void Main::onDestructor() { closeSchduleUpdate(); }

// The view node's origin is the centre of screen 1, so scenery places are offsets from that
// centre. The stage frame shares its x origin but lies 145 lower: a stage y of -24 is a view y of
// -169.
void Main::createEmptyNode() {
    _viewNode = dv::D::img();
    _viewNode->to(this).p(W() / 2, H() / 2 - Y());
    _viewNode->bindTouch();
    _leftNode = dv::D::img();
    _leftNode->to(_viewNode, 100).p(0, -145);
    _leftNode->bindTouch();
}

void Main::initView() {
    const float w = W();
    auto put = [this](const std::string& file, int z, Vec2 place, float scale = 1) {
        auto s = dv::D::img(file);
        s->to(_viewNode, z).p(place).scale(scale);
        return s;
    };
    auto sky = put("snowman/bg2.png", -10, {0, 275}, 1.25f);
    // The second sky picture stands one scaled width to the right of the first, so their edges
    // meet.
    put("snowman/bg2.png", -10, {sky->cw() * 1.25f, 275}, 1.25f);
    loadCloud();
    put("snowman/icemountain2.png", -7, {95.4f, 249.2f});
    put("snowman/icemountain1.png", 0, {w + 39, 214.3f});
    auto river = put("snowman/bg3.png", 0, {0, 127}, 1.25f);
    // Ten points less than the scaled width, so the two river pictures overlap a little.
    put("snowman/bg3.png", 0, {river->cw() * 1.25f - 10, 127}, 1.25f);
    put("snowman/groundbg.png", 0, {w + 65, -140}, 1.25f);
    loadSnowUnderGround();
    _bg1 = std::make_shared<TextureSprite>(this);
    _bg1->to(_viewNode, 0).p(0, 0);
    auto right = std::make_shared<TextureSprite>(this);
    right->to(_viewNode, 0).p(w, 0);
    _bg1_right = right;
    put("snowman/icemountain3.png", 0, {-493, 160});
    put("snowman/house.png", 2, {w + 320, 113.7f});
    loadTree();
    dv::D::img("snowman/IceSurface.png")->to(_leftNode, 1).p(22.2f, 68.8f);
}

// Fills three lists that share one index per bump: the node, its place in the view node and its
// place on the layer once the view has panned to screen 2. Entries must be added and removed in
// all three together.
void Main::loadSnowUnderGround() {
    const float w = W(), h = H(), yOffset = Y();
    for (Vec2 rel : kUnderSnow) {
        Vec2 place{w + rel.x, rel.y};
        auto bump = dv::D::img("snowman/snow" + std::to_string(dv::N::random(1, 4)) + ".png");
        bump->to(_viewNode, 0).p(place);
        _underSnow.push_back({bump, false});
        _underSnowPos.push_back(place);
        // After the pan the view node stands at (-W / 2, H / 2 - Y), and that is what is added
        // here. A bump with x -242 in the table is at W - 242 in the view and at W / 2 - 242 on
        // the panned screen.
        _underSnowWorldPos.push_back({place.x - w / 2, place.y + h / 2 - yOffset});
    }
}

// The cloud removes itself at the end of its way; without that, the timer's clouds would pile up
// for as long as the layer lives.
void Main::addCloud(Vec2 place, float distance, float seconds) {
    auto cloud = dv::D::img("snowman/cloud.png");
    cloud->to(_viewNode, -8).p(place).scale(cloudScale());
    dv::A::line({dv::A::moveBy(seconds, {distance, 0}), dv::A::hide(), dv::A::remove()}).at(cloud);
}

// Puts six clouds across both screens at once, so the sky is not empty at the start, and then arms
// the timer for the following ones.
void Main::loadCloud() {
    const float w = W();
    const float startX = -w / 2 - 50, endX = _originNew + w / 2 + 50;
    const float speed = (endX - startX) / kCloudCrossing;
    const std::array<Vec2, 6> clouds{{{-332, 250}, {86, 310}, {262, 240}, {w - 291, 215}, {w - 107, 260}, {w + 348, 237}}};
    for (Vec2 c : clouds) addCloud(c, endX, (endX - c.x) / speed);
    // A second call adds its six clouds but keeps the running timer, as overwriting the id would
    // leave the first timer with nothing to stop it.
    if (_cloudSchedule) return;
    // A global timer bound to no node: it runs until closeSchduleUpdate, and the tick only
    // reaches this layer while it is alive.
    std::weak_ptr<eng::Node> self = weak();
    _cloudSchedule = eng::Director::get().scheduler().schedule(
        [self](float) {
            if (auto me = self.lock(); me && !me->isDestroyed()) static_cast<Main*>(me.get())->onCloudTick();
        },
        kCloudInterval);
}

void Main::onCloudTick() {
    // The layer can still be there when its view node is gone, and the new cloud needs that node
    // as its parent.
    if (!eng::alive(_viewNode)) return;
    const float w = W();
    const float startX = -w / 2 - 50, endX = _originNew + w / 2 + 50;
    const float speed = (endX - startX) / kCloudCrossing;
    // The height falls between 231 and 330: 250 plus a draw of 1 to 100, less 20.
    float y = kCloudY + static_cast<float>(dv::N::random(1, 100)) - 20;
    addCloud({startX, y}, endX + w / 2, (endX - startX) / speed);
}

// Clearing the id makes a second call harmless and lets loadCloud arm a new timer.
void Main::closeSchduleUpdate() {
    if (!_cloudSchedule) return;
    eng::Director::get().scheduler().unschedule(*_cloudSchedule);
    _cloudSchedule.reset();
}

// Plants one row of trees per screen, the second shifted by `_originNew`. Picture 1 at (-495, 210)
// gets its shadow at (-493, 208), in the scale of the tree and added before it.
void Main::loadTree() {
    auto plant = [this](const TreeRow& row, float screenX) {
        Vec2 place{screenX + row.x, row.y};
        // Also keeps the index inside the four shadow offsets; pictures 5 to 8 have no entry
        // there.
        if (row.picture <= 4) {
            Vec2 off = kTreeShadowOffset[static_cast<size_t>(row.picture - 1)];
            dv::D::img("snowman/treeshadow.png")->to(_viewNode, 0).anchor(0.5f, 0).scale(row.scale).p(place + off);
        }
        auto tree = dv::D::img("snowman/tree" + std::to_string(row.picture) + ".png");
        tree->to(_viewNode, 0).anchor(0.5f, 0).scale(row.scale).p(place);
        treeBreathe(tree.get());
    };
    for (const auto& row : kTreesScreen1) plant(row, 0);
    for (const auto& row : kTreesScreen2) plant(row, _originNew);
}

// Swings the tree between a wide, low shape and its own scale. That scale is read once, here, so
// it must be set before the call: a tree of 1.2 goes to 1.26 by 1.14 and back. The two times are
// drawn per tree, 0.8 to 1.2 s, so the trees do not move in step. Their anchor at the foot keeps
// them on the ground.
void Main::treeBreathe(eng::Node* tree) {
    const float s = tree->getScaleX();
    const float t1 = static_cast<float>(dv::RD::number(8, 12)) / 10.0f;
    const float t2 = static_cast<float>(dv::RD::number(8, 12)) / 10.0f;
    dv::A::cycle({dv::A::scaleTo(t1, 1.05f * s, 0.95f * s), dv::A::scaleTo(t2, s)}).at(tree);
}
void Main::createSnowdrift() {
    _midSnow = std::make_shared<Snowdrift>(this);
    _midSnow->to(_leftNode, 400).p(-11.1f, 22.5f);
}

// Body, head and head shadow are made hidden at their final places. The thrown balls are separate
// pictures, and putSnowBall swaps them for these nodes on landing.
void Main::createSnowBoy() {
    _snowBoy = std::make_shared<Snowboy>(this);
    _snowBoy->to(_leftNode, 600).p(-7.7f, 77.6f).hide();
    _snowHead.node = dv::D::img("snowman/snowboy/smallball.png");
    _snowHead.node->to(_leftNode, 601).p(-12.3f, 207.5f).hide();
    _snowHead._shadow = dv::D::img("snowman/snowboy/snowshadow.png");
    _snowHead._shadow->to(_leftNode, 600).p(-11.6f, 151.3f).scale(0.9f).hide();
}

// Pile d goes to index d - 1 and to z 397 + d, so piles 1 and 2 lie below the drift's 400 and pile
// 4 above it. The stage frame keeps the piles alive; the list only refers to them.
void Main::createScatteredSnow() {
    for (int d = 1; d <= 4; ++d) {
        auto pile = std::make_shared<Scatteredsnow>(this, d);
        pile->to(_leftNode, 397 + d).p(pileRow(d).start);
        pile->setTouchCascadeDetected(true);
        _ScatteredSnows.push_back(pile);
        _scatteredPos.push_back(pileRow(d).start);
    }
}

void Main::gameStarType(int type) {
    for (const QuickStart& row : kQuickStarts) {
        if (row.type != type) continue;
        if (row.driftPicture) {
            // The piles are hidden, not removed, so their entries in the list stay valid.
            for (const auto& weakPile : _ScatteredSnows)
                if (auto pile = weakPile.lock()) pile->hide();
            _midSnow->display(row.driftPicture);
        }
        if (row.start) row.start(*this);
        return;
    }
}

// Pans to screen 2 in 2 s while the side heroine walks along, then hands over to the winter
// heroine for the next snowball. Called after the gloves and again after ball 1, so the bumps
// shrunk by the first rolling are restored first.
void Main::turnNextView() {
    recoveryUnderSnow();
    if (_winterPobo) _winterPobo->hide();
    const float w = W();
    dv::A::moveBy(2, {-w, 0}).at(_viewNode);
    if (!_sidePobo) return;
    _sidePobo->show();
    _sidePobo->play("spb_zou");
    _sidePobo->flipX(false);
    _sidePobo->getBone("spb_y_hdj").show();
    _sidePobo->getBone("spb_z_hdj").hide();
    // The walk lasts as long as the pan. Screen 2 begins at W / 2 in the stage frame, so she stops
    // 69 points inside its left edge, vanishes, and the winter heroine appears further in and
    // starts makeSnow.
    dv::A::line({dv::A::moveTo(2, {w / 2 + 69, -169}), dv::A::hide(), dv::A::fn([this, w] {
                     if (!_winterPobo) return;
                     _winterPobo->p(w / 2 + 220, 72.6f).show();
                     _winterPobo->makeSnow();
                 })})
        .at(_sidePobo);
    std::weak_ptr<SidePanda> side = _sidePobo;
    // Five rounds of 0.4 s cover the 2 s walk. This line runs on the layer and not on the heroine,
    // so it holds her weakly.
    dv::A::line({dv::A::cycle({dv::A::fn([side] {
                                   if (auto s = side.lock()) s->playWalkEffect();
                               }),
                               dv::A::delay(0.4f)},
                              5),
                 dv::A::fn([side] {
                     if (auto s = side.lock()) s->stopWalkEffect();
                 })})
        .at(this);
}

void Main::turnBack() {
    // The right ground is redrawn only after the pan, when screen 2 is out of sight. It may have
    // been removed after the second ball, hence the check.
    dv::A::line({dv::A::moveBy(2, {W(), 0}), dv::A::fn([this] {
                     if (auto ground = _bg1_right.lock(); eng::alive(ground)) ground->drowTexture();
                 })})
        .at(_viewNode);
}

// Looks 10 points ahead in the direction she faces and shrinks the bumps less than 50 from there,
// by x alone. Facing right at x 300, the probe is 310 and bumps between 260 and 360 react. Each
// shrink takes a tenth off the present size, so two passes leave 0.81.
void Main::snowReduce(Vec2 point) {
    const bool facesLeft = _sidePobo && _sidePobo->flipX();
    const float probe = point.x + (facesLeft ? -10.0f : 10.0f);
    for (size_t i = 0; i < _underSnow.size(); ++i) {
        UnderSnow& bump = _underSnow[i];
        // A bump that is still shrinking is passed over; otherwise the stream of erase points
        // would stack shrinks on it within moments.
        if (bump._changeing || !eng::alive(bump.node)) continue;
        if (std::fabs(_underSnowWorldPos[i].x - probe) >= 50) continue;
        bump._changeing = true;
        // The callback keeps the index, not a reference, because removeUnderGround can empty the
        // list before it runs.
        dv::A::line({dv::A::scaleBy(0.2f, 0.9f), dv::A::fn([this, i] {
                         if (i < _underSnow.size()) _underSnow[i]._changeing = false;
                     })})
            .at(bump.node);
    }
}

// Stopping a bump also drops the callback that would clear `_changeing`, so the flag is cleared by
// hand; left set, it would keep snowReduce from touching that bump again.
void Main::recoveryUnderSnow() {
    for (UnderSnow& bump : _underSnow) {
        bump.node->stop().scale(1);
        bump._changeing = false;
    }
}

void Main::removeUnderGround() {
    for (UnderSnow& bump : _underSnow) bump.node->stop().remove();
    _underSnow.clear();
    _underSnowPos.clear();
    _underSnowWorldPos.clear();
}

// The broom waits beyond the right edge, 100 points past half the screen width, and enters after a
// delay taken from the length of the voice line.
void Main::createBroom() {
    dv::soundVoice::play("237195");
    auto broom = std::make_shared<Broom>(this, Vec2{(W() / 2) / _scale + 100, 0});
    broom->to(_leftNode, 401);
    broom->setTouchCascadeDetected(true);
    _broomNode = broom;
    std::weak_ptr<Broom> weakBroom = broom;
    performWithDelay(
        [weakBroom] {
            if (auto b = weakBroom.lock(); eng::alive(b)) b->enter();
        },
        static_cast<float>(dv::soundVoice::getVoiceTime("v237195", 2)));
}

void Main::broomOut() {
    auto broom = _broomNode.lock();
    if (!eng::alive(broom)) return;
    // The delay runs on the broom itself, so the plain pointer cannot outlive it.
    broom->performWithDelay([b = broom.get()] { b->leave(); }, 0.8f);
}

void Main::broomGuide() { common::PMethod.openGuide(_broomNode.lock().get(), 1.0f); }

void Main::cancelBroomGuide() { common::PMethod.stopGuide(_broomNode.lock().get()); }

// The entries are emptied but the list keeps its four places, so an index still means the same
// pile and Broom's search just skips the empty ones.
void Main::removeScattered() {
    for (auto& weakPile : _ScatteredSnows) {
        if (auto pile = weakPile.lock()) pile->stop().remove();
        weakPile.reset();
    }
}

void Main::createShovel() {
    auto shovel = std::make_shared<Shovel>(this);
    shovel->to(_leftNode, 401).p(139, H() / 2 + 400);
    shovel->setTouchCascadeDetected(true);
    _shovel = shovel;
    shovel->enter();
}

void Main::shovelGuide() { common::PMethod.openGuide(_shovel.lock().get(), 1.0f); }

void Main::cancelShovelGuide() { common::PMethod.stopGuide(_shovel.lock().get()); }

void Main::createDottedline() {
    auto frame = dv::D::img("snowman/dottedline.png");
    frame->to(_leftNode, 400).p(_posDottedline).scale(1);
    dv::A::cycle({dv::A::fadeTo(0.5f, 0), dv::A::fadeTo(0.5f, 255)}).at(frame);
    _dottedline = frame;
}

// Stopping ends the blinking too, so showDottedline has to start a new cycle.
void Main::hideDottedline() {
    if (auto frame = _dottedline.lock()) frame->stop().hide();
}

// Each call lowers the target by 70, the first from 113.9 to 43.9. The place changes even when the
// frame is gone, and istouchDottedline then tests against the new one.
void Main::showDottedline() {
    _posDottedline.y -= 70;
    auto frame = _dottedline.lock();
    if (!eng::alive(frame)) return;
    frame->p(_posDottedline).show();
    dv::A::cycle({dv::A::fadeTo(0.5f, 0), dv::A::fadeTo(0.5f, 255)}).at(frame);
}

// The point must be in the stage frame, and the edge counts: with the first place, (52.9, 193.9)
// is 60 and 80 away, exactly 100, and still hits.
bool Main::istouchDottedline(Vec2 point) const { return dv::PT::distance(point, _posDottedline) <= 100; }

void Main::createSidePanda(bool quick) {
    const float w = W();
    _sidePobo = std::make_shared<SidePanda>(SidePandaParams{.main = this, .deviatePos = _deviateSidePos});
    // The subtracted 131 and 179 are the values of `_deviateSidePos`. The result is (W / 2 - 31,
    // -169), the same y as the ball track, so keep them in step.
    _sidePobo->to(_leftNode, 1000).p(w / 2 + 100 - 131, 25 - 179 - 15).flipX(true).scale(1.3f);
    _sidePobo->initClothes("winter");
    _sidePobo->setTouchCascadeDetected(true);
    if (quick) _sidePobo->quickrunEnter();
    else _sidePobo->runEnter();
    createFrontPanda();
}

// Made hidden, with the clothes and the clip already set, so that showing her later is enough.
void Main::createFrontPanda() {
    _frontPobo = std::make_shared<FrontPanda>(this);
    _frontPobo->to(_leftNode, 1000).p(289, 49 - 177).scale(1.3f).hide();
    _frontPobo->initClothes("winter");
    _frontPobo->play("fpb_hx");
    _frontPobo->getBone("fpb_hdj").show();
}

void Main::createwinterPanda() {
    _winterPobo = std::make_shared<WinterPanda>(this);
    _winterPobo->to(_leftNode, 1000).p(293.1f, 42.6f + 40).scale(1.3f).hide();
}

// Hangs on the layer at 9999, just above the mask's 9998, so it does not pan with the view. It
// starts at scale 0 for popIn to open it.
void Main::createGlovewindows() {
    if (_isonExit) return;
    auto popup = std::make_shared<Glovewindows>(this);
    popup->to(this, 9999).p(W() / 2, 230 + Y()).scale(0);
    popup->popIn({});
}

void Main::loadMask() {
    auto mask = dv::U::loadNodeMask({.contentSize = {W(), H()}, .color = {0, 0, 0}, .opacity = 0});
    mask->to(this, 9998).p(W() / 2, H() / 2);
    dv::A::fadeTo(0.5f, 150).at(mask);
    _mask = mask;
}

// `_mask` is cleared only if it still refers to the mask that was fading: a loadMask during the
// 0.3 s may have stored a new one, which must stay reachable.
void Main::removeMask() {
    auto mask = _mask.lock();
    if (!eng::alive(mask)) return;
    std::weak_ptr<dv::ColorNode> fading = mask;
    dv::A::line({dv::A::fadeOut(0.3f), dv::A::fn([this, fading] {
                     if (_mask.lock() == fading.lock()) _mask.reset();
                 }),
                 dv::A::remove()})
        .at(mask);
}

}  // namespace snowman
