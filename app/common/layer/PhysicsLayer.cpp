/*
 * Turns finger strokes into cuts: it builds the box of walls and a food's textured body, casts
 * stroke segments through the world, and splits bodies that carry both an entry and an exit mark.
 * The ray casts and the slice pass meet only in the marks, points and times held by each sprite,
 * so casts come first and the pass soon after, before the entries go stale. A split sorts the
 * outline to the two sides of the cut, tests both halves, and creates bodies only when both are
 * usable. Besides those marks, the shared state is CUTCOUNT and one feedback function. Geometry is
 * computed in metres, while strokes and feedback use design points.
 */
#include "app/common/layer/PhysicsLayer.h"

#include <cmath>
#include <string_view>

#include <pugixml.hpp>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/gfx/TextureCache.h"
#include "engine/physics/Outline.h"
#include "engine/physics/VertexString.h"

namespace common {

using eng::PolygonSprite;

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kIterations = 32;
// Where the whole food's sprite waits after its first split.
constexpr Vec2 kParked{-10012, -10012};

// One slot for the whole program, built at first use, so it can be set even during static
// initialisation. It is returned by reference: the setter assigns through it and giveFeedback
// reads it.
std::function<void(float, float)>& splitFeedback() {
    static std::function<void(float, float)> fn;
    return fn;
}

// The value element that follows <key>name</key> in a plist <dict>.
pugi::xml_node dictValue(const pugi::xml_node& dict, std::string_view name) {
    // Keys and values are siblings in a plist dict, so the value is the node right after the
    // matching key. A missing name gives an empty node, and pugixml lets lookups go on through
    // empty nodes, so callers can chain lookups and test just the last result.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (name == k.text().get()) return k.next_sibling();
    return {};
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A point in the engine's point-string form, "{x, y}".
std::optional<Vec2> parsePointText(std::string_view s) {
    s = trim(s);
    // The size test comes first because front and back need a character, and because a lone brace
    // must not pass as both ends.
    if (s.size() < 2 || s.front() != '{' || s.back() != '}') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    size_t comma = s.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    // Rebuilt as a one-point vertex string: "{ 12, -5 }" becomes "12,-5". The engine's parser then
    // reads the numbers, and a result of more than one point is refused.
    std::string text = std::string(trim(s.substr(0, comma))) + "," + std::string(trim(s.substr(comma + 1)));
    auto pts = eng::parseVertexString(text);
    if (!pts || pts->size() != 1) return std::nullopt;
    return pts->front();
}

double now() { return eng::Director::get().time(); }

}  // namespace

// With first = 3 the points at index 0 and 1 are left out; a first of 1 or less starts at the
// beginning.
std::string tocstrvec2(const std::vector<Vec2>& points, int first) {
    return eng::formatVertexString(points, first > 1 ? static_cast<size_t>(first - 1) : 0);
}

// For (0,0), (4,0), (0,3) the only nonzero term is x2*y3 = 12, twice the area of 6, and positive
// because the third point is on the left. Zero means the three points lie on one line.
float calculate_determinant_2x3(float x1, float y1, float x2, float y2, float x3, float y3) {
    return x1 * y2 + x2 * y3 + x3 * y1 - y1 * x2 - y2 * x3 - y3 * x1;
}

void PhysicsLayer::setSplitFeedback(std::function<void(float x, float y)> fn) { splitFeedback() = std::move(fn); }

std::shared_ptr<eng::PhysicsWorld> PhysicsLayer::initPhysics(Vec2 gravity) const {
    auto world = std::make_shared<eng::PhysicsWorld>(gravity);
    world->box2d().SetAllowSleeping(false);
    // Continuous collision keeps a fast piece from jumping through the walls, which are edges
    // without thickness, within one step.
    world->box2d().SetContinuousPhysics(true);
    return world;
}

b2Body* PhysicsLayer::createWorldEdge(eng::PhysicsWorld& world, Vec2 LB, Vec2 LT, Vec2 RT, Vec2 RB) const {
    b2BodyDef def;
    def.position.Set(0, 0);
    b2Body* edge = world.createBody(def);
    if (!edge) return nullptr;
    const Vec2 sides[4][2] = {{LB, RB}, {LT, RT}, {LB, LT}, {RT, RB}};
    for (const auto& side : sides) {
        Vec2 a = toMeters(side[0]), b = toMeters(side[1]);
        // Equal corners would give an edge of no length, so that side is left out.
        if (a == b) continue;
        b2EdgeShape shape;
        // Two-sided edges collide from both faces, so the direction in which the corners are given
        // does not matter.
        shape.SetTwoSided(eng::toB2(a), eng::toB2(b));
        edge->CreateFixture(&shape, 0);
    }
    return edge;
}

void PhysicsLayer::tick(eng::PhysicsWorld& world) const {
    world.step(kStep, kIterations, kIterations);
    // Must follow the step, or the sprites would show where the bodies were one step earlier.
    spriteLoop(world);
}

void PhysicsLayer::spriteLoop(eng::PhysicsWorld& world) const {
    for (b2Body* b = world.bodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        if (PolygonSprite* s = eng::PhysicsWorld::spriteOf(b)) s->followBody();
    }
}

std::vector<Vec2> PhysicsLayer::getVerticesByPlist(const std::string& path, const std::string& name) {
    std::vector<Vec2> points;
    std::string file = eng::TextureCache::get().resolve(path);
    pugi::xml_document doc;
    if (file.empty() || !doc.load_file(file.c_str())) {
        eng::logLine("physics: cannot read shape file " + path);
        return points;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node body = dictValue(dictValue(root, "bodies"), name);
    if (!body || std::string_view(body.name()) != "dict") {
        eng::logLine("physics: no body \"" + name + "\" in " + path);
        return points;
    }
    pugi::xml_node fixture = dictValue(body, "fixtures").child("dict");
    if (std::string_view(dictValue(fixture, "fixture_type").text().get()) != "POLYGON") return points;
    for (pugi::xml_node polygon : dictValue(fixture, "polygons").children("array")) {
        for (pugi::xml_node text : polygon.children("string")) {
            auto p = parsePointText(text.text().get());
            // One unreadable point discards the points gathered so far too: an outline lacking a
            // corner would be a different shape.
            if (!p) {
                eng::logLine("physics: bad point \"" + std::string(text.text().get()) + "\" in " + path);
                return {};
            }
            // "{64, -32}" becomes (1, -0.5) metres.
            points.push_back(*p / 2 / PTM_RATIO);
        }
    }
    return points;
}

std::shared_ptr<PolygonSprite> PhysicsLayer::createSprite(eng::PhysicsWorld& world, const std::string& file,
                                                          const std::string& vertices, int count,
                                                          const BodyInfo& info, std::optional<Vec2> pos,
                                                          const std::vector<Vec2>* /*vertexList*/) const {
    if (count < 3) {
        eng::logLine("physics: no sprite for " + file + ": " + std::to_string(count) + " vertices");
        return nullptr;
    }
    auto sprite = PolygonSprite::create();
    eng::Size visible = eng::Director::get().getVisibleSize();
    Vec2 at = toMeters(pos ? *pos : Vec2{visible.width / 2, visible.height / 2});
    b2Body* body = sprite->makeBody(world, at, 0, vertices, count, info.density, info.friction, info.restitution);
    if (!body) return nullptr;
    b2FixtureDef filtered;
    filtered.density = std::max(0.0f, info.density);
    filtered.friction = info.friction;
    filtered.restitution = info.restitution;
    filtered.filter.categoryBits = info.categoryBits;
    // With the default category 2 and mask 1, these fixtures meet the walls, which keep Box2D's
    // default category 1, but not the same set on another food.
    filtered.filter.maskBits = info.maskBits;
    eng::addOutlineFixtures(*body, sprite->getOutline(), filtered);
    sprite->bind(file, body, true, PTM_RATIO);
    // The step advances the whole world, so bodies already in it move on by 1/60 s as well.
    tick(world);
    return sprite;
}

// Only the marks are cleared; entry and exit points stay behind, but the slice pass ignores them
// without the marks.
void PhysicsLayer::clearSlices(eng::PhysicsWorld& world) const {
    for (b2Body* b = world.bodyList(); b; b = b->GetNext()) {
        if (PolygonSprite* s = eng::PhysicsWorld::spriteOf(b)) {
            s->setEntered(false);
            s->setExited(false);
        }
    }
}

RayPoints PhysicsLayer::initRayCastPoint(float x, float y) const { return {{x, y}, {x, y}}; }

RayPoints PhysicsLayer::moveRayCastPoint(eng::PhysicsWorld& world, eng::SliceRayCastCallback& callback, Vec2 start,
                                         Vec2 end, float x, float y) const {
    Vec2 p{x, y};
    Vec2 d = p - start;
    // The distance is compared squared: a move of (3, 4) gives exactly 25 and casts nothing. Start
    // stays put, so small moves add up until they pass 5 points. This also keeps zero-length rays
    // away from Box2D.
    if (d.dot(d) <= 25) return {start, end};
    // Box2D reports a shape only where a ray enters it from outside. The forward cast therefore
    // finds the near side of a body, and the cast back finds its far side.
    world.rayCast(callback, toMeters(start), toMeters(p));
    world.rayCast(callback, toMeters(p), toMeters(start));
    // The next segment starts where this one ended, so the stroke has no gaps between casts.
    return {p, start};
}

void PhysicsLayer::checkAndSliceObjects(eng::PhysicsWorld& world, eng::Node& layer, int z) const {
    const double t = now();
    // Pieces made during the pass join the world's list; the walk covers the bodies that
    // were there when it began, and nothing is destroyed until it ends.
    std::vector<b2Body*> bodies;
    for (b2Body* b = world.bodyList(); b; b = b->GetNext()) bodies.push_back(b);
    struct Split {
        PolygonSprite* sprite;
        std::shared_ptr<eng::Node> keep;  // the sprite stays alive until its body is gone
    };
    std::vector<Split> split;
    std::vector<Vec2> cuts;
    for (b2Body* b : bodies) {
        PolygonSprite* s = eng::PhysicsWorld::spriteOf(b);
        if (!s) continue;
        // An entry still counts when the clock equals its entry time and lapses once the clock has
        // passed it, so this test must come before the one for a complete crossing.
        if (s->isEntered() && t > s->getEntryTime()) {
            // A stale entry goes with its exit, so a later crossing never pairs with an old exit.
            s->setEntered(false);
            s->setExited(false);
            continue;
        }
        if (s->isEntered() && s->isExited()) {
            auto keep = s->weak().lock();
            if (splitInto(world, layer, *s, z, cuts)) split.push_back({s, std::move(keep)});
        }
    }
    for (auto& [s, keep] : split) {
        // The body goes first, while keep still holds the sprite; detaching the sprite may drop
        // its last other owner. A sprite whose parent is another node is not detached here.
        world.destroyBody(s->getBody());
        if (s->getParent() == &layer) s->removeFromParent();
    }
    // Feedback is game code: it runs once the walk is over, so nothing it does can pull a
    // body from under the walk.
    for (Vec2 mid : cuts) giveFeedback(mid);
}

// Unlike the slice pass, this leaves the split sprite and its body in place for the caller to
// remove, and gives the feedback at once.
bool PhysicsLayer::splitPolygonSprite(eng::PhysicsWorld& world, eng::Node& layer, PolygonSprite& sprite,
                                      int z) const {
    std::vector<Vec2> cuts;
    bool done = splitInto(world, layer, sprite, z, cuts);
    for (Vec2 mid : cuts) giveFeedback(mid);
    return done;
}

void PhysicsLayer::giveFeedback(Vec2 mid) {
    // An error in it must not stop the pass half done.
    if (auto& feedback = splitFeedback())
        eng::guarded("split feedback", [&] { feedback(mid.x * PTM_RATIO, mid.y * PTM_RATIO); });
}

bool PhysicsLayer::splitInto(eng::PhysicsWorld& world, eng::Node& layer, PolygonSprite& sprite, int z,
                          std::vector<Vec2>& cuts) const {
    // Clearing both marks on refusal means the body needs a fresh crossing before it is tried
    // again.
    auto refuse = [&sprite] {
        sprite.setEntered(false);
        sprite.setExited(false);
        return false;
    };
    b2Body* body = sprite.getBody();
    if (!body) return refuse();

    float density = 0, friction = 0, restitution = 0;
    // Box2D puts new fixtures at the head of its list, so the material comes from the fixture
    // added last.
    if (const b2Fixture* f = body->GetFixtureList()) {
        density = f->GetDensity();
        friction = f->GetFriction();
        restitution = f->GetRestitution();
    }
    const Vec2 entry = sprite.getEntryPoint(), exit = sprite.getExitPoint();
    std::vector<Vec2> half1{entry, exit}, half2{entry, exit};
    for (const Vec2& v : sprite.getOutline()) {
        // An outline corner lying exactly on the cut's end is already in both halves; adding it
        // again would make a null edge and get the half refused.
        if (v == entry || v == exit) continue;
        // Left of the cut goes to half1, the rest, points on the line included, to half2. For a
        // cut from (1,0) to (1,2), corner (0,0) gives 2 and joins half1, while (2,0) gives -2 and
        // joins half2.
        if (calculate_determinant_2x3(entry.x, entry.y, exit.x, exit.y, v.x, v.y) > 0)
            half1.push_back(v);
        else
            half2.push_back(v);
    }
    half1 = arrangeVertices(half1, static_cast<int>(half1.size()));
    half2 = arrangeVertices(half2, static_cast<int>(half2.size()));
    // Both halves are tested before anything is created, so a refused cut leaves the world
    // unchanged.
    if (!areVerticesAcceptable(half1, static_cast<int>(half1.size())) ||
        !areVerticesAcceptable(half2, static_cast<int>(half2.size())))
        return refuse();

    const Vec2 worldEntry = eng::fromB2(body->GetWorldPoint(eng::toB2(entry)));
    const Vec2 worldExit = eng::fromB2(body->GetWorldPoint(eng::toB2(exit)));
    const float angle = std::atan2(worldExit.y - worldEntry.y, worldExit.x - worldEntry.x);
    // A quarter turn left of the cut in world space, towards half1; normal2 points towards half2.
    // Swapping them would push the pieces into each other.
    const Vec2 normal1{std::cos(angle + 1.570796f), std::sin(angle + 1.570796f)};
    const Vec2 normal2{std::cos(angle - 1.570796f), std::sin(angle - 1.570796f)};
    const Vec2 mid = midpoint(worldEntry, worldExit);

    BodyXDef def;
    def.world = &world;
    // The pieces take the parent's position and angle, so its local outline points fit them
    // unchanged and they appear exactly where it was.
    def.position = eng::fromB2(body->GetPosition());
    def.rotation = body->GetAngle();
    def.density = density;
    def.friction = friction;
    def.restitution = restitution;
    def.linearDamping = body->GetLinearDamping();
    def.angularDamping = body->GetAngularDamping();

    struct Half {
        std::vector<Vec2>* vertices;
        Vec2 normal;
        b2Body* body = nullptr;
    } halves[2] = {{&half1, normal1}, {&half2, normal2}};
    for (auto& h : halves) {
        def.vertices = *h.vertices;
        def.count = static_cast<int>(h.vertices->size());
        h.body = createBodyX(def);
    }
    // Both bodies or neither: a single half would leave part of the food missing.
    if (!halves[0].body || !halves[1].body) {
        world.destroyBody(halves[0].body);
        world.destroyBody(halves[1].body);
        return refuse();
    }
    for (auto& h : halves) {
        auto piece = PolygonSprite::create(sprite.getTexture(), h.body, *h.vertices, false, PTM_RATIO);
        // Scaling by mass gives each piece the same 3 m/s (96 points per second), large or small.
        // With damping 10 a step keeps 6/7 of the speed, so a free piece drifts about 0.3 m,
        // roughly 10 points. The push acts at the middle of the cut, so it can also spin the
        // piece.
        h.body->ApplyLinearImpulse(eng::toB2(h.normal * (3 * h.body->GetMass())), eng::toB2(mid), true);
        layer.addChild(piece, z);
    }
    // Counts splits, not strokes: one pass that splits two bodies can take it from 5 to 7, so a
    // test against MAX_CUT must not look for equality.
    CUTCOUNT += 1;

    cuts.push_back(mid);

    // A whole food's sprite may outlive the split, so it is made harmless: no collisions, out of
    // view, and no marks that would let it be split again. Its body stays until the caller
    // destroys it.
    if (sprite.isWhole()) {
        sprite.deactivateCollisions();
        sprite.setPosition(kParked);
        sprite.setEntered(false);
        sprite.setExited(false);
        sprite.setEntryPoint({0, 0});
        sprite.setExitPoint({0, 0});
    }
    return true;
}

b2Body* PhysicsLayer::createBodyX(const BodyXDef& def) const {
    // A count above the vector's size would make the copy below read past its end.
    if (!def.world || def.count < 3 || def.count > VERTEX_LIMIT || def.count > static_cast<int>(def.vertices.size()))
        return nullptr;
    if (!std::isfinite(def.position.x) || !std::isfinite(def.position.y) || !std::isfinite(def.rotation))
        return nullptr;
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = eng::toB2(def.position);
    bd.angle = def.rotation;
    // Zero damping (and anything Box2D would refuse) becomes 10.
    bd.linearDamping = def.linearDamping > 0 ? def.linearDamping : 10;
    bd.angularDamping = def.angularDamping > 0 ? def.angularDamping : 10;
    b2Body* body = def.world->createBody(bd);
    if (!body) return nullptr;
    b2FixtureDef fd;
    fd.density = std::max(0.0f, def.density);
    fd.friction = def.friction;
    fd.restitution = def.restitution;
    std::vector<Vec2> outline(def.vertices.begin(), def.vertices.begin() + def.count);
    eng::addOutlineFixtures(*body, outline, fd);
    return body;
}

std::vector<Vec2>& PhysicsLayer::sortVertices(std::vector<Vec2>& v) const {
    // Writing i + 1 < size keeps an empty vector from wrapping the unsigned bound. The order left
    // among equal x decides which corner arrangeVertices takes as its first and last.
    for (size_t i = 0; i + 1 < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (!(v[i].x < v[j].x)) std::swap(v[i], v[j]);
    return v;
}

// Splits the points by the line from the first to the last of the sort. The square (0,0), (2,0),
// (2,2), (0,2) sorts to (0,2), (0,0), (2,2), (2,0); (0,0) lies below that line and (2,2) above,
// giving (0,2), (0,0), (2,0), (2,2).
std::vector<Vec2> PhysicsLayer::arrangeVertices(std::vector<Vec2> vertices, int count) const {
    if (count <= 0) return {};
    vertices.resize(std::min(static_cast<size_t>(count), vertices.size()));
    sortVertices(vertices);
    const size_t n = vertices.size();
    std::vector<Vec2> out(n);
    const Vec2 a = vertices.front(), b = vertices.back();
    out[0] = a;
    // Lower points fill from the front and upper ones from the back, which reverses them to
    // falling x. The one slot left between them is for the rightmost point.
    size_t front = 1, back = n - 1;
    for (size_t i = 1; i + 1 < n; ++i) {
        const Vec2& v = vertices[i];
        if (calculate_determinant_2x3(a.x, a.y, b.x, b.y, v.x, v.y) < 0)
            out[front++] = v;
        else
            out[back--] = v;
    }
    if (n > 1) out[front] = b;
    return out;
}

bool PhysicsLayer::areVerticesAcceptable(const std::vector<Vec2>& v, int count) const {
    if (count < 3) return false;
    if (count > VERTEX_LIMIT) return false;
    if (count > static_cast<int>(v.size())) return false;
    const size_t n = static_cast<size_t>(count);
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = v[(i + 1) % n] - v[i];
        if (e.dot(e) <= EPSILON * EPSILON) return false;
    }
    double area = 0;
    for (size_t i = 0; i < n; ++i) area += 0.5 * v[i].cross(v[(i + 1) % n]);
    // A clockwise outline has a negative area and fails here; written as a negation, the test also
    // refuses NaN.
    if (!(area > EPSILON)) return false;
    for (size_t i = 0; i < n; ++i) {
        size_t i2 = (i + 1) % n;
        Vec2 edge = v[i2] - v[i];
        for (size_t j = 0; j < n; ++j) {
            if (j == i || j == i2) continue;
            // Every other vertex must lie left of the edge or on its line, so corners in a
            // straight row are accepted.
            if (edge.cross(v[j] - v[i]) < 0) return false;
        }
    }
    if (n > 3) {
        bool longDiagonal = false;
        for (size_t i = 0; i < n && !longDiagonal; ++i)
            for (size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1) continue;  // neighbours across the wrap
                // Measured in design points: a 6 by 6 square has diagonals of about 8.5 and is
                // refused, while 7 by 7 gives about 9.9 and passes.
                if (v[i].distance(v[j]) * PTM_RATIO > 9) {
                    longDiagonal = true;
                    break;
                }
            }
        if (!longDiagonal) return false;
    }
    if (n == 3) {
        double a = v[0].distance(v[1]) * PTM_RATIO, b = v[1].distance(v[2]) * PTM_RATIO,
               c = v[2].distance(v[0]) * PTM_RATIO;
        double s = (a + b + c) / 2;
        // Rounding can make the product of a nearly flat triangle slightly negative. Without the
        // clamp the root would be NaN, which is not below 20, and the sliver would pass. Legs of 6
        // and 6 points give 18 and fail; 7 and 6 give 21 and pass.
        double heron = std::sqrt(std::max(0.0, s * (s - a) * (s - b) * (s - c)));
        if (heron < 20) return false;
    }
    return true;
}

}  // namespace common
