#pragma once
// Triangles for the drawer: vertex positions, normals and texture coordinates with an index list,
// and the box that holds them. The primitive shapes (box, sphere, capsule, quad) are made in code;
// a skinned mesh also carries per-vertex bone weights and the bind pose of every bone.
// Triangles are wound so that cross(b - a, c - a) points out of the surface, along the normals.

#include "engine/core/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace pw {

enum class PrimitiveShape { Box, Sphere, Capsule, Quad };

/// Up to four bones moving one vertex; weights sum to 1.
struct BoneWeight {
    std::array<int, 4> bones{0, 0, 0, 0};
    std::array<float, 4> weights{1.0f, 0.0f, 0.0f, 0.0f};
};

class Mesh : public Asset {
public:
    /// A box of `size` (world units per axis) centred on the origin.
    static std::shared_ptr<Mesh> box(Vec3 size = Vec3::one());
    /// How finely the round shapes are cut by default: fine enough that a limb's outline stays
    /// within a third of a pixel of the true curve on a phone, coarse enough that a software GL,
    /// which pays per triangle, draws a whole body of them in time. The body mesh's generator cuts
    /// its parts the same, so that a ghost matched to the body covers it without depth fighting.
    static constexpr int ROUND_SEGMENTS = 16;
    static constexpr int ROUND_RINGS = 12;

    /// A sphere around the origin; `segments` around the y axis (>= 3), `rings` from pole to pole (>= 2).
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = ROUND_SEGMENTS, int rings = ROUND_RINGS);
    /// A capsule along y: `height` from tip to tip (at least 2 x radius), round ends of `radius`.
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = ROUND_SEGMENTS,
                                         int rings = ROUND_RINGS);
    /// A rectangle in the xy plane facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> quad(Vec2 size = Vec2(1.0f, 1.0f));
    /// The shared unit-sized shape (box 1, sphere diameter 1, capsule 1 x 2, quad 1 x 1); never change it.
    static std::shared_ptr<const Mesh> primitive(PrimitiveShape shape);

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    /// The box around every position, as of the last recalculateBounds (the shape makers call it).
    const Bounds& bounds() const { return _bounds; }
    void recalculateBounds();

    /// Local units.
    std::vector<Vec3> positions;
    /// Unit length, one per position.
    std::vector<Vec3> normals;
    /// Texture coordinates 0..1, one per position.
    std::vector<Vec2> uvs;
    /// Three per triangle, into positions.
    std::vector<std::uint32_t> indices;
    /// One per position when skinned, else empty.
    std::vector<BoneWeight> boneWeights;
    /// Per bone: from the mesh's space into the bone's space as the mesh was bound.
    std::vector<Mat4> bindPoses;
    /// Closed and convex (or flat), so that with back faces culled it covers each pixel once from
    /// any outside view, however it is scaled: the shape makers set it, a drawer may skip the depth
    /// pass that keeps a translucent mesh to its front layer. Whoever bends the vertices clears it.
    bool convex = false;

private:
    Bounds _bounds{};
};

} // namespace pw
