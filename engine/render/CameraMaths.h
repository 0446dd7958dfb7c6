#pragma once
// Conversions between world, viewport and screen space for one camera pose and screen size, plus the view
// frustum. Screen points are pixels from the bottom-left of the screen; viewport points run from (0, 0) to
// (1, 1) across the camera's own viewport rect. In both, z is the distance in front of the camera along its
// forward axis in world units. Cheap to build: make one whenever the pose or the screen changes.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quat.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Projection.h"

namespace pw {

class CameraMaths {
public:
    CameraMaths(const Projection& projection, Vec3 position, Quat rotation, Vec2 screenSizePixels);

    /// The viewport in pixels of the screen.
    Rect pixelRect() const;
    /// Width over height of the pixel rect; 1 when it has no height.
    float aspect() const;
    /// World to GL eye space (see Mat4::viewFromPose).
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const;

    /// A point in the camera's own plane (z = 0) of a perspective camera has no image and maps to the centre.
    Vec3 worldToViewport(Vec3 world) const;
    /// With z = 0 a perspective camera gives its own position; an orthographic one the view rect through it.
    Vec3 viewportToWorld(Vec3 viewport) const;
    Vec3 screenToViewport(Vec3 screen) const;
    Vec3 viewportToScreen(Vec3 viewport) const;
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    /// Starts on the near plane; for perspective it points away from the camera position through the pixel,
    /// for orthographic along the camera's forward axis. The screen z is ignored.
    Ray screenPointToRay(Vec3 screen) const;
    Ray screenPointToRay(Vec2 screen) const { return screenPointToRay(Vec3{screen.x, screen.y, 0.0f}); }
    Ray viewportPointToRay(Vec3 viewport) const;
    /// Left, right, bottom, top, near, far; normals point into the frustum.
    std::array<Plane, 6> frustumPlanes() const;

private:
    /// Camera-space point (x right, y up, z forward) to viewport.
    Vec3 cameraToViewport(Vec3 local) const;
    Vec3 viewportToCamera(Vec3 viewport) const;
    /// Half the view's width and height at one world unit in front (perspective) or in total (orthographic).
    Vec2 halfExtent() const;
    /// The visible half-height at unit distance (perspective) or in world units (orthographic).
    float halfHeight() const;

    Projection _projection;
    Vec3 _position;
    Quat _rotation;
    Vec2 _screenSize;
};

/// Conservative culling test: false only when the box lies wholly on the outer side of some plane.
bool planesIntersectBox(const std::array<Plane, 6>& planes, const Bounds& box);

} // namespace pw
