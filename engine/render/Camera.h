#pragma once
// A camera component: a projection placed by its object's transform, drawing into a viewport of
// the world's screen. Conversions between world, screen (pixels from the bottom-left, z = distance
// in front of the camera) and viewport (0..1) space, rays through screen points and the frustum.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "engine/render/CameraMaths.h"
#include "engine/render/Projection.h"

#include <array>
#include <vector>

namespace pw {

class World;

class Camera : public Component {
public:
    /// The first active, enabled camera whose object is tagged "MainCamera", or null.
    static Camera* main(World& world);
    /// The active, enabled cameras that are not the main one, in scene order: each draws over the
    /// main view into its own viewport (a small second view of the scene).
    static std::vector<Camera*> insets(World& world);
    /// Adds the camera to the component registry (fields "projection" and "background").
    static void registerType();

    Rect pixelRect() const;
    float aspect() const;
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 viewport) const;
    Vec3 screenToViewport(Vec3 screen) const;
    Vec3 viewportToScreen(Vec3 viewport) const;
    Ray screenPointToRay(Vec3 screen) const;
    std::array<Plane, 6> frustumPlanes() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    /// Lens and viewport; see Projection.h for units.
    Projection projection;
    /// What the screen is cleared to before drawing.
    Color background{0.18f, 0.2f, 0.26f, 1.0f};

private:
    CameraMaths maths() const;
};

} // namespace pw
