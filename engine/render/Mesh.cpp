/*
 * Makes the primitive shapes in code and measures the box around a mesh. A box is six calls of
 * addFace; sphere and capsule describe themselves as a list of rings that addRevolution turns into
 * vertices and triangles; the quad is written out directly. Each maker ends in finishShape, which
 * also computes the bounds. The bounds are stored, so code that moves positions later must call
 * recalculateBounds again.
 */
#include "engine/render/Mesh.h"

#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace pw {

namespace {

// One flat face of four corners around `centre`; cross(u, v) must point along the face's normal.
void addFace(Mesh& mesh, Vec3 centre, Vec3 u, Vec3 v) {
    // Each face gets its own four vertices, as corners shared between faces could not hold a flat
    // normal for each. The second face starts at 4 and so uses 4 5 6 and 4 6 7.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const Vec3 normal = Vec3::cross(u, v).normalized();
    // u and v are half edges: the face measures twice u by twice v.
    const Vec3 corners[4] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
    const Vec2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uv[i]);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + i);
}

struct Ring {
    float polarAngle;  // radians from +y
    float lift;        // added to y, for the two halves of a capsule
    float v;           // texture coordinate down the surface, 1 at the top
};

// A surface of revolution around y: rings of `segments` + 1 vertices (the seam is doubled for the
// texture), top to bottom, stitched with quads. Triangles at a pole that would have no area are left out.
void addRevolution(Mesh& mesh, float radius, int segments, const std::vector<Ring>& rings) {
    const auto perRing = static_cast<std::uint32_t>(segments + 1);
    for (const Ring& ring : rings) {
        // A pole ring still has segments + 1 vertices, all at one point, so that each keeps its
        // own texture coordinate.
        const float s = std::sin(ring.polarAngle);
        const float c = std::cos(ring.polarAngle);
        for (int j = 0; j <= segments; ++j) {
            const float azimuth = 2.0f * math::PI * static_cast<float>(j) / static_cast<float>(segments);
            const Vec3 normal{s * std::cos(azimuth), c, s * std::sin(azimuth)};
            mesh.positions.push_back(normal * radius + Vec3(0.0f, ring.lift, 0.0f));
            mesh.normals.push_back(normal);
            mesh.uvs.push_back({static_cast<float>(j) / static_cast<float>(segments), ring.v});
        }
    }
    const auto last = static_cast<std::uint32_t>(rings.size() - 1);
    for (std::uint32_t i = 0; i < last; ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // a and d lie on the upper ring, b and c below them. With 16 segments a ring has 17
            // vertices, so the quad at i = 1, j = 0 is a = 17, d = 18, b = 34, c = 35.
            const std::uint32_t a = i * perRing + j, d = a + 1, b = a + perRing, c = b + 1;
            // In the first row a and d coincide at the pole, in the last row b and c do, so each
            // of those rows gives one triangle per segment. A sphere of 16 segments and 12 rings
            // has 16 * 22 = 352 triangles.
            if (i != 0) mesh.indices.insert(mesh.indices.end(), {a, d, b});
            if (i + 1 != last) mesh.indices.insert(mesh.indices.end(), {d, c, b});
        }
    }
}

std::shared_ptr<Mesh> finishShape(std::shared_ptr<Mesh> mesh, const char* name) {
    mesh->name = name;
    mesh->convex = true;  // every shape made here is
    mesh->recalculateBounds();
    return mesh;
}

} // namespace

std::shared_ptr<Mesh> Mesh::box(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    const Vec3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
    // Opposite faces take their two edges in swapped order, which turns the cross product, and
    // with it normal and winding, outwards on both sides.
    addFace(*mesh, x, y, z);
    addFace(*mesh, -x, z, y);
    addFace(*mesh, y, z, x);
    addFace(*mesh, -y, x, z);
    addFace(*mesh, z, x, y);
    addFace(*mesh, -z, y, x);
    return finishShape(std::move(mesh), "Box");
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
    assert(segments >= 3 && rings >= 2 && "a sphere needs at least 3 segments and 2 rings");
    std::vector<Ring> list;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        list.push_back({math::PI * t, 0.0f, 1.0f - t});
    }
    auto mesh = std::make_shared<Mesh>();
    addRevolution(*mesh, radius, segments, list);
    return finishShape(std::move(mesh), "Sphere");
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments, int rings) {
    assert(segments >= 3 && rings >= 2 && "a capsule needs at least 3 segments and 2 rings");
    // Distance from the centre to the middle of each round end: 0.5 for radius 0.5 and height 2. A
    // height below twice the radius gives 0, and the shape becomes a sphere.
    const float lift = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (lift + radius);
    const int half = std::max(1, rings / 2);
    std::vector<Ring> list;
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? lift : -lift;
        // Without a straight middle the two equator rings would coincide and stitch into slivers.
        for (int i = (side == 1 && lift == 0.0f) ? 1 : 0; i <= half; ++i) {
            // The upper half runs from 0 to 90 degrees, the lower from 90 to 180. The last upper
            // and first lower ring share the angle but not the lift, so the quads between them
            // form the straight wall.
            const float angle = 0.5f * math::PI * (static_cast<float>(side) + static_cast<float>(i) / static_cast<float>(half));
            // Follows the height, not the angle, so the texture is spread evenly along the axis:
            // with the default sizes the upper equator lies at 0.5 / 2 + 0.5 = 0.75. A capsule of
            // no size would divide by zero, hence the fixed 0.5.
            const float height01 = total > 0.0f ? (y + radius * std::cos(angle)) / total + 0.5f : 0.5f;
            list.push_back({angle, y, height01});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    addRevolution(*mesh, radius, segments, list);
    return finishShape(std::move(mesh), "Capsule");
}

std::shared_ptr<Mesh> Mesh::quad(Vec2 size) {
    auto mesh = std::make_shared<Mesh>();
    const float w = size.x * 0.5f, h = size.y * 0.5f;
    mesh->positions = {{-w, -h, 0.0f}, {w, -h, 0.0f}, {w, h, 0.0f}, {-w, h, 0.0f}};
    mesh->normals.assign(4, Vec3::back());
    mesh->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Wound so that the cross product points to -z, like the normals.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return finishShape(std::move(mesh), "Quad");
}

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveShape shape) {
    // Built once, on the first call, and shared from then on. The order must match PrimitiveShape,
    // whose value is the index.
    static const std::shared_ptr<const Mesh> shapes[] = {box(), sphere(), capsule(), quad()};
    return shapes[static_cast<int>(shape)];
}

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        _bounds = Bounds{};
        return;
    }
    // Starts from a real position; starting from zero would pull the origin into every box.
    Vec3 lo = positions.front(), hi = positions.front();
    for (const Vec3& p : positions) {
        lo = Vec3::min(lo, p);
        hi = Vec3::max(hi, p);
    }
    _bounds = Bounds::fromMinMax(lo, hi);
}

} // namespace pw
