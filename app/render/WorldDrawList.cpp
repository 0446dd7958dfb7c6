/*
 * Rebuilds two lists for one camera: mesh records, and quads for sprites, particles and lines.
 * gather first stores the camera's position and axes, because the add methods use them for depth
 * and for turning quads towards the viewer. Each visible visual then goes through its add method,
 * which resolves material and texture through the cache and appends records. The quads are sorted
 * at the end, while meshes stay in the order they were found.
 */
#include "app/render/WorldDrawList.h"

#include "app/render/TextureCache.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineVisual.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshVisual.h"
#include "engine/render/SpriteVisual.h"

#include <algorithm>
#include <cmath>

namespace pw::app {
namespace {

pw::Color materialColour(const pw::Visual& visual) {
    const pw::Material* material = visual.drawnMaterial();
    // White leaves a colour unchanged when multiplied, so visuals without a material keep their
    // own tint.
    return material ? material->color() : pw::Color::white();
}

GLuint materialTexture(const pw::Visual& visual, TextureCache& textures) {
    const pw::Material* material = visual.drawnMaterial();
    return material ? textures.get(material->mainTexture()) : 0;
}

QuadCorner corner(pw::Vec3 position, float u, float v) { return {position, {u, v}}; }

} // namespace

// Blends each vertex over up to four bones, straight into world space. The visual must have a mesh
// with one bone weight entry per vertex; addMesh checks this before calling. The output vectors
// are resized, so they can be reused.
void skinVertices(const pw::SkinnedMeshVisual& visual, std::vector<pw::Vec3>& positions, std::vector<pw::Vec3>& normals) {
    const pw::Mesh& mesh = *visual.mesh;
    const std::vector<pw::Mat4> skin = visual.skinMatrices();
    const pw::Mat4 fallback = visual.transform().localToWorld();
    positions.resize(mesh.vertexCount());
    normals.resize(mesh.vertexCount());
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const pw::Vec3 p = mesh.positions[i];
        // Vertices beyond the end of the normal list get an upward normal instead of reading past
        // it.
        const pw::Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : pw::Vec3::up();
        pw::Vec3 sumP{}, sumN{};
        float total = 0.0f;
        const pw::BoneWeight& w = mesh.boneWeights[i];
        for (std::size_t k = 0; k < 4; ++k) {
            const int bone = w.bones[k];
            if (w.weights[k] <= 0.0f) continue;
            // A bone index outside the matrix list moves with the visual itself, so a partly bound
            // mesh still follows its object.
            const pw::Mat4& m = bone >= 0 && static_cast<std::size_t>(bone) < skin.size()
                                    ? skin[static_cast<std::size_t>(bone)]
                                    : fallback;
            sumP += m.transformPoint(p) * w.weights[k];
            sumN += m.transformVector(n) * w.weights[k];
            total += w.weights[k];
        }
        // Dividing by the total makes up for weights that do not add up to 1: with 0.5 and 0.3 the
        // sum is scaled by 1 / 0.8. Without any positive weight the vertex is placed rigidly by
        // the visual's own matrix.
        positions[i] = total > 0.0f ? sumP * (1.0f / total) : fallback.transformPoint(p);
        normals[i] = total > 0.0f ? sumN.normalized() : fallback.transformVector(n).normalized();
    }
}

// Distance along the view direction, not straight to the eye: from the origin looking along +z,
// the point (3, 4, 10) has depth 10. Points behind the camera come out negative.
float WorldDrawList::depthOf(pw::Vec3 world) const { return pw::Vec3::dot(world - _eye, _forward); }

void WorldDrawList::gather(const pw::World& world, const pw::Camera& camera, TextureCache& textures) {
    meshes.clear();
    quads.clear();
    const pw::Transform& view = camera.transform();
    // These four must be set before any add method runs, or depths and facing would belong to the
    // previous camera.
    _eye = view.position();
    _forward = view.forward();
    _right = view.right();
    _up = view.up();
    const auto planes = camera.frustumPlanes();
    const auto visible = [&planes](const pw::Visual& v) { return v.live() && pw::planesIntersectBox(planes, v.worldBounds()); };

    for (const pw::MeshVisual* v : world.findAll<pw::MeshVisual>()) {
        if (v->mesh && visible(*v)) addMesh(*v, textures);
    }
    for (const pw::SpriteVisual* v : world.findAll<pw::SpriteVisual>()) {
        if (v->sprite && visible(*v)) addSprite(*v, textures);
    }
    for (const pw::ParticleEffect* v : world.findAll<pw::ParticleEffect>()) {
        if (!v->particles().empty() && visible(*v)) addParticles(*v, textures);
    }
    for (const pw::LineVisual* v : world.findAll<pw::LineVisual>()) {
        if (v->positions.size() >= 2 && visible(*v)) addLine(*v);
    }
    // Overlays go last whatever their order: a depth-tested quad of order 5 comes before an
    // overlay of order -1. Within each group lower orders come first, then farther quads, so that
    // nearer ones blend over them. The stable sort keeps full ties in gathering order, which
    // avoids flicker between frames.
    std::stable_sort(quads.begin(), quads.end(), [](const WorldQuad& a, const WorldQuad& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
}

void WorldDrawList::addMesh(const pw::MeshVisual& visual, TextureCache& textures) {
    MeshDraw draw;
    draw.mesh = visual.mesh;
    draw.colour = materialColour(visual);
    draw.texture = materialTexture(visual, textures);
    draw.sortingOrder = visual.sortingOrder;
    draw.depth = depthOf(visual.worldBounds().center);
    if (const pw::Material* material = visual.drawnMaterial()) {
        // The clamp bounds the outline, so a material asking for 2 gets 0.25 and a negative value
        // gives 0.
        draw.outline = std::clamp(material->getFloat("_Outline"), 0.0f, 0.25f);
        if (material->hasColor("_OutlineColor")) draw.outlineColour = material->getColor("_OutlineColor");
        // Matches a prefix only: "Unlit/Color" counts as unlit, "Custom/Unlit" does not.
        draw.unlit = material->shader.rfind("Unlit", 0) == 0;
    }
    const auto* skinned = dynamic_cast<const pw::SkinnedMeshVisual*>(&visual);
    // Skinning needs a weight entry for every vertex; a mesh without them is drawn rigidly with
    // the model matrix below.
    if (skinned && visual.mesh->boneWeights.size() == visual.mesh->vertexCount() && visual.mesh->vertexCount() > 0) {
        // Few enough bones are passed on as matrices for the GPU to blend. Larger skeletons are
        // deformed here instead. In both cases the result is already in world space, so the model
        // matrix is left alone.
        if (visual.mesh->bindPoses.size() <= MeshDraw::MOST_GPU_BONES) {
            draw.bones = skinned->skinMatrices();
            // One matrix per bind pose; bones the visual does not name move with the visual, as on the CPU.
            draw.bones.resize(std::max<std::size_t>(1, visual.mesh->bindPoses.size()), visual.transform().localToWorld());
        } else {
            skinVertices(*skinned, draw.skinnedPositions, draw.skinnedNormals);
        }
    } else {
        draw.model = visual.transform().localToWorld();
    }
    meshes.push_back(std::move(draw));
}

void WorldDrawList::addSprite(const pw::SpriteVisual& visual, TextureCache& textures) {
    const pw::Sprite& sprite = *visual.sprite;
    const pw::Vec2 size = sprite.worldSize();
    // The pivot is a fraction of the size and lands on the local origin: size (2, 1) with pivot
    // (0.5, 0) spans x from -1 to 1 and y from 0 to 1.
    const float x0 = -sprite.pivot.x * size.x, y0 = -sprite.pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    const pw::Rect uv = sprite.uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Swapping texture coordinates mirrors the picture while the corners, and so the pivot and
    // winding, stay put.
    if (visual.flipX) std::swap(u0, u1);
    if (visual.flipY) std::swap(v0, v1);
    const pw::Mat4 m = visual.transform().localToWorld();
    WorldQuad q;
    q.corners = {corner(m.transformPoint({x0, y0, 0}), u0, v0), corner(m.transformPoint({x1, y0, 0}), u1, v0),
                 corner(m.transformPoint({x1, y1, 0}), u1, v1), corner(m.transformPoint({x0, y1, 0}), u0, v1)};
    q.colour = visual.color * materialColour(visual);
    // The picture comes from the sprite; the material contributes just its colour.
    q.texture = textures.get(sprite.texture);
    q.sortingOrder = visual.sortingOrder;
    q.depth = depthOf(visual.transform().position());
    q.overlay = true;
    quads.push_back(q);
}

void WorldDrawList::addParticles(const pw::ParticleEffect& effect, TextureCache& textures) {
    const pw::Color tint = materialColour(effect);
    const GLuint texture = materialTexture(effect, textures);
    for (const pw::Particle& p : effect.particles()) {
        // Camera-facing squares, spun a little by age so that confetti flutters.
        const float half = p.size * 0.5f;
        // The particle's index is added as a starting angle in radians, so neighbours of equal age
        // do not turn in step. Taking it from the address relies on the particles lying in one
        // contiguous array.
        const float turn = p.age * 6.0f + static_cast<float>(&p - effect.particles().data());
        // a and b are perpendicular and half a side long, so the corners at plus and minus both
        // form a square of side p.size. At turn 0 they are the camera's right and up, scaled by
        // half.
        const pw::Vec3 a = (_right * std::cos(turn) + _up * std::sin(turn)) * half;
        const pw::Vec3 b = (_up * std::cos(turn) - _right * std::sin(turn)) * half;
        WorldQuad q;
        q.corners = {corner(p.position - a - b, 0, 0), corner(p.position + a - b, 1, 0), corner(p.position + a + b, 1, 1),
                     corner(p.position - a + b, 0, 1)};
        q.colour = p.color * tint;
        q.texture = texture;
        q.sortingOrder = effect.sortingOrder;
        q.depth = depthOf(p.position);
        quads.push_back(q);
    }
}

void WorldDrawList::addLine(const pw::LineVisual& line) {
    const pw::Mat4 m = line.useWorldSpace ? pw::Mat4::identity() : line.transform().localToWorld();
    const pw::Color colour = materialColour(line);
    const float half = line.width * 0.5f;
    // Each pair of neighbouring points gives one quad, so 4 points make 3. Writing i + 1 on the
    // left keeps the unsigned size from wrapping on an empty list.
    for (std::size_t i = 0; i + 1 < line.positions.size(); ++i) {
        const pw::Vec3 a = m.transformPoint(line.positions[i]);
        const pw::Vec3 b = m.transformPoint(line.positions[i + 1]);
        // Each segment is a ribbon turned to face the camera.
        pw::Vec3 side = pw::Vec3::cross(b - a, _eye - a).normalized();
        // A segment without length, or one pointing straight at the eye, has no usable cross
        // product; the camera's right then gives the ribbon its width.
        if (side.length() < 0.5f) side = _right;
        side *= half;
        WorldQuad q;
        q.corners = {corner(a - side, 0, 0), corner(b - side, 1, 0), corner(b + side, 1, 1), corner(a + side, 0, 1)};
        q.colour = colour;
        q.sortingOrder = line.sortingOrder;
        // The texture keeps its default 0, so lines are plain colour. Depth is taken at the
        // segment's middle, which lets parts of a long line sort separately.
        q.depth = depthOf((a + b) * 0.5f);
        quads.push_back(q);
    }
}

} // namespace pw::app
