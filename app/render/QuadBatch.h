#pragma once
// Coloured, textured quads gathered per frame and drawn in submission order, one draw call per run
// of quads sharing a texture and kind: sprites, particles and line strips in the world, images and
// text on the interface. Text samples the red channel of the font atlas as coverage; a transition
// quad shows its picture inside a circle that grows from the centre with its progress (1 and more
// cover the whole quad), the look of the materials with the "Transition" shader.

#include "app/render/GlApi.h"
#include "app/render/ShaderProgram.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <array>
#include <vector>

namespace pw::app {

enum class QuadKind { Image, Text, Transition };

struct QuadCorner {
    pw::Vec3 position;
    pw::Vec2 uv;
};

class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool init();
    /// init() in two halves, with the shaders compiling between them (ShaderProgram::start).
    void start();
    bool finish();
    /// Starts a batch drawn with this matrix (world to clip, or pixels to clip).
    void begin(const pw::Mat4& toClip);
    /// Corners counter-clockwise from bottom-left; texture 0 draws plain colour.
    /// `progress` only matters to transition quads.
    void add(const std::array<QuadCorner, 4>& corners, pw::Color colour, GLuint texture, QuadKind kind = QuadKind::Image,
             float progress = 0.0f);
    /// An axis-aligned rectangle in the batch's plane z = 0, with its texture rectangle.
    void addRect(float x0, float y0, float x1, float y1, pw::Vec2 uv0, pw::Vec2 uv1, pw::Color colour, GLuint texture,
                 QuadKind kind = QuadKind::Image);
    /// Draws everything added since begin, with the blending state already set by the caller.
    void flush();
    std::size_t quadCount() const { return _vertices.size() / 4; }

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct Run {
        GLuint texture;
        QuadKind kind;
        float progress;
        std::size_t firstQuad;
        std::size_t quadCount;
    };

    ShaderProgram _program;
    GLint _toClipAt = -1, _textureAt = -1, _kindAt = -1, _progressAt = -1;  // looked up once, not per run
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _white = 0;
    std::size_t _indexCapacity = 0;
    pw::Mat4 _toClip;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
};

} // namespace pw::app
