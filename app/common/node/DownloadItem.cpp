/*
 * A touch-swallowing item whose look comes from a fragment program with a grey switch. Rendering
 * binds the touch and then calls hasDownload, which sets the switch to colour.
 */
#include "app/common/node/DownloadItem.h"

#include "engine/render/ShaderProgram.h"
#include "framework/Scene.h"

namespace common {

namespace {

// The exact comparison with 1.0 works because setSpriteGrey sends only 1.0 or 0.0. In grey mode an
// opaque pure red becomes 0.299 in all three channels.
constexpr const char* kGreyFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_setGray;
varying vec2 v_texCoord;
void main() {
    vec4 s = texture2D(u_texture, v_texCoord);
    if (u_setGray == 1.0) {
        gl_FragColor = s;
    } else {
        // Premultiplied in, premultiplied out: the weights are linear.
        float grey = dot(s.rgb, vec3(0.299, 0.587, 0.114));
        gl_FragColor = vec4(grey, grey, grey, s.a);
    }
}
)";

}  // namespace

DownloadItem::DownloadItem(const DownloadItemParams& params)
    : _layer(params.layer), _iniP(params.iniP), _image(params.image) {
    setClassName("DownloadItem");
    // Read once at construction; without a scene the name stays empty.
    if (const dv::Scene* scene = getScene()) _scenename = scene->getName();
}

std::shared_ptr<DownloadItem> DownloadItem::create(const DownloadItemParams& params) {
    return std::make_shared<DownloadItem>(params);
}

void DownloadItem::onRender() {
    bindTouch();
    hasDownload();
}

dv::TouchBegan DownloadItem::onTouchBegan(float /*x*/, float /*y*/) { return dv::SIGN_TOUCH_BEGAN_SWALLOWS; }

void DownloadItem::hasDownload() { setSpriteGrey(this, true); }

// Static, so it can be applied to other nodes too; a dead node is skipped.
void DownloadItem::setSpriteGrey(eng::Node* node, bool recovery) {
    if (!eng::alive(node)) return;
    auto program = eng::ShaderProgram::createWithFragment(kGreyFragment);
    program->setUniform("u_setGray", recovery ? 1.0f : 0.0f);
    node->setShaderProgram(program);
}

}  // namespace common
