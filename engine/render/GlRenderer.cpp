/*
 * Gathers textured quads into one vertex batch and draws them with as few GL calls as their state
 * allows. drawSprite and fillRect go through addQuad, where useBatch decides whether a quad may
 * join the open batch; flush uploads and draws it. Whatever changes the target, viewport or
 * cleared pixels flushes first, so drawing order is kept. frames_ is a stack: its front is the
 * base target, its back the one being drawn to. Textures and programs are uploaded on first use
 * and kept with the objects that asked for them, tied to this renderer through owner_.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

namespace {

// Attribute slots: build ties the shader names to them and prepareDraw feeds them, so the two must
// agree.
constexpr GLuint kPosition = 0, kTexCoord = 1, kColor = 2;
// Quads per draw call: four vertices each, indexed with 16 bits.
constexpr size_t kMaxQuads = 8192;

// Listed in order of creation, which lets current() pick the newest by taking the last.
std::vector<GlRenderer*>& aliveRenderers() {
    static std::vector<GlRenderer*> list;
    return list;
}

GLenum glFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

// Driver logs run over several lines; this makes them fit one log line and drops trailing blanks
// and zero bytes.
std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// On failure the result is an empty handle and error names the stage. The shader object itself is
// deleted as sh goes out of scope.
gl::Shader compile(GLenum type, const std::string& source, std::string& error) {
    gl::Shader sh(glCreateShader(type));
    const char* text = source.c_str();
    glShaderSource(sh.id(), 1, &text, nullptr);
    glCompileShader(sh.id());
    GLint ok = 0;
    glGetShaderiv(sh.id(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(sh.id(), sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + oneLine(log);
        return {};
    }
    return sh;
}

// Design area to clip space, column-major.
void ortho(const Rect& r, float m[16]) {
    // With minX 100 and width 200, m[0] is 0.01 and m[12] is -2, so x 100 lands on -1 and x 300 on
    // 1. A zero width or height counts as 1 to avoid dividing by zero.
    std::fill(m, m + 16, 0.0f);
    float w = r.size.width != 0 ? r.size.width : 1, h = r.size.height != 0 ? r.size.height : 1;
    m[0] = 2 / w;
    m[5] = 2 / h;
    m[10] = -1;
    m[12] = -(2 * r.minX() + w) / w;
    m[13] = -(2 * r.minY() + h) / h;
    m[15] = 1;
}

}  // namespace

// An upload belongs to one renderer: it is deleted in that renderer's context, and only
// forgotten once the renderer is gone (its context goes with it).
struct GlRenderer::TextureGl : GpuResource {
    gl::Texture texture;
    std::weak_ptr<Owner> owner;
    // The body runs before the texture member is destroyed, so the right context is current by the
    // time the handle deletes its name. With the owner gone the handle is emptied and no GL call
    // is made.
    ~TextureGl() override {
        if (auto o = owner.lock()) o->activate();
        else texture.release();
    }
};

struct GlRenderer::ProgramGl : GpuResource {
    gl::Program program;
    // -1 means the program has no such uniform; prepareDraw then skips it.
    GLint projection = -1, sampler = -1;
    std::map<std::string, GLint> locations;
    // Uniforms some shader object has set on this shared program (location, components): a
    // draw of an object that does not set one gets it back at 0, as in a program of its own.
    std::vector<std::pair<GLint, int>> setUniforms;
    std::weak_ptr<Owner> owner;
    ~ProgramGl() override {
        if (auto o = owner.lock()) o->activate();
        else program.release();
    }
    // A name the program lacks is remembered as -1 too, so GL is asked only once for each name.
    GLint location(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint loc = glGetUniformLocation(program.id(), name.c_str());
        locations.emplace(name, loc);
        return loc;
    }
};

// Needs a current GL context. The renderer is listed only after init has succeeded, so current()
// cannot return one that is half set up.
std::unique_ptr<GlRenderer> GlRenderer::create() {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->init()) return nullptr;
    aliveRenderers().push_back(r.get());
    return r;
}

GlRenderer::~GlRenderer() { std::erase(aliveRenderers(), this); }

// Takes the renderer out of current() while it still exists. The destructor erases again, which
// does nothing if it is already gone.
void GlRenderer::unlist() { std::erase(aliveRenderers(), this); }

GlRenderer* GlRenderer::current() {
    auto& list = aliveRenderers();
    return list.empty() ? nullptr : list.back();
}

// Compiles both stages and links them. On failure it returns null with the reason in error, and
// the handles delete whatever was made so far.
std::unique_ptr<GlRenderer::ProgramGl> GlRenderer::build(const std::string& vertex, const std::string& fragment,
                                                         std::string& error) {
    gl::Shader vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return nullptr;
    gl::Shader fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) return nullptr;
    auto p = std::make_unique<ProgramGl>();
    p->owner = owner_;
    p->program = gl::Program(glCreateProgram());
    GLuint id = p->program.id();
    glAttachShader(id, vs.id());
    glAttachShader(id, fs.id());
    // Every program shares one vertex layout.
    glBindAttribLocation(id, kPosition, "a_position");
    glBindAttribLocation(id, kTexCoord, "a_texCoord");
    glBindAttribLocation(id, kColor, "a_color");
    // Attribute locations take effect at link time, so they have to be bound before this call.
    glLinkProgram(id);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        error = "link: " + oneLine(log);
        return nullptr;
    }
    // A deleted shader lives on while it is attached. Detaching lets both go when vs and fs leave
    // scope.
    glDetachShader(id, vs.id());
    glDetachShader(id, fs.id());
    p->projection = glGetUniformLocation(id, "u_projection");
    p->sampler = glGetUniformLocation(id, "u_texture");
    return p;
}

// Sets up what each draw relies on: the default program, the white picture and the two buffers.
// Any failure makes create return null.
bool GlRenderer::init() {
    if (!glGetString(GL_VERSION)) {
        logLine("renderer: no current GL context");
        return false;
    }
    std::string error;
    defaultProgram_ = build(ShaderProgram::kDefaultVertex, ShaderProgram::kDefaultFragment, error);
    if (!defaultProgram_) {
        logLine("renderer: default program failed: " + error);
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    limitPictureSide(maxTextureSize_);

    // Colour rectangles are quads of a one-pixel white picture, so they batch like sprites.
    white_ = gl::makeTexture();
    const uint8_t px[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter wants mipmaps, and without them the texture would be incomplete
    // and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    std::vector<uint16_t> indices(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        // Vertices come as lower left, lower right, upper left, upper right, and quad 1 gets the
        // indices 4 5 6, 6 5 7. The last quad ends at vertex 32767, which fits in 16 bits.
        auto b = static_cast<uint16_t>(q * 4);
        uint16_t* i = &indices[q * 6];
        i[0] = b; i[1] = b + 1; i[2] = b + 2;
        i[3] = b + 2; i[4] = b + 1; i[5] = b + 3;
    }
    indexBuffer_ = gl::makeBuffer();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    vertexBuffer_ = gl::makeBuffer();
    vertices_.reserve(1024);

    GLint fbo = 0, vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, vp);
    // Whatever frame buffer is bound at creation becomes the base target, with the size of the
    // current viewport.
    setTarget(static_cast<GLuint>(fbo), vp[2], vp[3]);
    // An error left by any call above fails the set-up; so does one already pending when init
    // began.
    return glGetError() == GL_NO_ERROR;
}

// Besides switching context this binds the top frame again, because an upload's destructor may
// have made another renderer's context current.
void GlRenderer::makeCurrent() {
    owner_->activate();
    bindFrame(frames_.back());
}

// Replaces the base target and resets its viewport to the full size. The flush comes first because
// batched quads belong to the old target. While another target is pushed, the new values are only
// stored, and popTarget binds them on the way back.
void GlRenderer::setTarget(GLuint framebuffer, int width, int height) {
    flush();
    frames_.front().fbo = framebuffer;
    frames_.front().width = width;
    frames_.front().height = height;
    frames_.front().viewX = frames_.front().viewY = 0;
    frames_.front().viewWidth = width;
    frames_.front().viewHeight = height;
    if (frames_.size() == 1) bindFrame(frames_.front());
}

// Moves only the viewport of the base frame. Its width and height stay as they are, and readPixels
// still measures by those.
void GlRenderer::setViewport(int x, int y, int width, int height) {
    flush();
    Frame& f = frames_.front();
    f.viewX = x;
    f.viewY = y;
    f.viewWidth = width;
    f.viewHeight = height;
    if (frames_.size() == 1) bindFrame(f);
}

// Frame buffer, viewport and clips belong together: each frame keeps its own clips, so they are
// applied again whenever the frame changes.
void GlRenderer::bindFrame(const Frame& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    glViewport(f.viewX, f.viewY, f.viewWidth, f.viewHeight);
    applyClipState(f);
}

void GlRenderer::beginFrame() {
    flush();
    owner_->activate();
    // Drops targets still pushed from an earlier frame, leaving the base one.
    frames_.resize(1);
    Frame& f = frames_.front();
    // Read anew each frame, so a change of the visible size takes effect with the next one.
    Size v = Director::get().getVisibleSize();
    f.area = Rect(0, 0, v.width, v.height);
    f.clips.clear();
    // Reset after the flush above, so leftovers of the previous frame are not counted in this one.
    stats_ = {};
    bindFrame(f);
    clear(clearColor_);
}

void GlRenderer::renderFrame() {
    beginFrame();
    Director::get().render(*this);
    endFrame();
}

// Sends drawing to t until the matching popTarget, with area stretched over the whole target. The
// new frame starts without clips; those of the frame below stay with it.
void GlRenderer::pushTarget(const RenderTarget& t, Rect area) {
    flush();
    owner_->activate();
    frames_.push_back({t.framebuffer(), t.width(), t.height(), 0, 0, t.width(), t.height(), area, {}});
    bindFrame(frames_.back());
}

void GlRenderer::popTarget() {
    // The base frame must stay, since the other methods use front() and back() without checking.
    if (frames_.size() <= 1) {
        logLine("renderer: popTarget without pushTarget");
        return;
    }
    // The flush takes its projection from the top frame, so it must run before the pop.
    flush();
    frames_.pop_back();
    bindFrame(frames_.back());
}

// Batched quads are drawn first; otherwise they would appear on top of the cleared picture.
void GlRenderer::clear(Color4B c) {
    flush();
    float a = c.a / 255.0f;
    // The frame holds premultiplied colours, so red 255 at alpha 128 clears to about 0.5 red and
    // 0.5 alpha.
    glClearColor(c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a);
    glClearStencil(0);
    // glClear obeys the stencil mask, so it is opened to clear all eight bits.
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Returns the GL name of the picture, uploading it if this renderer has no upload of it yet, or 0
// when there is nothing to draw. Pixels changed later are not noticed here as long as t.gpu keeps
// the upload.
GLuint GlRenderer::textureFor(const Texture& t) {
    if (auto* up = dynamic_cast<TextureGl*>(t.gpu.get()); up && up->owner.lock() == owner_) return up->texture.id();
    size_t bytes = static_cast<size_t>(std::max(t.width, 0)) * static_cast<size_t>(std::max(t.height, 0)) * 4;
    // Too few bytes for the stated size would make the copy below read past the end.
    if (bytes == 0 || t.rgba.size() < bytes) return 0;
    if (t.width > maxTextureSize_ || t.height > maxTextureSize_) {
        logLine("renderer: picture too large for this GL: " + t.name);
        auto none = std::make_shared<TextureGl>();  // an empty upload, so the line comes once
        none->owner = owner_;
        t.gpu = std::move(none);
        return 0;
    }
    // Premultiply once, on upload.
    std::vector<uint8_t> px(t.rgba.begin(), t.rgba.begin() + static_cast<long>(bytes));
    for (size_t i = 0; i < bytes; i += 4) {
        unsigned a = px[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255, which is 100.
        px[i] = static_cast<uint8_t>((px[i] * a + 127) / 255);
        px[i + 1] = static_cast<uint8_t>((px[i + 1] * a + 127) / 255);
        px[i + 2] = static_cast<uint8_t>((px[i + 2] * a + 127) / 255);
    }
    auto up = std::make_shared<TextureGl>();
    up->owner = owner_;
    up->texture = gl::makeTexture();
    // This does not disturb an open batch, because prepareDraw binds the batch's own texture
    // again.
    glBindTexture(GL_TEXTURE_2D, up->texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // ES 2.0 samples pictures whose sides are not powers of two only with clamping, and clamping
    // keeps the opposite edge from bleeding in.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.glId = up->texture.id();
    // An upload of another renderer is deleted in its own context: come back to ours after.
    auto previous = std::exchange(t.gpu, std::move(up));
    if (previous) {
        previous.reset();
        makeCurrent();
    }
    return t.glId;
}

// Looks first at the upload kept on p, then among programs already built from the same two
// sources, and only then builds. A null p, or one that failed before, gets the default program, so
// the result is a usable program in each case.
GlRenderer::ProgramGl* GlRenderer::programFor(const ShaderProgram* p) {
    if (!p || p->failed_) return defaultProgram_.get();
    if (auto* up = dynamic_cast<ProgramGl*>(p->gpu_.get()); up && up->owner.lock() == owner_) return up;
    auto key = std::make_pair(p->vertexSource(), p->fragmentSource());
    auto found = programs_.find(key);
    if (found == programs_.end()) {
        std::string error;
        std::shared_ptr<ProgramGl> built = build(p->vertexSource(), p->fragmentSource(), error);
        // Counts attempts, so a failed build is included.
        stats_.programsLinked += 1;
        if (!built) logLine("shader program failed, drawing with the default: " + error);
        // A failed build is stored as null, so other objects with the same sources neither compile
        // nor log it again.
        found = programs_.emplace(std::move(key), std::move(built)).first;
    }
    if (!found->second) {
        p->failed_ = true;
        return defaultProgram_.get();
    }
    auto previous = std::exchange(p->gpu_, found->second);
    if (previous) {
        previous.reset();
        makeCurrent();
    }
    return found->second.get();
}

// While a stencil program is set it replaces the program of each quad. If it failed to build,
// custom becomes null along with it, so no uniforms are looked up for the default program.
void GlRenderer::applyOverrides(ProgramGl*& program, const ShaderProgram*& custom, BlendFunc& blend) {
    if (stencilProgram_) {
        program = programFor(stencilProgram_);
        custom = program == defaultProgram_.get() ? nullptr : stencilProgram_;
    }
    if (blendOverride_) blend = *blendOverride_;
}

// A quad joins the open batch only if texture, program, shader object and blend all match and its
// four vertices still fit; quad 8193 starts a new one. Two shader objects may share a program yet
// hold different uniforms, hence the separate test of custom.
void GlRenderer::useBatch(GLuint texture, ProgramGl* program, const ShaderProgram* custom, BlendFunc blend) {
    // An empty batch starts afresh, so a program's uniforms are read again after every flush.
    if (vertices_.empty() || texture != batchTexture_ || program != batchProgram_ || custom != batchCustom_ ||
        !(blend == batchBlend_) || vertices_.size() + 4 > kMaxQuads * 4) {
        // Must come before the assignments below, as it draws the old quads with the old batch
        // state.
        flush();
        batchTexture_ = texture;
        batchProgram_ = program;
        batchCustom_ = custom;
        batchBlend_ = blend;
        batchUniforms_.clear();
        if (custom && program != defaultProgram_.get()) {
            for (const auto& [name, u] : custom->uniforms()) {
                // Values are copied, so the batch is drawn with what they were when it began.
                // Names the program does not use give -1 and are left out.
                GLint loc = program->location(name);
                if (loc >= 0) batchUniforms_.push_back({loc, u.components, {u.value[0], u.value[1], u.value[2], u.value[3]}});
            }
        }
    }
}

// Corners are transformed here and not in the shader, so quads with different world transforms can
// share one draw call.
void GlRenderer::addQuad(GLuint texture, ProgramGl* program, const ShaderProgram* custom, BlendFunc blend,
                         const Affine& world, Size size, Color4B color, bool flipX, bool flipY) {
    applyOverrides(program, custom, blend);
    // Invisible under the normal blend; a custom program may ignore the colour, so it still draws.
    if (color.a == 0 && blend == BlendFunc{} && !custom) return;
    useBatch(texture, program, custom, blend);
    float a = color.a / 255.0f;
    // Premultiplies the tint to match the texture: 200 at alpha 128 becomes 100. Alpha itself is
    // stored unchanged.
    auto pm = [a](uint8_t c) { return static_cast<uint8_t>(std::lround(c * a)); };
    uint8_t r = pm(color.r), g = pm(color.g), b = pm(color.b);
    // Node space lower-left is the picture's bottom row: v = 1 there, 0 at the top.
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float vBottom = flipY ? 0.0f : 1.0f, vTop = 1.0f - vBottom;
    // This order has to match the index pattern built in init.
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = world.apply(corners[i]);
        vertices_.push_back({p.x, p.y, us[i], vs[i], r, g, b, color.a});
    }
}

void GlRenderer::fillRect(const Affine& world, Size size, Color4B color) {
    addQuad(white_.id(), defaultProgram_.get(), nullptr, BlendFunc{}, world, size, color, false, false);
}

// Draws nothing if the sprite has no texture or textureFor has no upload for it.
void GlRenderer::drawSprite(const SpriteQuad& q) {
    if (!q.texture) return;
    GLuint tex = textureFor(*q.texture);
    if (!tex) return;
    ProgramGl* program = programFor(q.program);
    // When programFor fell back to the default, the sprite's own uniforms no longer apply.
    const ShaderProgram* custom = program == defaultProgram_.get() ? nullptr : q.program;
    addQuad(tex, program, custom, q.blend, q.world, q.size, q.color, q.flipX, q.flipY);
}

// Sets program, blend, texture and vertex layout anew for each draw, so it does not depend on what
// earlier GL calls left behind. flush and drawTexturedPolygon share it and then issue their own
// draw call.
void GlRenderer::prepareDraw(ProgramGl* program, GLuint texture, BlendFunc blend, const std::vector<Vertex>& vertices) {
    const Frame& f = frames_.back();
    // glUniform calls act on the program in use, so this precedes them, including those that flush
    // makes afterwards.
    glUseProgram(program->program.id());
    float m[16];
    ortho(f.area, m);
    if (program->projection >= 0) glUniformMatrix4fv(program->projection, 1, GL_FALSE, m);
    if (program->sampler >= 0) glUniform1i(program->sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    glBlendFunc(glFactor(blend.src), glFactor(blend.dst));

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
    // Giving the buffer new storage each time lets the driver finish earlier draws from the old
    // data without waiting.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
}

// Draws the open batch and empties it; with no vertices it does nothing, so callers need not
// check.
void GlRenderer::flush() {
    if (vertices_.empty()) return;
    ProgramGl* p = batchProgram_ ? batchProgram_ : defaultProgram_.get();
    prepareDraw(p, batchTexture_, batchBlend_, vertices_);
    if (p != defaultProgram_.get()) {
        // GL keeps uniform values in the program between draws. Anything an earlier object set and
        // this batch does not set would carry over, so it goes back to 0 here.
        for (const auto& [location, components] : p->setUniforms) {
            bool mine = std::any_of(batchUniforms_.begin(), batchUniforms_.end(),
                                    [location = location](const UniformValue& u) { return u.location == location; });
            if (mine) continue;
            switch (components) {
                case 1: glUniform1f(location, 0); break;
                case 2: glUniform2f(location, 0, 0); break;
                case 3: glUniform3f(location, 0, 0, 0); break;
                default: glUniform4f(location, 0, 0, 0, 0); break;
            }
        }
        // Remembers what this batch sets, so a later batch that leaves it out can reset it.
        for (const auto& u : batchUniforms_) {
            bool known = std::any_of(p->setUniforms.begin(), p->setUniforms.end(),
                                     [&u](const auto& s) { return s.first == u.location; });
            if (!known) p->setUniforms.emplace_back(u.location, u.components);
        }
    }
    for (const auto& u : batchUniforms_) {
        switch (u.components) {
            case 1: glUniform1f(u.location, u.value[0]); break;
            case 2: glUniform2f(u.location, u.value[0], u.value[1]); break;
            case 3: glUniform3f(u.location, u.value[0], u.value[1], u.value[2]); break;
            default: glUniform4f(u.location, u.value[0], u.value[1], u.value[2], u.value[3]); break;
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());
    auto quads = static_cast<GLsizei>(vertices_.size() / 4);
    // The null pointer is an offset of 0 into the index buffer bound just above.
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    stats_.drawCalls += 1;
    stats_.quads += quads;
    // Comes last, since the draw needs the vertices. An empty list also tells useBatch to start a
    // new batch.
    vertices_.clear();
}

// Drawn at once as a triangle fan around the first point, so the outline should be convex, or at
// least wholly visible from that point. Fewer than three points, or a different number of uvs,
// draws nothing.
void GlRenderer::drawTexturedPolygon(const Texture& texture, const Affine& world, const std::vector<Vec2>& points,
                                     const std::vector<Vec2>& uvs, Color4B color) {
    if (points.size() < 3 || uvs.size() != points.size() || color.a == 0) return;
    GLuint tex = textureFor(texture);
    if (!tex) return;
    // What is batched so far lies below the polygon.
    flush();
    float a = color.a / 255.0f;
    auto pm = [a](uint8_t c) { return static_cast<uint8_t>(std::lround(c * a)); };
    const uint8_t r = pm(color.r), g = pm(color.g), b = pm(color.b);
    std::vector<Vertex> fan;
    fan.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = world.apply(points[i]);
        // uv (0, 0) is the picture's lower-left corner, whose texture row is the last one.
        fan.push_back({p.x, p.y, uvs[i].x, 1.0f - uvs[i].y, r, g, b, color.a});
    }
    prepareDraw(defaultProgram_.get(), tex, BlendFunc{}, fan);
    // A fan needs no indices, so the quad limit does not apply, and only the draw call is counted
    // in the stats.
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(fan.size()));
    stats_.drawCalls += 1;
}

}  // namespace eng
