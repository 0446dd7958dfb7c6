#include "app/render/MeshPass.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pw::app {
namespace {

constexpr const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform float uOutline;
uniform mat4 uBones[32];  // MeshDraw::MOST_GPU_BONES
uniform int uBoneCount;
#ifndef HULL
out vec3 vNormal;
out vec2 vUv;
#endif
mat4 bone(float index) { return uBones[clamp(int(index + 0.5), 0, uBoneCount - 1)]; }
void main() {
    mat4 model = uModel;
    mat4 normalMatrix = uNormalMatrix;
    if (uBoneCount > 0) {
        float total = aWeights.x + aWeights.y + aWeights.z + aWeights.w;
        if (aWeights.x == total) {
            // One bone (the body's every vertex): no blend to pay for.
            model = bone(aBones.x);
        } else {
            // The bones' blend, weights taken as shares of their sum (the mesh check allows a little off 1).
            model = (bone(aBones.x) * aWeights.x + bone(aBones.y) * aWeights.y + bone(aBones.z) * aWeights.z +
                     bone(aBones.w) * aWeights.w) * (1.0 / max(total, 1e-6));
        }
        normalMatrix = model;
    }
    vec3 normal = normalize((normalMatrix * vec4(aNormal, 0.0)).xyz);
    vec3 world = (model * vec4(aPosition, 1.0)).xyz + normal * uOutline;
#ifndef HULL
    vNormal = normal;
    vUv = aUv;
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Position, normal, texture coordinate; a mesh with bones adds four bone indices (small whole
// numbers, exact as floats) and four weights.
constexpr std::size_t FLOATS_PER_VERTEX = 8;
// Eight base floats, four indices from float 8 and four weights from float 12; the attribute
// offsets in upload() must match.
constexpr std::size_t FLOATS_PER_BONED_VERTEX = 16;

constexpr const char* MESH_FRAGMENT = R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uFlat;
uniform vec3 uLight;
layout(location = 0) out vec4 outColour;
void main() {
    vec4 base = uColour;
    if (uTextured == 1) base *= texture(uTexture, vUv);
    if (uFlat == 1) {
        outColour = base;
        return;
    }
    vec3 n = normalize(vNormal);
    // Wrapped diffuse keeps the shadow side readable on a phone screen.
    float diffuse = clamp(dot(n, uLight) * 0.5 + 0.5, 0.0, 1.0);
    float light = 0.35 + 0.75 * diffuse * diffuse;
    outColour = vec4(base.rgb * light, base.a);
}
)";

// The outline's hull: the same placement with nothing carried to its fragments but the flat colour,
// so that the second drawing of a mesh pays for no interpolated normal or texture coordinate.
constexpr const char* HULL_DEFINE = "#define HULL\n";
constexpr const char* HULL_FRAGMENT = R"(
uniform vec4 uColour;
layout(location = 0) out vec4 outColour;
void main() { outColour = uColour; }
)";

// The inverse transpose carries normals through non-uniform scales.
pw::Mat4 normalMatrix(const pw::Mat4& model) {
    const pw::Mat4 inverse = model.inverse();
    pw::Mat4 transposed;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) transposed.at(c, r) = inverse.at(r, c);
    }
    return transposed;
}

// A convex mesh culled to its front faces is one layer already; bones may fold it, so a bent one
// is not trusted. The depth pass costs as much as the colour pass on a software GL.
bool needsDepthPass(const MeshDraw& draw) {
    return !draw.mesh->convex || !draw.bones.empty() || !draw.skinnedPositions.empty();
}

// Translucent draws of one look (the parts of one ghost) are drawn as one layer.
bool sameLook(const MeshDraw& a, const MeshDraw& b) {
    return a.colour == b.colour && a.texture == b.texture && a.outline == b.outline &&
           a.outlineColour == b.outlineColour && a.unlit == b.unlit && a.sortingOrder == b.sortingOrder;
}

// Zeroes the names as well, so a second call does nothing and upload() would create them afresh.
void deleteBuffers(GLuint& vertexArray, GLuint& vertexBuffer, GLuint& indexBuffer) {
    if (indexBuffer != 0) glDeleteBuffers(1, &indexBuffer);
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
    vertexArray = vertexBuffer = indexBuffer = 0;
}

} // namespace

MeshPass::~MeshPass() {
    for (auto& [key, b] : _static) deleteBuffers(b.vertexArray, b.vertexBuffer, b.indexBuffer);
    deleteBuffers(_dynamic.vertexArray, _dynamic.vertexBuffer, _dynamic.indexBuffer);
}

MeshPass::Uniforms MeshPass::Uniforms::of(const ShaderProgram& p) {
    return {p.uniform("uModel"),   p.uniform("uNormalMatrix"), p.uniform("uViewProjection"),
            p.uniform("uOutline"), p.uniform("uBoneCount"),    p.uniform("uBones[0]"),
            p.uniform("uColour"),  p.uniform("uTexture"),      p.uniform("uTextured"),
            p.uniform("uFlat"),    p.uniform("uLight")};
}

bool MeshPass::init() {
    start();
    return finish();
}

void MeshPass::start() {
    _lit.start("lit mesh", MESH_VERTEX, MESH_FRAGMENT);
    _hull.start("outline hull", std::string(HULL_DEFINE) + MESH_VERTEX, HULL_FRAGMENT);
}

bool MeshPass::finish() {
    if (!_lit.finish() || !_hull.finish()) return false;
    _at = Uniforms::of(_lit);
    _hullAt = Uniforms::of(_hull);
    return true;
}

// The map's key is a bare pointer, so only the weak reference tells whether the mesh still lives.
// erase() returns the next entry, which keeps the loop valid while removing.
void MeshPass::collect() {
    for (auto it = _static.begin(); it != _static.end();) {
        if (it->second.source.expired()) {
            deleteBuffers(it->second.vertexArray, it->second.vertexBuffer, it->second.indexBuffer);
            it = _static.erase(it);
        } else {
            ++it;
        }
    }
}

// Interleaves the vertices and sends them to the given buffers, creating these on first use.
// Deformed positions, when given, must hold one entry per vertex. A missing normal falls back to
// the mesh's own, then to straight up; a missing texture coordinate to the default one.
void MeshPass::upload(Buffers& b, const MeshDraw& draw, bool indicesToo) {
    const pw::Mesh& mesh = *draw.mesh;
    const bool skinned = !draw.skinnedPositions.empty();
    // Only meshes the shader bends carry bones and weights: the software renderer pays per float.
    const bool withBones = !skinned && mesh.boneWeights.size() == mesh.vertexCount();
    const std::size_t floats = withBones ? FLOATS_PER_BONED_VERTEX : FLOATS_PER_VERTEX;
    const std::size_t count = mesh.vertexCount();
    std::vector<float> interleaved;
    interleaved.reserve(count * floats);
    for (std::size_t i = 0; i < count; ++i) {
        const pw::Vec3 p = skinned ? draw.skinnedPositions[i] : mesh.positions[i];
        const pw::Vec3 n = skinned && i < draw.skinnedNormals.size() ? draw.skinnedNormals[i]
                           : i < mesh.normals.size()                ? mesh.normals[i]
                                                                    : pw::Vec3{0, 1, 0};
        const pw::Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : pw::Vec2{};
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        if (!withBones) continue;
        const pw::BoneWeight& w = mesh.boneWeights[i];
        interleaved.insert(interleaved.end(), {static_cast<float>(w.bones[0]), static_cast<float>(w.bones[1]),
                                               static_cast<float>(w.bones[2]), static_cast<float>(w.bones[3]),
                                               w.weights[0], w.weights[1], w.weights[2], w.weights[3]});
    }
    if (b.vertexArray == 0) {
        glGenVertexArrays(1, &b.vertexArray);
        glGenBuffers(1, &b.vertexBuffer);
        glGenBuffers(1, &b.indexBuffer);
    }
    // The vertex array records the index buffer binding and the attribute pointers, so it has to
    // be bound first; otherwise they would land in whichever one was bound before.
    glBindVertexArray(b.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    // Starts at 0, so the first upload sets the layout; later only a switch between 8 and 16
    // floats does.
    if (b.floatsPerVertex != floats) {
        b.floatsPerVertex = floats;
        const auto stride = static_cast<GLsizei>(floats * sizeof(float));
        const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset * sizeof(float)); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(6));
        for (GLuint attribute : {3u, 4u}) {
            // A mesh that lost its weights must stop reading these attributes, whose old offsets
            // lie outside the 8-float vertex.
            if (!withBones) {
                glDisableVertexAttribArray(attribute);
                continue;
            }
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, stride, at(attribute == 3 ? 8 : 12));
        }
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 skinned ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    if (indicesToo) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), skinned ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    }
    b.source = draw.mesh;
    b.vertexCount = count;
    b.indexCount = mesh.indices.size();
}

MeshPass::Buffers& MeshPass::buffersFor(const MeshDraw& draw) {
    // A mesh skinned on the GPU keeps its own vertices: it is uploaded once like any other.
    if (!draw.skinnedPositions.empty()) {
        // The next deformed mesh overwrites these buffers, so they must be drawn before
        // buffersFor() is called again.
        upload(_dynamic, draw, true);
        return _dynamic;
    }
    // A new mesh gets an empty entry here, whose null source differs from draw.mesh and so forces
    // the first upload. References into a std::map stay valid as other entries are added.
    Buffers& b = _static[draw.mesh.get()];
    // Meshes carry no revision; a change of size (or a new mesh at a freed address) re-uploads.
    if (b.source.lock() != draw.mesh || b.vertexCount != draw.mesh->vertexCount() ||
        b.indexCount != draw.mesh->indices.size()) {
        upload(b, draw, true);
    }
    return b;
}

const MeshPass::Buffers* MeshPass::place(const MeshDraw& draw) {
    const Buffers& b = buffersFor(draw);
    if (b.indexCount == 0) return nullptr;
    setPlacement(draw, _at);
    glBindVertexArray(b.vertexArray);
    return &b;
}

void MeshPass::setPlacement(const MeshDraw& draw, const Uniforms& at) {
    glUniformMatrix4fv(at.model, 1, GL_FALSE, draw.model.data());
    glUniform1i(at.boneCount, static_cast<GLint>(draw.bones.size()));
    if (!draw.bones.empty()) {
        // Mat4 is sixteen column-major floats, so the list goes up as it is.
        static_assert(sizeof(pw::Mat4) == 16 * sizeof(float));
        glUniformMatrix4fv(at.bones, static_cast<GLsizei>(draw.bones.size()), GL_FALSE, draw.bones.front().data());
    }
    glUniformMatrix4fv(at.normalMatrix, 1, GL_FALSE, normalMatrix(draw.model).data());
}

void MeshPass::drawLook(const MeshDraw& draw, const Buffers& b) {
    glUniform1f(_at.outline, 0.0f);
    glUniform1i(_at.flat, draw.unlit ? 1 : 0);
    glUniform4f(_at.colour, draw.colour.r, draw.colour.g, draw.colour.b, draw.colour.a);
    glUniform1i(_at.textured, draw.texture != 0 ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, draw.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT, nullptr);
}

void MeshPass::drawHull(const MeshDraw& draw, const Buffers& b) {
    _hull.use();
    setPlacement(draw, _hullAt);
    glUniform1f(_hullAt.outline, draw.outline);
    const pw::Color& c = draw.outlineColour;
    glUniform4f(_hullAt.colour, c.r, c.g, c.b, c.a * draw.colour.a);
    // The hull's back faces only: it shows as a rim around the silhouette.
    glCullFace(GL_FRONT);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT, nullptr);
    _lit.use();
}

void MeshPass::orderForDrawing(std::vector<MeshDraw>& draws) {
    // Each translucent draw's layer: the first draw of its look, and the look's farthest depth.
    _layers.assign(draws.size(), Layer{});
    for (std::size_t i = 0; i < draws.size(); ++i) {
        _layers[i] = {i, draws[i].depth};
        if (!draws[i].translucent()) continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (_layers[j].first != j || !draws[j].translucent() || !sameLook(draws[i], draws[j])) continue;
            _layers[i].first = j;
            _layers[j].farthest = std::max(_layers[j].farthest, draws[i].depth);
            break;
        }
    }
    _order.resize(draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) _order[i] = i;
    // Solid first; translucent layers back to front, and within a layer front to back: with depth
    // written, a part behind another is hidden where they overlap instead of blended a second
    // time, so the ghost shows one clean layer and its overlaps cost no second blend.
    std::stable_sort(_order.begin(), _order.end(), [&](std::size_t i, std::size_t j) {
        const MeshDraw& a = draws[i];
        const MeshDraw& b = draws[j];
        if (a.translucent() != b.translucent()) return !a.translucent();
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (!a.translucent()) return false;
        const Layer& la = _layers[_layers[i].first];
        const Layer& lb = _layers[_layers[j].first];
        if (la.farthest != lb.farthest) return la.farthest > lb.farthest;
        if (la.first != lb.first) return la.first < lb.first;
        return a.depth < b.depth;
    });
    _ordered.clear();
    for (const std::size_t i : _order) _ordered.push_back(std::move(draws[i]));
    draws.swap(_ordered);
}

void MeshPass::draw(std::vector<MeshDraw>& draws, const pw::Mat4& view, const pw::Mat4& projection) {
    if (draws.empty()) return;
    _viewProjection = projection * view;
    orderForDrawing(draws);
    _hull.use();
    glUniformMatrix4fv(_hullAt.viewProjection, 1, GL_FALSE, _viewProjection.data());
    _lit.use();
    glUniformMatrix4fv(_at.viewProjection, 1, GL_FALSE, _viewProjection.data());
    const pw::Vec3 l = lightDirection;
    const float length = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
    glUniform3f(_at.light, l.x / length, l.y / length, l.z / length);
    glUniform1i(_at.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Meshes wind outward faces one way in world space; the view's z mirror turns that clockwise on screen.
    glFrontFace(GL_CW);
    for (const MeshDraw& d : draws) {
        // Its depth pass and colour share one placement; the hull's own program gets it once more.
        const Buffers* b = place(d);
        if (!b) continue;
        if (d.translucent()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_TRUE);
            if (needsDepthPass(d)) {
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glCullFace(GL_BACK);
                drawLook(d, *b);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            }
        } else {
            glDisable(GL_BLEND);
        }
        glCullFace(GL_BACK);
        drawLook(d, *b);
        if (d.outline > 0.0f) drawHull(d, *b);
    }
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace pw::app
