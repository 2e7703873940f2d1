/*
 * Builds the seasonal view seen through a window: layered pictures inside a clipping node, each
 * with its own slow motion. loadClippingNode must run first, because everything else is added to
 * the clip it creates. loadScenery then lays the common layers, applies the season's edits, adds
 * the season's own layers and starts the motions, with clouds and sunshine where the season's row
 * asks for them. Layers are found again by child name, which is also the name of their picture
 * file.
 */
#include "app/common/node/Scenery.h"

#include <algorithm>
#include <optional>

#include "framework/A.h"
#include "framework/Random.h"
#include "host/home/Sunshine.h"

namespace common {

using eng::Vec2;

namespace {

struct Layer {
    const char* name;
    int z;
    Vec2 anchor;
    float scale;
    Vec2 place;
};

// Every season's layers, in the order they go into the clip.
constexpr Layer kLayers[] = {
    {"bj", 10, {0.5f, 0.5f}, 1, {0, 0}},
    {"tree", 20, {0.5f, 0}, 0.5f, {-221.1f, -51.4f}},
    {"distance", 30, {0.5f, 0}, 0.5f, {69, -70}},
    {"grass2", 40, {0.5f, 0}, 0.5f, {-227.1f, -101.4f}},
    {"fence", 50, {0.5f, 0.5f}, 0.6f, {121.4f, -65.3f}},
    {"grass1", 60, {0.5f, 0}, 0.6f, {190.6f, -101.8f}},
    {"grass3", 70, {0.5f, 0}, 0.6f, {30, -224.4f}},
};

// A season's change to a common layer: a new place, a new z order, or both.
struct Edit {
    // Must be the name of a common layer; edits are applied before the season's own layers exist.
    // An empty optional leaves that property as it is.
    const char* name;
    std::optional<Vec2> place;
    std::optional<int> z;
};

// The scales are absolute, so rest should equal the scale the layer was placed with; otherwise the
// layer would settle at another size after the first cycle.
struct Breath {
    const char* name;
    float rest, peak;
};

struct Season {
    const char* name;
    std::vector<Edit> edits;
    std::vector<Layer> added;
    std::vector<Breath> breaths;  // of the added layers
    bool sunshine;
    bool clouds;
};

// Built once on the first call and kept, so iterators into it stay valid. In winter the z edits
// also reverse an overlap: grass1 drops from 60 to 49 while grass2 rises from 40 to 61.
const std::vector<Season>& seasons() {
    static const std::vector<Season> table{
        {"spring",
         {},
         {{"flower1", 80, {0.5f, 0}, 0.6f, {-231.6f, -229.7f}}, {"flower2", 90, {0.5f, 0}, 0.6f, {228.7f, -242.3f}}},
         {},
         false,
         false},
        {"summer", {{"distance", Vec2{68, -110}, std::nullopt}}, {}, {}, true, true},
        {"autumn",
         {{"distance", Vec2{226.7f, -77.7f}, std::nullopt}},
         {{"grass4", 39, {0.5f, 0}, 0.6f, {41.5f, -83.5f}}},
         {{"grass4", 0.6f, 0.62f}},
         false,
         true},
        {"winter",
         {{"tree", Vec2{-208.1f, -72.9f}, std::nullopt},
          {"distance", Vec2{196.2f, -42.6f}, std::nullopt},
          {"grass1", Vec2{-276.7f, -124}, 49},
          {"grass2", Vec2{31.3f, -76.0f}, 61},
          {"fence", std::nullopt, 62}},
         {{"grass4", 61, {0.5f, 0.5f}, 0.6f, {-179.4f, -52.2f}},
          {"grass5", 62, {0.5f, 0.5f}, 1, {203.4f, -40.4f}},
          {"distance2", 30, {0.5f, 0.5f}, 0.6f, {245.1f, 34.9f}}},
         {{"grass4", 0.6f, 0.62f}, {"grass5", 1, 1.01f}, {"distance2", 0.6f, 0.61f}},
         false,
         true},
    };
    return table;
}

// What breathes in every season, after the season's own motions.
constexpr Breath kBreaths[] = {
    {"tree", 0.5f, 0.52f}, {"distance", 0.5f, 0.52f}, {"grass1", 0.6f, 0.62f}, {"grass2", 0.5f, 0.52f}};

// One leg of a slow motion: 1.2 to 1.5 s, drawn when the motion is built.
float leg() { return static_cast<float>(dv::RD::number(12, 15) / 10); }

// A null node is accepted because part returns null for a layer that is not there. The two times
// are drawn once per node, so its rhythm is constant while different layers can drift out of step.
void breathe(eng::Node* node, float rest, float peak) {
    if (!node) return;
    const float up = leg(), down = leg();
    dv::A::cycle({dv::A::scaleTo(up, peak), dv::A::scaleTo(down, rest)}).at(node);
}

}  // namespace

Scenery::Scenery(const SceneryParams& params) : _main(params.main), _season(params.season) {
    setClassName("Scenery");
}

std::shared_ptr<Scenery> Scenery::create(const SceneryParams& params) { return std::make_shared<Scenery>(params); }

void Scenery::onRender() {
    loadClippingNode();
    loadScenery();
}

// For "autumn" and "tree" this gives "home/window/autumn/tree.png".
std::string Scenery::picture(const std::string& name) const { return "home/window/" + _season + "/" + name + ".png"; }

// The pointer is borrowed from the clip; use it at once instead of storing it.
eng::Node* Scenery::part(const std::string& name) const {
    auto clip = _clippingNode.lock();
    return clip ? clip->getChildByName(name) : nullptr;
}

void Scenery::loadClippingNode() {
    // The far picture serves as the stencil, so its shape bounds what is seen of the layers.
    auto clip = eng::ClippingNode::create(dv::Sprite::create("home/far/" + _season + ".png"));
    clip->setInverted(false);
    clip->setAlphaThreshold(0);
    addChild(clip);
    clip->setPosition(0, 0);
    // Bound without a handler of its own: the view takes no touch.
    clip->bindTouch();
    // Only a weak reference is kept; addChild above is what keeps the clip alive after this method
    // returns.
    _clippingNode = clip;
}

void Scenery::loadScenery() {
    auto clip = _clippingNode.lock();
    if (!clip) return;
    auto add = [&](const Layer& row) {
        auto layer = dv::Sprite::create(picture(row.name));
        layer->anchor(row.anchor).scale(row.scale).p(row.place);
        clip->addChild(layer, row.z, row.name);
    };
    for (const auto& row : kLayers) add(row);

    // A season without a row still gets the common layers and their breathing, but no edits, extra
    // layers or sky.
    auto season = std::find_if(seasons().begin(), seasons().end(),
                               [&](const Season& s) { return _season == s.name; });
    if (season != seasons().end()) {
        for (const auto& edit : season->edits) {
            eng::Node* n = part(edit.name);
            if (!n) continue;
            if (edit.place) n->setPosition(*edit.place);
            if (edit.z) n->setLocalZOrder(*edit.z);
        }
        for (const auto& row : season->added) add(row);
        if (_season == "spring") {
            if (eng::Node* flower1 = part("flower1")) {
                const float a = leg(), b = leg();
                // The factors are relative and multiply to 1: flower1 grows from 0.6 to 0.612 and
                // returns.
                dv::A::cycle({dv::A::scaleBy(a, 1.02f), dv::A::scaleBy(b, 1 / 1.02f)}).at(flower1);
            }
            if (eng::Node* flower2 = part("flower2")) {
                // The middle swing is the longest, as it goes from +3 to -2 degrees; the last turn
                // of 2 brings the flower back upright.
                const float a = leg(), middle = static_cast<float>(dv::RD::number(2.8, 3.2)), c = leg();
                dv::A::cycle({dv::A::rotateBy(a, 3), dv::A::rotateBy(middle, -5), dv::A::rotateBy(c, 2)}).at(flower2);
            }
        }
        for (const auto& b : season->breaths) breathe(part(b.name), b.rest, b.peak);
        if (season->sunshine) loadSunshine();
        if (season->clouds) loadCloud();
    }
    for (const auto& b : kBreaths) breathe(part(b.name), b.rest, b.peak);
}

void Scenery::loadCloud() {
    auto clip = _clippingNode.lock();
    if (!clip) return;
    struct Cloud {
        Vec2 place;
        float scale;
    };
    for (const Cloud& c : {Cloud{{-25, 120}, 0.6f}, Cloud{{200, 150}, 0.8f}}) {
        auto cloud = dv::Sprite::create(picture("cloud"));
        cloud->p(c.place).scale(c.scale);
        // Order 11 puts the clouds just in front of "bj" at 10 and behind the other layers. Both
        // share one name, so the motion is started through the pointer, not a lookup.
        clip->addChild(cloud, 11, "cloud");
        cloudFloatAction(cloud.get());
    }
}

void Scenery::cloudFloatAction(eng::Node* node) {
    // A node already in isrun_ is left alone; a second cycle would compete with the first for its
    // position.
    if (!node || std::find(isrun_.begin(), isrun_.end(), node) != isrun_.end()) return;
    isrun_.push_back(node);
    const float t = static_cast<float>(dv::N::random(15, 20)) / 10;
    const auto dx = static_cast<float>(dv::N::random(-20, 20));
    // Targets are absolute and built from this position, so the cloud must be placed before the
    // call. With t 1.8 and dx 12 it goes 12 right, then 24 left, then home, 1.8 s each. A dx of 0
    // leaves it standing.
    const Vec2 start = node->getPosition();
    dv::A::cycle({dv::A::moveTo(t, {start.x + dx, start.y}), dv::A::moveTo(t, {start.x - dx, start.y}),
                  dv::A::moveTo(t, start)})
        .at(node);
}

void Scenery::loadSunshine() {
    auto clip = _clippingNode.lock();
    if (!clip) return;
    auto light = dv::Sprite::create("home/window/summer/sunshine.png");
    light->p(-37.9f, -23.8f).scale(0.6f);
    // Order 99 lies above the highest layer order in the tables, 90, so the light falls over the
    // whole view.
    clip->addChild(light, 99, "sunshine");
    const Vec2 places[] = {{-17, 147.6f}, {110.4f, -123}, {231.4f, 107.7f}};
    for (int id = 1; id <= 3; ++id) {
        // Ids run from 1 and the array from 0, so patch 1 takes the first place.
        const Vec2 at = places[id - 1];
        auto patch = host::Sunshine::create({.main = this, .id = id, .pos = at});
        patch->p(at).scale(0.6f);
        clip->addChild(patch, 99, "Sunshine");
    }
}

}  // namespace common
