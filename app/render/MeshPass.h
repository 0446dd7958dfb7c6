#pragma once
// Draws the frame's meshes lit by one directional light: solid ones first (each followed by its
// outline, an inverted hull pushed out along the normals), then translucent ones back to front,
// each with a depth-only pass first so a ghost shows one clean layer rather than its insides (a
// convex one, culled to its front faces, has one layer already and goes without).

#include "app/render/MeshDraw.h"
#include "app/render/ShaderProgram.h"

#include <map>
#include <memory>
#include <vector>

namespace pw::app {

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool init();
    /// init() in two halves, with the shaders compiling between them (ShaderProgram::start).
    void start();
    bool finish();
    /// Draws into the bound target, whose depth buffer is cleared; reorders `draws`.
    void draw(std::vector<MeshDraw>& draws, const pw::Mat4& view, const pw::Mat4& projection);
    /// Forgets buffers of meshes that are gone.
    void collect();

    /// Direction towards the light, world space (unit).
    pw::Vec3 lightDirection{-0.35f, 0.8f, -0.5f};

private:
    struct Buffers {
        std::weak_ptr<const pw::Mesh> source;
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        std::size_t floatsPerVertex = 0;  // the layout the vertex array was set up for
    };
    Buffers& buffersFor(const MeshDraw& draw);
    void upload(Buffers& buffers, const MeshDraw& draw, bool indicesToo);
    /// The draw's buffers bound and its placement (model, bones) set; null when it has no triangles.
    const Buffers* place(const MeshDraw& draw);
    /// One pass of a placed draw: its look, or its outline's.
    void drawOne(const MeshDraw& draw, const Buffers& buffers, bool outlinePass);

    /// The lit shader's uniform locations, looked up once: a lookup by name per draw costs more
    /// than the draw's own state changes (and far more through the browser's GL).
    struct Uniforms {
        GLint model = -1, normalMatrix = -1, viewProjection = -1, outline = -1, boneCount = -1, bones = -1;
        GLint colour = -1, texture = -1, textured = -1, flat = -1, light = -1;
    };

    ShaderProgram _lit;
    Uniforms _at;
    std::map<const pw::Mesh*, Buffers> _static;
    Buffers _dynamic;  // meshes with too many bones for the shader, deformed on the CPU for every draw
    pw::Mat4 _viewProjection;
};

} // namespace pw::app
