#pragma once
// What the world's render model asks to be drawn this frame through one camera, gathered into
// plain draw records: lit meshes (skinned ones deformed on the CPU into world space) and world
// quads for sprites, particles and line strips. Visuals outside the camera's frustum are left out.

#include "app/render/MeshDraw.h"
#include "app/render/QuadBatch.h"

#include <array>
#include <vector>

namespace pw {
class Camera;
class LineVisual;
class MeshVisual;
class ParticleEffect;
class SkinnedMeshVisual;
class SpriteVisual;
class World;
} // namespace pw

namespace pw::app {

class TextureCache;

struct WorldQuad {
    std::array<QuadCorner, 4> corners;
    pw::Color colour;
    GLuint texture = 0;
    int sortingOrder = 0;
    float depth = 0.0f;
    /// Drawn over the scene without depth test: the drag handles' icons must never hide inside the body.
    bool overlay = false;
};

class WorldDrawList {
public:
    void gather(const pw::World& world, const pw::Camera& camera, TextureCache& textures);

    std::vector<MeshDraw> meshes;
    /// In draw order once gathered: depth-tested quads back to front, then overlays.
    std::vector<WorldQuad> quads;

private:
    void addMesh(const pw::MeshVisual& visual, TextureCache& textures);
    void addSprite(const pw::SpriteVisual& visual, TextureCache& textures);
    void addParticles(const pw::ParticleEffect& effect, TextureCache& textures);
    void addLine(const pw::LineVisual& line);
    float depthOf(pw::Vec3 world) const;

    pw::Vec3 _eye;
    pw::Vec3 _forward;
    pw::Vec3 _right;
    pw::Vec3 _up;
};

/// Positions and normals of a skinned mesh in world space for its bones' current placement.
void skinVertices(const pw::SkinnedMeshVisual& visual, std::vector<pw::Vec3>& positions, std::vector<pw::Vec3>& normals);

} // namespace pw::app
