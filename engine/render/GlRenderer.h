#pragma once
// The OpenGL ES 2.0 renderer: an orthographic view of the design area, quads batched by
// picture, program and blend function, pictures uploaded on first use. Colours are
// premultiplied throughout; read-backs give straight alpha again.
//
// It draws into whatever context is current: a headless one (see Headless.h) or a window's.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Png.h"
#include "engine/render/GlObjects.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace eng {

class ShaderProgram;

class GlRenderer : public Renderer {
public:
    // Needs a current GL ES 2.0 context. Null, with one log line, when its programs cannot be built.
    static std::unique_ptr<GlRenderer> create();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The renderer made last that still exists, or null (photos use it to draw offscreen).
    [[nodiscard]] static GlRenderer* current();
    // Takes this renderer off the list that current() reads: a private renderer (the photos'
    // own, kept for the process) is never taken for the running one.
    void unlist();

    // Where frames go: a frame buffer (0 is the window's) and its size in pixels.
    void setTarget(GLuint framebuffer, int width, int height);
    void setTarget(const RenderTarget& t) { setTarget(t.framebuffer(), t.width(), t.height()); }
    // The pixel rectangle of the window's frame buffer (from its bottom left) that the design
    // area is drawn into; all of it after setTarget. Clearing still clears the whole frame
    // buffer, so the bars around a letterboxed picture take the clear colour.
    void setViewport(int x, int y, int width, int height);
    void setClearColor(Color4B c) { clearColor_ = c; }
    // Makes the renderer's context current; called before each frame, photo and deletion of a
    // picture's upload, so several contexts can live side by side. Unset: the context is
    // taken to be current always (a window's single context).
    void setMakeCurrent(std::function<bool()> fn) { owner_->makeCurrent = std::move(fn); }
    // Makes the context current and binds the current target (before making GL objects for it).
    void makeCurrent();

    // One frame: clear, the director's scene and fade overlay, flush.
    void renderFrame();
    // Binds the frame, maps the design area (the director's visible size) onto it and clears.
    void beginFrame();
    // Draws what is batched.
    void flush();
    void endFrame() { flush(); }

    // Later draws go to `t`, showing `area` (design points) over the whole of it, until popTarget.
    void pushTarget(const RenderTarget& t, Rect area);
    void popTarget();
    // Clears colour and stencil of the current target.
    void clear(Color4B c);

    // Straight RGBA of the current target, top row first: all of it, or the pixel rectangle
    // whose top-left corner is (x, y) (clipped to the target).
    [[nodiscard]] Image readPixels();
    [[nodiscard]] Image readPixels(int x, int y, int width, int height);
    // The current target as a PNG file (folders created as needed).
    bool saveFrame(const std::string& path);

    void fillRect(const Affine& world, Size size, Color4B color) override;
    void drawSprite(const SpriteQuad& q) override;
    void drawTriangleStrip(const Texture* texture, const std::vector<StripVertex>& vertices, BlendFunc blend) override;
    // A quad of a texture made in this renderer's context (a render texture's colour). Its
    // rows run bottom-up, as GL draws them, so it shows upright without flipping.
    void drawGlTexture(GLuint texture, const SpriteQuad& q);
    // Every draw uses this blend function instead of its own until it is reset (drawing into
    // render textures).
    void setBlendOverride(std::optional<BlendFunc> blend);

    // Stencil levels per target: level n owns stencil bit n, up to the target's stencil bits.
    bool beginClipStencil(float alphaThreshold, bool inverted) override;
    void beginClipContent() override;
    void endClip() override;

    // Tells GL objects made for this renderer whether it still exists: `activate` makes its
    // context current and is false once it is gone (its names are then only forgotten).
    [[nodiscard]] std::weak_ptr<void> lifetime() const { return owner_; }
    static bool activate(const std::weak_ptr<void>& lifetime);

    // Its own draw call: a GL triangle fan with the default program and the normal blend.
    void drawTexturedPolygon(const Texture& texture, const Affine& world, const std::vector<Vec2>& points,
                             const std::vector<Vec2>& uvs, Color4B color) override;

    struct Stats {
        int drawCalls = 0;
        int quads = 0;
        int programsLinked = 0;  // shader programs compiled and linked (each source pair once)
    };
    // Counts since the last beginFrame.
    [[nodiscard]] Stats stats() const { return stats_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct ProgramGl;
    struct TextureGl;
    struct ClipLevel {
        float alphaThreshold = 1;
        bool inverted = false;
        bool content = false;  // past beginClipContent
    };
    struct Frame {
        GLuint fbo = 0;
        int width = 0, height = 0;
        int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;  // where `area` is drawn
        Rect area;
        std::vector<ClipLevel> clips;
    };

    GlRenderer() = default;
    bool init();
    [[nodiscard]] GLuint textureFor(const Texture& t);
    [[nodiscard]] ProgramGl* programFor(const ShaderProgram* p);
    std::unique_ptr<ProgramGl> build(const std::string& vertex, const std::string& fragment, std::string& error);
    void bindFrame(const Frame& f);
    // Program, projection, uniforms, picture, blend and vertex layout of a draw from `vertices`.
    void prepareDraw(ProgramGl* program, GLuint texture, BlendFunc blend, const std::vector<Vertex>& vertices);
    void addQuad(GLuint texture, ProgramGl* program, const ShaderProgram* custom, BlendFunc blend,
                 const Affine& world, Size size, Color4B color, bool flipX, bool flipY);
    // A stencil being drawn and a render texture's blend replace a draw's own program and blend.
    void applyOverrides(ProgramGl*& program, const ShaderProgram*& custom, BlendFunc& blend);
    // Makes room for one more quad of this kind, flushing when the batch changes or is full.
    void useBatch(GLuint texture, ProgramGl* program, const ShaderProgram* custom, BlendFunc blend);
    // Sets the GL stencil and colour-mask state for the frame's innermost clip level.
    void applyClipState(const Frame& f);

    // Uploads keep a weak handle to their renderer: gone, their GL names are only forgotten.
    struct Owner {
        std::function<bool()> makeCurrent;
        void activate() const {
            if (makeCurrent) makeCurrent();
        }
    };
    std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
    std::unique_ptr<ProgramGl> defaultProgram_;
    // Linked programs by (vertex, fragment) source, shared by every shader object with those
    // sources; null for a pair that failed. Uniforms stay on the objects.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<ProgramGl>> programs_;
    gl::Texture white_;
    gl::Buffer vertexBuffer_, indexBuffer_;
    std::vector<Frame> frames_{Frame{}};
    Color4B clearColor_{0, 0, 0, 255};
    GLint maxTextureSize_ = 0;

    std::vector<Vertex> vertices_;
    GLuint batchTexture_ = 0;
    ProgramGl* batchProgram_ = nullptr;
    const ShaderProgram* batchCustom_ = nullptr;
    // The custom program's uniforms as they were when its batch began (location, size, value).
    struct UniformValue {
        GLint location;
        int components;
        float value[4];
    };
    std::vector<UniformValue> batchUniforms_;
    BlendFunc batchBlend_{};
    Stats stats_;

    std::shared_ptr<ShaderProgram> alphaTest_;       // discards stencil fragments at or under a threshold
    const ShaderProgram* stencilProgram_ = nullptr;  // alphaTest_ while a stencil draws
    std::optional<BlendFunc> blendOverride_;
    bool clipWarned_ = false;
};

}  // namespace eng
