#include "app/render/BloomPass.h"

#include <algorithm>
#include <cmath>
#include <string>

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

// The bright parts of the picture, gathered and blurred in one pass straight from the full-size
// picture into the small glow image: a square grid of GLOW_TAPS x GLOW_TAPS taps GLOW_TAP_SPACING
// pixels apart with Gaussian weights, each tap a bilinear read (so it sees a 2 x 2 block). One pass
// means one change of target instead of five, and a software GL pays for each change far more than
// for the taps. TAPS, MIDDLE and WEIGHTS are filled in by glowShader().
constexpr const char* GLOW = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uTapStep;  // GLOW_TAP_SPACING source pixels, in texture coordinates
layout(location = 0) out vec4 outColour;
const float WEIGHTS[TAPS] = float[TAPS](WEIGHTS_LIST);
void main() {
    vec3 sum = vec3(0.0);
    for (int j = 0; j < TAPS; ++j) {
        for (int i = 0; i < TAPS; ++i) {
            vec3 c = texture(uTexture, vUv + vec2(float(i) - MIDDLE, float(j) - MIDDLE) * uTapStep).rgb;
            // Soft knee from 0.6 to 1.0: only the light parts of the picture glow.
            float weight = smoothstep(0.6, 1.0, max(c.r, max(c.g, c.b)));
            sum += c * (weight * WEIGHTS[i] * WEIGHTS[j]);
        }
    }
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
    // The picture is as large as the target: each pixel reads its own texel, no filtering to pay for.
    vec3 scene = texelFetch(uTexture, ivec2(gl_FragCoord.xy), 0).rgb;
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

// The glow is worked out at a sixteenth of the picture's size. Its blur is a Gaussian of
// GLOW_SPREAD source pixels (the haze the earlier bright pass and two rounds of separable blur at an
// eighth of the size gave). The taps are as far apart as the glow image's pixels, so neighbouring
// glow pixels read the same points of the picture: a spacing off that grid shows as a lattice.
constexpr int DOWNSCALE = 16;
constexpr float GLOW_SPREAD = 36.0f;
constexpr float GLOW_TAP_SPACING = 16.0f;
constexpr int GLOW_TAPS = 10;

// The shader with its grid filled in: the weights along one axis, normalised to sum to one.
std::string glowShader() {
    const double middle = (GLOW_TAPS - 1) * 0.5;
    double weights[GLOW_TAPS];
    double sum = 0.0;
    for (int k = 0; k < GLOW_TAPS; ++k) {
        const double d = (k - middle) * GLOW_TAP_SPACING / GLOW_SPREAD;
        weights[k] = std::exp(-0.5 * d * d);
        sum += weights[k];
    }
    std::string list;
    for (int k = 0; k < GLOW_TAPS; ++k) list += (k ? ", " : "") + std::to_string(weights[k] / sum);
    std::string source = GLOW;
    const auto fill = [&source](const std::string& name, const std::string& value) {
        for (std::size_t at = source.find(name); at != std::string::npos; at = source.find(name, at + value.size())) {
            source.replace(at, name.size(), value);
        }
    };
    fill("WEIGHTS_LIST", list);
    fill("TAPS", std::to_string(GLOW_TAPS));
    fill("MIDDLE", std::to_string(middle));
    return source;
}

} // namespace

BloomPass::~BloomPass() {
    if (_emptyArray != 0) glDeleteVertexArrays(1, &_emptyArray);
}

bool BloomPass::init() {
    start();
    return finish();
}

void BloomPass::start() {
    glGenVertexArrays(1, &_emptyArray);
    _glowProgram.start("bloom glow", FULL_SCREEN, glowShader().c_str());
    _combine.start("bloom combine", FULL_SCREEN, COMBINE);
    _copy.start("copy", FULL_SCREEN, COPY);
}

bool BloomPass::finish() { return _glowProgram.finish() && _combine.finish() && _copy.finish(); }

float BloomPass::strengthFor(float intensity) {
    // NaN also ends here. Above 0 the curve flattens: 60 gives about 0.63 and 150 about 0.92.
    if (!(intensity > 0.0f)) return 0.0f;
    return 1.0f - std::exp(-intensity / 60.0f);
}

// Draws into whatever framebuffer is bound, with the texture on unit 0. Uniforms other than
// uTexture must be set on the program beforehand; they stay with it when it is made current again
// here.
void BloomPass::drawFullScreen(const ShaderProgram& program, GLuint texture) {
    program.use();
    glUniform1i(program.uniform("uTexture"), 0);
    // Selected each time because apply leaves unit 1 active before its last draw.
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
    if (destination) destination->bind();
    else RenderTarget::bindWindow(width, height);
    if (strength > 0.0f) combine(source, strength, tint);
    else drawFullScreen(_copy, source.colourTexture());
}

void BloomPass::makeGlow(const RenderTarget& source) {
    _glow.ensure(std::max(1, source.width() / DOWNSCALE), std::max(1, source.height() / DOWNSCALE), false);
    _glow.bind();
    _glowProgram.use();
    glUniform2f(_glowProgram.uniform("uTapStep"), GLOW_TAP_SPACING / static_cast<float>(source.width()),
                GLOW_TAP_SPACING / static_cast<float>(source.height()));
    drawFullScreen(_glowProgram, source.colourTexture());
}

void BloomPass::combine(const RenderTarget& source, float strength, pw::Color tint) {
    _combine.use();
    glUniform1f(_combine.uniform("uStrength"), strength);
    glUniform3f(_combine.uniform("uTint"), tint.r, tint.g, tint.b);
    glUniform1i(_combine.uniform("uGlow"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glow.colourTexture());
    drawFullScreen(_combine, source.colourTexture());
}

} // namespace pw::app
