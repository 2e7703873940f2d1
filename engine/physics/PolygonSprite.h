#pragma once
// The slicing sprite: a picture clipped to a convex outline and bound to a physics body.
// It keeps the whole outline (up to 32 vertices, in the body's frame, metres) itself, since
// the body's fixtures hold at most 8 vertices each, and it records where a stroke entered
// and left the outline and until when the entry counts. It draws from its own outline, so it
// keeps drawing after its body is gone.
//
// Its node origin is the body's origin; the picture's lower-left corner sits there, so a
// point p of the outline shows the picture at p * ratio. Pieces made with the body's
// position and angle therefore show together the same picture as the whole.
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Node.h"
#include "engine/gfx/Texture.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class PolygonSprite : public Node {
public:
    static constexpr int kMaxVertices = 32;

    PolygonSprite();
    ~PolygonSprite() override;

    // An empty sprite: no picture, no body.
    static std::shared_ptr<PolygonSprite> create();
    // A sprite of the picture bound to an existing body whose outline is `outline`; placed
    // on its body at once.
    static std::shared_ptr<PolygonSprite> create(TexturePtr texture, b2Body* body, std::vector<Vec2> outline,
                                                 bool whole, float ratio);

    // Makes a dynamic body at `position` (metres) and `angle` (radians) from the vertex string
    // of `count` points, with fixtures of that material covering the outline, and binds it.
    // Null, with a log line, for a bad vertex string, a count that does not match it, fewer
    // than 3 or more than 32 vertices, or a world that cannot take a body now.
    b2Body* makeBody(PhysicsWorld& world, Vec2 position, float angle, const std::string& vertices, int count,
                     float density, float friction, float restitution);

    // Shows the picture and binds the body (already made, or null).
    void bind(const std::string& file, b2Body* body, bool whole, float ratio);
    void setTexture(TexturePtr texture);
    // Replaces the outline that the sprite draws and that crossings are tested against.
    void setOutline(std::vector<Vec2> outline);

    [[nodiscard]] b2Body* getBody() const { return body_; }
    [[nodiscard]] const TexturePtr& getTexture() const { return texture_; }
    [[nodiscard]] bool isWhole() const { return whole_; }
    [[nodiscard]] float getRatio() const { return ratio_; }
    [[nodiscard]] const std::vector<Vec2>& getOutline() const { return outline_; }

    // Stroke marks. Points are in the body's frame, metres; the entry time is the moment
    // (director time, seconds) up to which the entry counts.
    [[nodiscard]] bool isEntered() const { return entered_; }
    void setEntered(bool v) { entered_ = v; }
    [[nodiscard]] bool isExited() const { return exited_; }
    void setExited(bool v) { exited_ = v; }
    [[nodiscard]] Vec2 getEntryPoint() const { return entry_; }
    void setEntryPoint(Vec2 p) { entry_ = p; }
    [[nodiscard]] Vec2 getExitPoint() const { return exit_; }
    void setExitPoint(Vec2 p) { exit_ = p; }
    [[nodiscard]] double getEntryTime() const { return entryTime_; }
    void setEntryTime(double t) { entryTime_ = t; }

    // Its body collides with nothing from now on.
    void deactivateCollisions();
    // Places the node on its body: position times the ratio, rotation the body's angle
    // (node rotations run clockwise).
    void followBody();

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

private:
    friend class PhysicsWorld;
    void attachBody(b2Body* body);
    // Forgets the body and clears the body's link back; the body itself stays.
    void detachBody();
    void rebuildMesh();

    TexturePtr texture_;
    b2Body* body_ = nullptr;
    std::vector<Vec2> outline_;
    std::vector<Vec2> points_;  // outline in node space (points)
    std::vector<Vec2> uvs_;
    bool whole_ = false;
    float ratio_ = 32;
    bool entered_ = false, exited_ = false;
    Vec2 entry_, exit_;
    double entryTime_ = 0;
};

}  // namespace eng
