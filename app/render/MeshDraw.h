#pragma once
// One mesh to draw this frame, as the world collector hands it to MeshPass: the triangles, where
// they are, how they look. A skinned mesh comes with its bone matrices, which the vertex shader
// blends; one with more bones than the shader holds comes already deformed by the collector.

#include "app/render/GlApi.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

#include <memory>
#include <vector>

namespace pw {
class Mesh;
}

namespace pw::app {

struct MeshDraw {
    /// The bone matrices the lit shader holds.
    static constexpr std::size_t MOST_GPU_BONES = 32;

    std::shared_ptr<const pw::Mesh> mesh;
    /// Object to world; unused for skinned meshes, whose bones place them.
    pw::Mat4 model;
    /// When not empty: per bone, from the mesh's space into world space (skinned on the GPU).
    std::vector<pw::Mat4> bones;
    /// The material's main colour; alpha < 1 draws the mesh as a translucent ghost.
    pw::Color colour;
    /// 0 draws untextured.
    GLuint texture = 0;
    /// Hull thickness in world units (the material's "_Outline"); 0 draws no outline.
    float outline = 0.0f;
    pw::Color outlineColour{0.05f, 0.05f, 0.08f, 1.0f};
    /// Shaders named "Unlit/..." draw their colour without light.
    bool unlit = false;
    /// When not empty: world-space positions and normals that replace the mesh's own (too many bones).
    std::vector<pw::Vec3> skinnedPositions;
    std::vector<pw::Vec3> skinnedNormals;
    /// Later orders draw later among meshes of the same kind.
    int sortingOrder = 0;
    /// Distance from the camera, for back-to-front ordering of translucent meshes.
    float depth = 0.0f;

    bool translucent() const { return colour.a < 0.999f; }
};

} // namespace pw::app
