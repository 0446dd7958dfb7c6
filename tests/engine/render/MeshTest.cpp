/*
 * Checks the geometry of the generated meshes: bounds, array sizes, winding and normals.
 * shapeCases() supplies the same list of shapes with their expected sizes to two tests, so a shape
 * added there is covered by both.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <string>

namespace pw {
namespace {

struct ShapeCase {
    std::string label;
    std::shared_ptr<const Mesh> mesh;
    Vec3 size;
};

// The capsule arguments begin with radius and full height, ends included: 0.25 and 3 give a size
// of (0.5, 3, 0.5). A height below twice the radius cannot shorten it, so radius 1 with height 1
// still measures 2 each way.
std::vector<ShapeCase> shapeCases() {
    return {
        {"unit box", Mesh::primitive(PrimitiveShape::Box), {1, 1, 1}},
        {"unit sphere", Mesh::primitive(PrimitiveShape::Sphere), {1, 1, 1}},
        {"unit capsule", Mesh::primitive(PrimitiveShape::Capsule), {1, 2, 1}},
        {"unit quad", Mesh::primitive(PrimitiveShape::Quad), {1, 1, 0}},
        {"flat box", Mesh::box({2, 0.5f, 3}), {2, 0.5f, 3}},
        {"coarse sphere", Mesh::sphere(2.0f, 4, 2), {4, 4, 4}},
        {"tall capsule", Mesh::capsule(0.25f, 3.0f, 8, 5), {0.5f, 3, 0.5f}},
        {"capsule shorter than its ends", Mesh::capsule(1.0f, 1.0f, 8, 4), {2, 2, 2}},
        {"wide quad", Mesh::quad({4, 2}), {4, 2, 0}},
    };
}

TEST(MeshTest, PrimitiveBoundsAreCentredAndSized) {
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(Vec3::approxEqual(c.mesh->bounds().center, Vec3::zero()));
        EXPECT_TRUE(Vec3::approxEqual(c.mesh->bounds().size(), c.size, 1e-5f)) << c.mesh->bounds();
    }
}

// Each triangle must face along its vertices' normals, and every normal must be a unit vector.
TEST(MeshTest, PrimitiveTrianglesFaceOutwardWithUnitNormals) {
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.label);
        const Mesh& m = *c.mesh;
        ASSERT_EQ(m.normals.size(), m.vertexCount());
        ASSERT_EQ(m.uvs.size(), m.vertexCount());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_GT(m.triangleCount(), 0u);
        for (const Vec3& n : m.normals) EXPECT_NEAR(n.length(), 1.0f, 1e-5f);
        for (std::size_t t = 0; t < m.triangleCount(); ++t) {
            const std::uint32_t a = m.indices[3 * t], b = m.indices[3 * t + 1], cc = m.indices[3 * t + 2];
            ASSERT_LT(std::max({a, b, cc}), m.vertexCount());
            // The cross product points to the side from which the triangle is meant to be seen.
            // Its dot product with the summed vertex normals is positive when the two agree, and
            // swapping two indices would turn it negative.
            const Vec3 face = Vec3::cross(m.positions[b] - m.positions[a], m.positions[cc] - m.positions[a]);
            ASSERT_GT(face.length(), 1e-9f) << "triangle " << t << " has no area";
            const Vec3 normals = m.normals[a] + m.normals[b] + m.normals[cc];
            EXPECT_GT(Vec3::dot(face, normals), 0.0f) << "triangle " << t << " faces inward";
        }
    }
}

TEST(MeshTest, QuadFacesACameraLookingAlongForward) {
    const Mesh& quad = *Mesh::primitive(PrimitiveShape::Quad);
    // The front looks towards -forward, back at a camera that looks along +forward.
    for (const Vec3& n : quad.normals) EXPECT_EQ(n, Vec3::back());
}

TEST(MeshTest, RecalculatedBoundsFollowEditedPositions) {
    auto mesh = Mesh::box();
    for (Vec3& p : mesh->positions) p += Vec3(10, 0, 0);
    mesh->recalculateBounds();
    EXPECT_TRUE(Vec3::approxEqual(mesh->bounds().center, {10, 0, 0}));
    Mesh empty;
    // A mesh without vertices must give a zero size, not bounds left at their starting extremes.
    empty.recalculateBounds();
    EXPECT_EQ(empty.bounds().size(), Vec3::zero());
}

} // namespace
} // namespace pw
