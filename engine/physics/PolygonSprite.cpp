/*
 * Ties a textured convex outline to a Box2D body. The outline in metres is the source: rebuildMesh
 * derives the drawn points and texture coordinates from it, the ratio and the texture, so it must
 * run again after a change to one of them. attachBody and detachBody keep the link between sprite
 * and body one to one on both sides. The node moves only when followBody is called.
 */
#include "engine/physics/PolygonSprite.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/gfx/TextureCache.h"
#include "engine/physics/Outline.h"
#include "engine/physics/VertexString.h"
#include "engine/render/Renderer.h"

namespace eng {

PolygonSprite::PolygonSprite() {
    setClassName("PolygonSprite");
    setAnchorPoint({0, 0});
}

PolygonSprite::~PolygonSprite() { detachBody(); }

std::shared_ptr<PolygonSprite> PolygonSprite::create() { return std::make_shared<PolygonSprite>(); }

std::shared_ptr<PolygonSprite> PolygonSprite::create(TexturePtr texture, b2Body* body, std::vector<Vec2> outline,
                                                     bool whole, float ratio) {
    auto s = create();
    s->whole_ = whole;
    s->ratio_ = ratio;
    // Ratio and outline are set before setTexture, because that call builds the mesh from them.
    s->outline_ = std::move(outline);
    s->setTexture(std::move(texture));
    s->attachBody(body);
    s->followBody();
    return s;
}

b2Body* PolygonSprite::makeBody(PhysicsWorld& world, Vec2 position, float angle, const std::string& vertices,
                                int count, float density, float friction, float restitution) {
    auto points = parseVertexString(vertices);
    if (!points) {
        logLine("slicing sprite: bad vertex string \"" + vertices + "\"");
        return nullptr;
    }
    if (static_cast<int>(points->size()) != count || count < 3 || count > kMaxVertices) {
        logLine("slicing sprite: " + std::to_string(points->size()) + " vertices (count " + std::to_string(count) +
                "), need 3 to " + std::to_string(kMaxVertices));
        return nullptr;
    }
    // Together with the checks around it, this runs before the body is made, so a refused call
    // leaves the sprite's outline and body as they were. The negated comparison also catches NaN.
    for (const Vec2& v : *points)
        if (!(std::abs(v.x) <= kMaxShapeMetres && std::abs(v.y) <= kMaxShapeMetres)) {
            logLine("slicing sprite: vertex " + formatVertexString({v}) + " lies beyond " +
                    std::to_string(int(kMaxShapeMetres)) + " m of the body");
            return nullptr;
        }
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle)) {
        logLine("slicing sprite: body position is not finite");
        return nullptr;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toB2(position);
    def.angle = angle;
    b2Body* body = world.createBody(def);
    if (!body) return nullptr;
    b2FixtureDef fd;
    fd.density = std::max(0.0f, density);
    fd.friction = friction;
    fd.restitution = restitution;
    outline_ = std::move(*points);
    rebuildMesh();
    // Pieces hold at most b2_maxPolygonVertices points. With 8, an outline of 32 vertices becomes
    // a fan of 5 fixtures.
    addOutlineFixtures(*body, outline_, fd);
    attachBody(body);
    return body;
}

void PolygonSprite::bind(const std::string& file, b2Body* body, bool whole, float ratio) {
    setTexture(TextureCache::get().load(file));
    whole_ = whole;
    ratio_ = ratio;
    // setTexture has already built a mesh, but with the previous ratio, so it is built again.
    rebuildMesh();
    attachBody(body);
    followBody();
}

void PolygonSprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    setContentSize(texture_ ? texture_->size() : Size{});
    rebuildMesh();
}

void PolygonSprite::setOutline(std::vector<Vec2> outline) {
    outline_ = std::move(outline);
    rebuildMesh();
}

void PolygonSprite::attachBody(b2Body* body) {
    if (body == body_) return;
    detachBody();
    if (!body) return;
    // A body has room for one link, so a sprite that held this body before is unlinked first and
    // does not keep a pointer to it.
    if (PolygonSprite* other = PhysicsWorld::spriteOf(body)) other->detachBody();
    body_ = body;
    body_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

// Reads and writes the body, so it has to run before Box2D frees that body.
void PolygonSprite::detachBody() {
    if (!body_) return;
    if (PhysicsWorld::spriteOf(body_) == this) body_->GetUserData().pointer = 0;
    body_ = nullptr;
}

void PolygonSprite::deactivateCollisions() {
    if (!body_) return;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        // An empty mask matches no category. Ray casts and box queries ignore filters, so they
        // still report these fixtures.
        filter.maskBits = 0;
        f->SetFilterData(filter);
    }
}

void PolygonSprite::followBody() {
    if (!body_) return;
    const b2Vec2& p = body_->GetPosition();
    setPosition(p.x * ratio_, p.y * ratio_);
    // With ratio 32, a body at (2, 3) turned by pi/2 puts the node at (64, 96) with rotation -90.
    setRotation(-radToDeg(body_->GetAngle()));
}

void PolygonSprite::rebuildMesh() {
    points_.clear();
    uvs_.clear();
    // A missing or zero texture size counts as 1 to avoid dividing by zero. For a 64 by 128
    // texture and ratio 32, vertex (1, 2) becomes point (32, 64) with coordinates (0.5, 0.5).
    float w = texture_ && texture_->width > 0 ? static_cast<float>(texture_->width) : 1.0f;
    float h = texture_ && texture_->height > 0 ? static_cast<float>(texture_->height) : 1.0f;
    for (const Vec2& v : outline_) {
        Vec2 p = v * ratio_;
        points_.push_back(p);
        uvs_.push_back({p.x / w, p.y / h});
    }
}

void PolygonSprite::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!texture_ || points_.size() < 3) return;
    Color3B c = getColor();
    r.drawTexturedPolygon(*texture_, world, points_, uvs_, {c.r, c.g, c.b, opacity});
}

}  // namespace eng
