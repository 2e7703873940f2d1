// The GLSL of the helper table's shaders, all in one place. The two wave shaders share one
// wave function; only their tints differ.
#include <string>

#include "app/common/constant/PublicMethodParts.h"

namespace common::pmethod {

namespace {

// Highest precision the fragment stage offers: the iris measures distances across a whole screen.
constexpr const char* kPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

// Transparent inside a soft-edged circle; distances in picture heights.
constexpr const char* kIris = R"(
uniform sampler2D u_texture;
uniform vec2 centre;
uniform float ratio;
uniform float lightRadius;
uniform float definition;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    float d = distance(vec2(v_texCoord.x * ratio, v_texCoord.y), vec2(centre.x * ratio, centre.y));
    if (d >= lightRadius) {
        gl_FragColor = c;
        return;
    }
    float t = definition > 0.0 ? min((lightRadius - d) / definition, 1.0) : 1.0;
    float a = 1.0 - t * t * (3.0 - 2.0 * t);
    // The colour is premultiplied: keep its straight colour and give it the new alpha.
    vec3 rgb = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
    gl_FragColor = vec4(rgb * a, a);
}
)";

// The picture's top edge becomes a moving wave: waveRow gives the picture row to sample for a
// point, below 0 where the point lies above the wave.
constexpr const char* kWave = R"(
uniform sampler2D u_texture;
uniform float u_high;
uniform float u_waveNum;
uniform float u_time;
uniform float u_offY;
varying vec2 v_texCoord;
float waveRow(vec2 uv) {
    return uv.y - u_offY + u_high * sin(u_time + uv.x * 3.1415926535 * u_waveNum);
}
)";

// The wave, tinted by colorRgb.
constexpr const char* kWaveTint = R"(
uniform vec4 colorRgb;
void main() {
    float y = waveRow(v_texCoord);
    if (y < 0.0) {
        gl_FragColor = vec4(0.0);
        return;
    }
    vec4 s = texture2D(u_texture, vec2(v_texCoord.x, y));
    gl_FragColor = vec4(s.rgb * colorRgb.rgb * colorRgb.a, s.a * colorRgb.a);
}
)";

// The wave, tinted by a mix of two colours.
constexpr const char* kMixTint = R"(
uniform vec4 star_color;
uniform vec4 end_color;
uniform float step;
void main() {
    float y = waveRow(v_texCoord);
    if (y < 0.0) {
        gl_FragColor = vec4(0.0);
        return;
    }
    vec4 k = star_color * (1.0 - step) + end_color * step;
    vec4 s = texture2D(u_texture, vec2(v_texCoord.x, y));
    gl_FragColor = vec4(s.rgb * k.rgb * k.a, s.a * k.a);
}
)";

}  // namespace

const std::string& irisFragment() {
    static const std::string source = std::string(kPrecision) + kIris;
    return source;
}

const std::string& waveFragment() {
    static const std::string source = std::string(kPrecision) + kWave + kWaveTint;
    return source;
}

const std::string& mixFragment() {
    static const std::string source = std::string(kPrecision) + kWave + kMixTint;
    return source;
}

std::shared_ptr<eng::ShaderProgram> program(const std::string& fragment) {
    return eng::ShaderProgram::createWithFragment(fragment);
}

}  // namespace common::pmethod
