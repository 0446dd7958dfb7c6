#pragma once
// Bloom on the finished 3D picture: the bright parts gathered and blurred in one pass into a small
// glow image, and that light added back. The volume's intensity (unbounded, about 0..150 as authored) maps to a strength
// in [0, 1) by 1 - exp(-intensity / 60), so a win's burst glows strongly without washing out.

#include "app/render/RenderTarget.h"
#include "app/render/ShaderProgram.h"
#include "engine/math/Color.h"

namespace pw::app {

class BloomPass {
public:
    BloomPass() = default;
    ~BloomPass();
    BloomPass(const BloomPass&) = delete;
    BloomPass& operator=(const BloomPass&) = delete;

    bool init();
    /// init() in two halves, with the shaders compiling between them (ShaderProgram::start).
    void start();
    bool finish();
    /// How much of the blurred light is added for a volume intensity; 0 for intensity <= 0.
    static float strengthFor(float intensity);
    /// Reads source and writes source plus glow into destination (same size). With a strength of 0
    /// it only copies.
    void apply(const RenderTarget& source, RenderTarget& destination, float strength, pw::Color tint = pw::Color::white());
    /// As apply, with the window's own framebuffer of width x height pixels as the destination.
    void applyToWindow(const RenderTarget& source, int width, int height, float strength,
                       pw::Color tint = pw::Color::white());

private:
    void drawFullScreen(const ShaderProgram& program, GLuint texture);
    /// apply's work with destination (or, when null, the window's framebuffer of width x height).
    void applyInto(const RenderTarget& source, const RenderTarget* destination, int width, int height,
                   float strength, pw::Color tint);
    /// The blurred light of source, left in _glow; strength > 0.
    void makeGlow(const RenderTarget& source);
    /// Source plus the glow into the bound framebuffer.
    void combine(const RenderTarget& source, float strength, pw::Color tint);

    ShaderProgram _glowProgram;
    ShaderProgram _combine;
    ShaderProgram _copy;
    RenderTarget _glow;
    GLuint _emptyArray = 0;
};

} // namespace pw::app
