/*
 * Turns one camera pose, projection and screen size into point conversions, matrices, rays and
 * culling planes. Points pass from world to camera space, then to viewport and screen, and the way
 * back undoes the same steps in reverse. halfHeight() and aspect() feed both the closed-form
 * conversions and the matrices, which keeps picking and drawing in agreement, even when a narrow
 * viewport widens the view.
 */
#include "engine/render/CameraMaths.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace pw {

CameraMaths::CameraMaths(const Projection& projection, Vec3 position, Quat rotation, Vec2 screenSizePixels)
    : _projection(projection), _position(position), _rotation(rotation), _screenSize(screenSizePixels) {}

// The viewport is stored as fractions of the screen: x 0.5, y 0, width 0.5, height 1 on 800 by 600
// gives 400, 0, 400, 600.
Rect CameraMaths::pixelRect() const {
    const Rect& v = _projection.viewport;
    return {v.x * _screenSize.x, v.y * _screenSize.y, v.width * _screenSize.x, v.height * _screenSize.y};
}

float CameraMaths::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 CameraMaths::viewMatrix() const { return Mat4::viewFromPose(_position, _rotation); }

Mat4 CameraMaths::projectionMatrix() const {
    const Projection& p = _projection;
    const bool widened = aspect() < p.minAspect;
    const float size = widened ? halfHeight() : p.orthographicSize;
    // For perspective, halfHeight() is the tangent of half the angle, so it is turned back into
    // degrees here. A 90 degree view with minAspect 1 in a viewport of aspect 0.5 has half-height
    // 2 and becomes about 126.9 degrees.
    const float angle = widened ? math::rad2deg(2.0f * std::atan(halfHeight())) : p.fieldOfView;
    return p.orthographic ? Mat4::orthographic(size, aspect(), p.nearClip, p.farClip)
                          : Mat4::perspective(angle, aspect(), p.nearClip, p.farClip);
}

float CameraMaths::halfHeight() const {
    const float set = _projection.orthographic ? _projection.orthographicSize
                                               : std::tan(math::deg2rad(_projection.fieldOfView) * 0.5f);
    const float ratio = aspect();
    // Below minAspect the height grows so that the width stops shrinking: size 5, minAspect 1.5
    // and aspect 0.75 give 10, and 10 * 0.75 is the same half-width as 5 * 1.5. A zero ratio keeps
    // the set size, avoiding a division by zero.
    return ratio > 0.0f && ratio < _projection.minAspect ? set * _projection.minAspect / ratio : set;
}

Mat4 CameraMaths::viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

Vec2 CameraMaths::halfExtent() const {
    const float half = halfHeight();
    return {half * aspect(), half};
}

// The conversions below use the closed forms rather than the matrices: same result, less rounding, and the
// depth comes out exactly as the distance along the forward axis.
Vec3 CameraMaths::cameraToViewport(Vec3 local) const {
    const Vec2 half = halfExtent();
    float sx = local.x / half.x;
    float sy = local.y / half.y;
    if (!_projection.orthographic) {
        if (local.z == 0.0f) {
            return {0.5f, 0.5f, 0.0f};
        }
        // Behind the camera z is negative, which mirrors the point through the centre; it can
        // still land within 0..1, so callers must look at the returned z.
        sx /= local.z;
        sy /= local.z;
    }
    return {sx * 0.5f + 0.5f, sy * 0.5f + 0.5f, local.z};
}

Vec3 CameraMaths::viewportToCamera(Vec3 viewport) const {
    const Vec2 half = halfExtent();
    // Undoes the perspective divide. With half extents 2 and 1, viewport (0.75, 0.75) at depth 2
    // gives camera point (2, 1, 2).
    const float depthScale = _projection.orthographic ? 1.0f : viewport.z;
    return {(viewport.x * 2.0f - 1.0f) * half.x * depthScale, (viewport.y * 2.0f - 1.0f) * half.y * depthScale,
            viewport.z};
}

Vec3 CameraMaths::worldToViewport(Vec3 world) const {
    return cameraToViewport(_rotation.inverse() * (world - _position));
}

Vec3 CameraMaths::viewportToWorld(Vec3 viewport) const {
    return _position + _rotation * viewportToCamera(viewport);
}

Vec3 CameraMaths::screenToViewport(Vec3 screen) const {
    const Rect r = pixelRect();
    // Nothing is clamped: a point left of the viewport gives a negative x. A rect without width or
    // height gives 0 instead of dividing by zero.
    const float x = r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    const float y = r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return {x, y, screen.z};
}

Vec3 CameraMaths::viewportToScreen(Vec3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 CameraMaths::worldToScreen(Vec3 world) const { return viewportToScreen(worldToViewport(world)); }

Vec3 CameraMaths::screenToWorld(Vec3 screen) const { return viewportToWorld(screenToViewport(screen)); }

Ray CameraMaths::viewportPointToRay(Vec3 viewport) const {
    const Vec3 onNear = viewportToWorld({viewport.x, viewport.y, _projection.nearClip});
    // The perspective direction spans from the camera to the near plane, so it needs a nearClip
    // other than 0 to have any length.
    const Vec3 direction = _projection.orthographic ? _rotation * Vec3::forward() : onNear - _position;
    return Ray{onNear, direction};
}

Ray CameraMaths::screenPointToRay(Vec3 screen) const { return viewportPointToRay(screenToViewport(screen)); }

std::array<Plane, 6> CameraMaths::frustumPlanes() const {
    // Each clip-space bound (-w <= x, y, z <= w) is a plane of the combined matrix's rows.
    const Mat4 m = viewProjectionMatrix();
    const auto row = [&m](int r) { return Vec4{m.at(0, r), m.at(1, r), m.at(2, r), m.at(3, r)}; };
    const Vec4 w = row(3);
    const auto plane = [](Vec4 p) {
        const Vec3 n = p.xyz();
        const float len = n.length();
        Plane out;
        // Normal and distance are scaled together, so the plane stays the same and distances come
        // out in world units, as planesIntersectBox needs to add a box's reach to them.
        out.normal = n / len;
        out.distance = p.w / len;
        return out;
    };
    return {plane(w + row(0)), plane(w - row(0)), plane(w + row(1)),
            plane(w - row(1)), plane(w + row(2)), plane(w - row(2))};
}

bool planesIntersectBox(const std::array<Plane, 6>& planes, const Bounds& box) {
    for (const Plane& p : planes) {
        const Vec3 e = box.extents;
        // The box's reach towards the plane's normal.
        const float radius = e.x * std::fabs(p.normal.x) + e.y * std::fabs(p.normal.y) + e.z * std::fabs(p.normal.z);
        // With extents (1, 1, 1) and normal (0.6, 0.8, 0) the reach is 1.4: a centre 1.5 outside
        // is culled, one 1.0 outside is kept. A box that only touches the plane is kept.
        if (p.signedDistance(box.center) + radius < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace pw
