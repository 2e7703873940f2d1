// Masks: spotlights, hole transitions and the iris mask.
#include "app/common/constant/PublicMethod.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/common/constant/PublicMethodParts.h"
#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/render/ShaderProgram.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/IO.h"
#include "framework/R.h"
#include "framework/Random.h"
#include "framework/SO.h"
#include "framework/Screen.h"
#include "host/Settings.h"

namespace common {

using eng::Vec2;
using namespace pmethod;

namespace {

// The iris centre for a point of the world: texture coordinates of the mask, v from the top.
Vec2 irisCentre(const eng::Node& mask, Vec2 world) {
    // For a mask of 200 x 100 and a local point (50, 25) the result is (0.25, 0.75): the engine
    // counts y from the bottom, the texture from the top.
    Vec2 f = mask.convertToNodeSpace(world);
    eng::Size s = mask.getContentSize();
    // A mask without a size would mean a division by zero, so the centre of the texture stands in.
    if (s.width <= 0 || s.height <= 0) return {0.5f, 0.5f};
    return {f.x / s.width, 1 - f.y / s.height};
}

}  // namespace

namespace {

// The dark veil of a spotlight: black, one design screen (2 points wider), lower-left at 0.
std::shared_ptr<dv::ColorNode> veil(float opacity) {
    // Returned without a parent: the callers hang it inside a clip, which then owns it.
    auto rect = std::make_shared<dv::ColorNode>();
    rect->setContentSize({W() + 2, H()});
    rect->setColor({0, 0, 0});
    rect->anchor(0, 0).p(0, 0).opacity(opacity);
    return rect;
}

// A clipping node that shows its content where the stencil is transparent.
std::shared_ptr<eng::ClippingNode> invertedClip(eng::Node::Ptr stencil) {
    // Inverted, the stencil becomes a cut-out rather than a window, so a veil or cover inside the
    // clip is missing just where the stencil draws.
    auto clip = eng::ClippingNode::create(std::move(stencil));
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    return clip;
}

}  // namespace

// Darkens the layer except for a hole at the node's world point shifted by (x, y). That world
// point is used unchanged as a position in the layer, so the two match when the layer sits
// unscaled at the world origin. The layer's state remembers one focus; call removefocus before
// focusing the same layer again.
void PublicMethod::focusOn(NodeArg node, NodeArg layer, float x, float y) {
    if (!eng::alive(node.get()) || !eng::alive(layer.get())) return;
    const Vec2 hole = worldPointOf(node.get()) + Vec2{x, y};
    auto rect = veil(150);
    auto stencil = dv::Sprite::create("common/focus.png");
    stencil->p(hole).scale(0.9f);
    auto copy = dv::Sprite::create("common/focus.png");
    // The stencil itself is not seen, so a half-transparent copy of the picture is drawn over the
    // hole, at the same place and scale. It hangs on the layer and not on the clip, which is why
    // removefocus has to remove both.
    copy->to(layer.get(), 500).p(hole).scale(0.9f).opacity(150);
    auto clip = invertedClip(stencil);
    layer->addChild(clip, 500);
    clip->addChild(rect);
    GuideState& st = of(layer);
    st.focushole = copy->weak();
    st.focusmask = rect->weak();
    // focusOnMany writes the same _clip field, so a layer should carry one kind of focus at a
    // time.
    st._clip = clip->weak();
}

namespace {
// Whether a weak field was ever set (also when its node has gone since).
bool isSet(const eng::Node::Weak& w) { return w.owner_before(eng::Node::Weak{}) || eng::Node::Weak{}.owner_before(w); }
void removeIfAlive(const eng::Node::Weak& w) {
    // A node that has gone already fails the lock or the alive test and is skipped.
    if (auto n = w.lock(); eng::alive(n)) n->removeFromParent(true);
}
}  // namespace

void PublicMethod::removefocus(NodeArg layer) {
    if (!layer.get()) return;
    GuideState& st = of(layer);
    // The test is on focushole and not on _clip, because _clip may belong to focusOnMany. Without
    // a single focus the call leaves that clip alone.
    if (!isSet(st.focushole)) return;
    removeIfAlive(st.focushole);
    removeIfAlive(st._clip);
    // Emptying the fields makes a second call end at the isSet test above.
    st.focushole.reset();
    st._clip.reset();
}

// Cuts one hole per live node into a single veil. Rows of scaletable and offsetTable go by the
// node's index, and a skipped node still uses up its index, so the later rows stay with their
// nodes.
void PublicMethod::focusOnMany(const std::vector<NodeArg>& nodetable, NodeArg layer,
                               std::optional<std::vector<float>> scaletable,
                               std::optional<std::vector<Vec2>> offsetTable) {
    if (!eng::alive(layer.get())) return;
    // The default tables have two rows; with three nodes the third gets scale 1 and no offset from
    // the fallbacks in the loop.
    const std::vector<float> scales = scaletable.value_or(std::vector<float>{1, 1});
    const std::vector<Vec2> offsets = offsetTable.value_or(std::vector<Vec2>{{0, 0}, {0, 0}});
    // One parent holds the hole sprites, since a clip takes a single stencil node.
    auto stencils = dv::Node::create();
    std::vector<eng::Node::Weak> copies;
    for (size_t i = 0; i < nodetable.size(); ++i) {
        eng::Node* n = nodetable[i].get();
        if (!eng::alive(n)) continue;
        // More nodes than table rows: the rows' defaults for the rest.
        const float k = i < scales.size() ? scales[i] : 1.0f;
        const Vec2 at = worldPointOf(n) + (i < offsets.size() ? offsets[i] : Vec2{});
        dv::Sprite::create("common/focus.png")->to(stencils.get()).p(at).scale(k);
        auto copy = dv::Sprite::create("common/focus.png");
        copy->to(layer.get(), 1100).p(at).scale(k).opacity(180);
        copies.push_back(copy->weak());
    }
    // The clip is added even when no node was alive. hole1table is then set but empty, so
    // removefocusMany still finds the clip and removes it.
    auto clip = invertedClip(stencils);
    layer->addChild(clip, 1100);
    clip->addChild(veil(180));
    GuideState& st = of(layer);
    st.hole1table = std::move(copies);
    st._clip = clip->weak();
}

void PublicMethod::removefocusMany(NodeArg layer) {
    if (!layer.get()) return;
    GuideState& st = of(layer);
    // hole1table being set is the sign of a focus on many nodes; an empty list counts as set.
    if (!st.hole1table) return;
    for (auto& w : *st.hole1table) removeIfAlive(w);
    removeIfAlive(st._clip);
    st.hole1table.reset();
    st._clip.reset();
}

namespace {
// The full-screen cover of the hole transitions, inside an inverted clip on the hole.
std::shared_ptr<eng::ClippingNode> holeCover(eng::Node* parent, const std::shared_ptr<dv::Sprite>& hole) {
    // The picture is a child of the clip and the hole is its stencil, so scaling the hole opens or
    // closes the view while the picture stands still.
    auto cover = dv::Sprite::create("loading/bg.png");
    cover->scale(host::settings().BG_SCALE).anchor(0, 0).p(0, 0).opacity(255);
    auto clip = invertedClip(hole);
    clip->addChild(cover);
    parent->addChild(clip, 9999);
    return clip;
}
}  // namespace

// Shrinks a hole onto the node until the cover hides the screen, then calls fn. The steps add up
// to 0.3 + 0.5 + 0.3 + 0.2 + 0.2 + 0.05 = 1.55 s. The clip is not removed at the end, so the cover
// still hides the parent when fn runs.
void PublicMethod::holeViewClose(NodeArg parent, NodeArg node, const std::string& image,
                                 std::optional<float> tagetscale, bool isRotation, std::function<void()> fn) {
    if (!eng::alive(parent.get()) || !eng::alive(node.get())) return;
    auto hole = dv::Sprite::create(image);
    hole->p(worldPointOf(node.get())).scale(10);
    if (isRotation) hole->rotate(-30);
    auto clip = holeCover(parent.get(), hole);
    // Hidden during the first delay, so no part of the cover outside the large hole shows before
    // the sound starts.
    clip->setVisible(false);
    eng::Node* c = clip.get();
    // Held weakly because the node is touched again only after 1.1 s and may have gone by then. If
    // it lives, it swells and shrinks to nothing in step with the hole.
    eng::Node::Weak target = node->weak();
    dv::A::line({dv::A::delay(0.3f), dv::A::fn([c] {
                     c->setVisible(true);
                     dv::soundEffect::play("23720010");
                 }),
                 dv::A::easing(dv::A::Curve::SineOut, dv::A::scaleTo(0.5f, tagetscale.value_or(1.0f))),
                 dv::A::delay(0.3f), dv::A::fn([target] {
                     if (auto n = target.lock())
                         dv::A::line({dv::A::scaleBy(0.2f, 1.3f), dv::A::scaleTo(0.2f, 0)}).at(n);
                 }),
                 dv::A::scaleBy(0.2f, 1.3f), dv::A::scaleTo(0.2f, 0), dv::A::delay(0.05f), dv::A::fn([fn] {
                     if (fn) fn();
                 })})
        .at(hole);
}

// The reverse of holeViewClose: a hole grows to scale 4 in 0.7 s after delaytime, and then the
// cover is removed.
void PublicMethod::holeViewOpen(NodeArg parent, const std::string& image, std::optional<float> orginscale,
                                std::optional<Vec2> pos, float delaytime) {
    if (!eng::alive(parent.get())) return;
    auto hole = dv::Sprite::create(image);
    // By default the hole starts in the middle of the screen at scale 0, so the cover is closed
    // until the delay has passed.
    hole->p(pos.value_or(Vec2{W() / 2, H() / 2})).scale(orginscale.value_or(0.0f));
    auto clip = holeCover(parent.get(), hole);
    eng::Node::Weak c = clip->weak();
    dv::A::line({dv::A::delay(delaytime),
                 dv::A::union_({dv::A::fn([] { dv::soundEffect::play("23720011"); }),
                                dv::A::easing(dv::A::Curve::SineIn, dv::A::scaleTo(0.7f, 4))}),
                 dv::A::fn([c] {
                     // The hole is the clip's stencil: both go with the clip.
                     if (auto n = c.lock()) n->removeFromParent(true);
                 })})
        .at(hole);
}

// Builds the iris mask and a hidden follower beside it, and returns the mask, or null without a
// live parent. The uniforms set here hold until updateMask is started on the mask; from then on
// the follower's place and x scale drive the iris.
std::shared_ptr<dv::Sprite> PublicMethod::loadMask(const MaskParams& params) {
    eng::Node* parent = params.parent.get();
    if (!eng::alive(parent)) {
        eng::logLine("PMethod: loadMask without a parent");
        return nullptr;
    }
    const Vec2 pos = params.pos.value_or(Vec2{W() / 2, H() / 2});
    auto mask = dv::Sprite::create(params.imgPath);
    mask->to(parent, 5555).p(W() / 2, H() / 2).scale(host::settings().BG_SCALE);

    // The follower is never seen; it only carries a position and a scale. It is a child of the
    // parent and not of the mask, so removing the mask leaves it in place.
    auto follow = std::make_shared<dv::ColorNode>();
    follow->setContentSize({100, 100});
    follow->setColor({255, 0, 0});
    follow->opacity(255).to(parent, 99999).p(pos).anchor(0.5f, 0.5f).hide();

    auto iris = program(irisFragment());
    // Width over height, for example 1.5 for 1200 x 800; a picture without height gives 1 instead
    // of a division by zero.
    eng::Size size = mask->getContentSize();
    iris->setUniform("ratio", size.height > 0 ? size.width / size.height : 1.0f);
    // The first centre is found as updateMask finds it, from _follow's place.
    iris->setUniform("centre", irisCentre(*mask, worldPointOf(follow.get())));
    iris->setUniform("definition", params.definition.value_or(0.05f));
    iris->setUniform("lightRadius", 0.27f);
    mask->setShaderProgram(iris);

    GuideState& st = of(mask);
    // updateMask reads this state from the mask, so the mask has to come from loadMask. The
    // reference to the follower is weak; the parent owns it.
    st._follow = follow->weak();
    st._radius = params.lightRadius.value_or(1.0f);
    st._min = 0.15f;
    st._max = 2;
    return mask;
}

// Starts the per-frame update of a mask. The update captures this object, which must therefore
// outlive it.
void PublicMethod::updateMask(NodeArg maskArg) {
    eng::Node* mask = maskArg.get();
    if (!eng::alive(mask)) return;
    mask->scheduleUpdate([this, mask](float) {
        GuideState& st = of(mask);
        if (st._radiusAdd) {
            // The change is added once per frame, whatever time the frame took. From 1.95 with a
            // change of 0.1, the sum 2.05 is cut to 2, the change is cleared and the callback runs
            // once.
            st._radius += *st._radiusAdd;
            bool atBound = false;
            if (st._radius >= st._max) {
                st._radius = st._max;
                atBound = true;
            } else if (st._radius < st._min) {
                st._radius = st._min;
                atBound = true;
            }
            if (atBound) {
                st._radiusAdd.reset();
                // The callback is taken out of the state before it runs, so it fires once and may
                // itself set a new callback and a new change.
                if (auto cb = std::exchange(st.callback, nullptr)) eng::guarded("updateMask callback", cb);
            }
        }
        // The callback may have removed the mask or its follower.
        if (mask->isDestroyed()) return;
        // The state is looked up afresh, because the callback ran in between.
        auto follow = of(mask)._follow.lock();
        const std::shared_ptr<eng::ShaderProgram>& p = mask->getShaderProgram();
        if (!eng::alive(follow) || !p) return;
        // The follower's x scale goes to the shader as the radius, so scaling the follower resizes
        // the iris and moving it moves the centre.
        p->setUniform("lightRadius", follow->getScaleX());
        p->setUniform("centre", irisCentre(*mask, worldPointOf(follow.get())));
    });
}

}  // namespace common
