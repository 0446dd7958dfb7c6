/*
 * Gathers quads on the CPU and draws them from one vertex upload per batch. add appends four
 * vertices and extends the last run or opens a new one; flush uploads the vertices, then walks the
 * runs and issues one draw call for each. The runs hold indices into the shared vertex list, so
 * the two are filled and cleared together. init, or start and then finish, has to succeed with the
 * GL context current before the first flush, and begin sets the matrix for what follows.
 */
#include "app/render/QuadBatch.h"

#include <cstdint>

namespace pw::app {
namespace {

constexpr const char* QUAD_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uToClip * vec4(aPosition, 1.0);
}
)";

constexpr const char* QUAD_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform int uKind;
uniform float uProgress;
layout(location = 0) out vec4 outColour;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 colour = uKind == 1 ? vec4(vColour.rgb, vColour.a * texel.r) : vColour * texel;
    if (uKind == 2) {
        // 0 at the centre, 1 in the corners; a soft rim keeps the growing edge from flickering.
        float reach = length(vUv - vec2(0.5)) * 1.41421356;
        colour.a *= 1.0 - smoothstep(uProgress - 0.04, uProgress, reach);
    }
    // Premultiplied output: the blend is (1, 1 - srcAlpha) everywhere quads are drawn.
    outColour = vec4(colour.rgb * colour.a, colour.a);
}
)";

} // namespace

QuadBatch::~QuadBatch() {
    if (_white != 0) glDeleteTextures(1, &_white);
    if (_indexBuffer != 0) glDeleteBuffers(1, &_indexBuffer);
    if (_vertexBuffer != 0) glDeleteBuffers(1, &_vertexBuffer);
    if (_vertexArray != 0) glDeleteVertexArrays(1, &_vertexArray);
}

bool QuadBatch::init() {
    start();
    return finish();
}

void QuadBatch::start() { _program.start("quads", QUAD_VERTEX, QUAD_FRAGMENT); }

bool QuadBatch::finish() {
    if (!_program.finish()) return false;
    _toClipAt = _program.uniform("uToClip");
    _textureAt = _program.uniform("uTexture");
    _kindAt = _program.uniform("uKind");
    _progressAt = _program.uniform("uProgress");
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // The vertex array records the index buffer binding and the attribute pointers made while it
    // is bound, which is why flush only binds the array to get them back.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // A vertex is nine packed floats: position at 0, uv at 3, colour at 5. These offsets, the
    // Vertex struct and the locations in QUAD_VERTEX have to change together.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);

    const std::uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void QuadBatch::begin(const pw::Mat4& toClip) {
    _toClip = toClip;
    _vertices.clear();
    _runs.clear();
}

void QuadBatch::add(const std::array<QuadCorner, 4>& corners, pw::Color colour, GLuint texture, QuadKind kind,
                    float progress) {
    // White reads as 1 in every channel, so the texel leaves the vertex colour as it is. Text on
    // it would look the same as Image; changing the kind lets both share a run.
    if (texture == 0) {
        texture = _white;
        if (kind == QuadKind::Text) kind = QuadKind::Image;
    }
    // Progress is part of what splits runs, so a stray value on other kinds would cost extra draw
    // calls.
    if (kind != QuadKind::Transition) progress = 0.0f;
    // Taken before the vertices are appended, so it is this quad's own index.
    const std::size_t quad = quadCount();
    // Only the last run is compared, which keeps the submission order: textures A, A, B, A give
    // three runs, starting at quads 0, 2 and 3.
    if (_runs.empty() || _runs.back().texture != texture || _runs.back().kind != kind || _runs.back().progress != progress) {
        _runs.push_back({texture, kind, progress, quad, 0});
    }
    ++_runs.back().quadCount;
    for (const QuadCorner& c : corners) {
        _vertices.push_back({c.position.x, c.position.y, c.position.z, c.uv.x, c.uv.y, colour.r, colour.g, colour.b, colour.a});
    }
}

void QuadBatch::addRect(float x0, float y0, float x1, float y1, pw::Vec2 uv0, pw::Vec2 uv1, pw::Color colour,
                        GLuint texture, QuadKind kind) {
    add({QuadCorner{{x0, y0, 0}, {uv0.x, uv0.y}}, QuadCorner{{x1, y0, 0}, {uv1.x, uv0.y}},
         QuadCorner{{x1, y1, 0}, {uv1.x, uv1.y}}, QuadCorner{{x0, y1, 0}, {uv0.x, uv1.y}}},
        colour, texture, kind);
}

void QuadBatch::flush() {
    if (_vertices.empty()) return;
    const std::size_t quads = quadCount();
    glBindVertexArray(_vertexArray);
    // The index pattern depends only on a quad's position in the batch, so a buffer built for more
    // quads serves any smaller batch. Quad 1 gets 4, 5, 6, 4, 6, 7.
    if (quads > _indexCapacity) {
        std::vector<std::uint32_t> indices;
        indices.reserve(quads * 6);
        for (std::uint32_t q = 0; q < quads; ++q) {
            for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        _indexCapacity = quads;
    }
    // The vertex array does not record this binding, so it is made again before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    _program.use();
    glUniformMatrix4fv(_toClipAt, 1, GL_FALSE, _toClip.data());
    glUniform1i(_textureAt, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : _runs) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glUniform1i(_kindAt, static_cast<GLint>(run.kind));
        glUniform1f(_progressAt, run.progress);
        // The offset is in bytes: a run starting at quad 2 begins at 2 * 6 * 4 = 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    // Emptying both lists makes a second flush draw nothing; the matrix stays until the next
    // begin.
    _vertices.clear();
    _runs.clear();
}

} // namespace pw::app
