#pragma once
// Draws the frame's meshes lit by one directional light: solid ones first (each followed by its
// outline, an inverted hull pushed out along the normals), then translucent ones back to front,
// each with a depth-only pass first so a ghost shows one clean layer rather than its insides (a
// convex one, culled to its front faces, has one layer already and goes without). Translucent
// meshes of one look (a ghost made of many parts) are one layer together: drawn front to back
// with depth written, so their overlaps are blended once.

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
    /// Solid draws first, then translucent ones back to front, those of one look as one layer.
    void orderForDrawing(std::vector<MeshDraw>& draws);
    /// A placed draw in its own look (also its depth pass, with colour writes off).
    void drawLook(const MeshDraw& draw, const Buffers& buffers);
    /// Its outline: the hull's program placed likewise, then the lit program in use again.
    void drawHull(const MeshDraw& draw, const Buffers& buffers);

    /// The lit shader's uniform locations, looked up once: a lookup by name per draw costs more
    /// than the draw's own state changes (and far more through the browser's GL).
    struct Uniforms {
        GLint model = -1, normalMatrix = -1, viewProjection = -1, outline = -1, boneCount = -1, bones = -1;
        GLint colour = -1, texture = -1, textured = -1, flat = -1, light = -1;
        static Uniforms of(const ShaderProgram& program);
    };
    /// The model, normal and bone matrices of a draw into the program in use.
    static void setPlacement(const MeshDraw& draw, const Uniforms& at);

    ShaderProgram _lit;
    ShaderProgram _hull;
    Uniforms _at;
    Uniforms _hullAt;
    std::map<const pw::Mesh*, Buffers> _static;
    Buffers _dynamic;  // meshes with too many bones for the shader, deformed on the CPU for every draw
    pw::Mat4 _viewProjection;
    /// Kept between frames so that ordering allocates nothing once warm.
    struct Layer {
        std::size_t first = 0;  // the first draw of the look; its entry holds the look's farthest depth
        float farthest = 0.0f;
    };
    std::vector<Layer> _layers;
    std::vector<std::size_t> _order;
    std::vector<MeshDraw> _ordered;
};

} // namespace pw::app
