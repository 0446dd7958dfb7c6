#include "app/render/BloomPass.h"

#include <algorithm>
#include <cmath>

namespace pw::app {
namespace {

// A triangle covering the screen, made from the vertex index alone.
constexpr const char* FULL_SCREEN = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* BRIGHT = R"(
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColour;
void main() {
    vec3 c = texture(uTexture, vUv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    // Soft knee from 0.6 to 1.0: only the light parts of the picture glow.
    float weight = smoothstep(0.6, 1.0, brightness);
    outColour = vec4(c * weight, 1.0);
}
)";

constexpr const char* BLUR = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uStep;
layout(location = 0) out vec4 outColour;
void main() {
    const float w0 = 0.2270270270;
    const float w1 = 0.3162162162;
    const float w2 = 0.0702702703;
    vec3 sum = texture(uTexture, vUv).rgb * w0;
    sum += texture(uTexture, vUv + uStep * 1.3846153846).rgb * w1;
    sum += texture(uTexture, vUv - uStep * 1.3846153846).rgb * w1;
    sum += texture(uTexture, vUv + uStep * 3.2307692308).rgb * w2;
    sum += texture(uTexture, vUv - uStep * 3.2307692308).rgb * w2;
    outColour = vec4(sum, 1.0);
}
)";

constexpr const char* COMBINE = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform sampler2D uGlow;
uniform float uStrength;
uniform vec3 uTint;
layout(location = 0) out vec4 outColour;
void main() {
    vec3 scene = texture(uTexture, vUv).rgb;
    // Scaled so that the win's full bloom is a strong haze over a light scene, not a white screen.
    vec3 glow = texture(uGlow, vUv).rgb * uTint * uStrength * 1.4;
    // Screen blend keeps the sum below white where the picture is already bright.
    outColour = vec4(1.0 - (1.0 - scene) * (1.0 - glow), 1.0);
}
)";

constexpr const char* COPY = R"(
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColour;
void main() { outColour = vec4(texture(uTexture, vUv).rgb, 1.0); }
)";

// The glow is worked out at an eighth of the picture's size, with two rounds of blur whose spreads
// add up (in variance) to the reach of four rounds at a quarter size: the same haze in fewer, smaller
// passes, which is what a software renderer pays for.
constexpr int DOWNSCALE = 8;
constexpr float BLUR_SPREADS[] = {1.5f, 2.3f};

} // namespace

BloomPass::~BloomPass() {
    if (_emptyArray != 0) glDeleteVertexArrays(1, &_emptyArray);
}

bool BloomPass::init() {
    glGenVertexArrays(1, &_emptyArray);
    return _bright.build("bloom bright", FULL_SCREEN, BRIGHT) && _blur.build("bloom blur", FULL_SCREEN, BLUR) &&
           _combine.build("bloom combine", FULL_SCREEN, COMBINE) && _copy.build("copy", FULL_SCREEN, COPY);
}

float BloomPass::strengthFor(float intensity) {
    if (!(intensity > 0.0f)) return 0.0f;
    return 1.0f - std::exp(-intensity / 60.0f);
}

void BloomPass::drawFullScreen(const ShaderProgram& program, GLuint texture) {
    program.use();
    glUniform1i(program.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void BloomPass::apply(const RenderTarget& source, RenderTarget& destination, float strength, pw::Color tint) {
    destination.ensure(source.width(), source.height(), false);
    applyInto(source, &destination, destination.width(), destination.height(), strength, tint);
}

void BloomPass::applyToWindow(const RenderTarget& source, int width, int height, float strength, pw::Color tint) {
    applyInto(source, nullptr, width, height, strength, tint);
}

void BloomPass::applyInto(const RenderTarget& source, const RenderTarget* destination, int width, int height,
                          float strength, pw::Color tint) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (strength > 0.0f) makeGlow(source);
    if (destination) {
        destination->bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }
    if (strength > 0.0f) combine(source, strength, tint);
    else drawFullScreen(_copy, source.colourTexture());
}

void BloomPass::makeGlow(const RenderTarget& source) {
    const int width = std::max(1, source.width() / DOWNSCALE);
    const int height = std::max(1, source.height() / DOWNSCALE);
    _ping.ensure(width, height, false);
    _pong.ensure(width, height, false);
    _ping.bind();
    drawFullScreen(_bright, source.colourTexture());
    for (const float spread : BLUR_SPREADS) {
        _blur.use();
        glUniform2f(_blur.uniform("uStep"), spread / static_cast<float>(width), 0.0f);
        _pong.bind();
        drawFullScreen(_blur, _ping.colourTexture());
        _blur.use();
        glUniform2f(_blur.uniform("uStep"), 0.0f, spread / static_cast<float>(height));
        _ping.bind();
        drawFullScreen(_blur, _pong.colourTexture());
    }
}

void BloomPass::combine(const RenderTarget& source, float strength, pw::Color tint) {
    _combine.use();
    glUniform1f(_combine.uniform("uStrength"), strength);
    glUniform3f(_combine.uniform("uTint"), tint.r, tint.g, tint.b);
    glUniform1i(_combine.uniform("uGlow"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _ping.colourTexture());
    drawFullScreen(_combine, source.colourTexture());
}

} // namespace pw::app
