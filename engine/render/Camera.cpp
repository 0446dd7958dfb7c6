#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace pw {

Camera* Camera::main(World& world) {
    Camera* found = nullptr;
    world.forEachObject([&found](SceneObject& o) {
        if (found || !o.hasTag("MainCamera")) return;
        for (Camera* c : o.components<Camera>()) {
            if (c->ownEnabled()) {
                found = c;
                return;
            }
        }
    });
    return found;
}

CameraMaths Camera::maths() const {
    return CameraMaths(projection, transform().position(), transform().rotation(), world().screenSize());
}

Rect Camera::pixelRect() const { return maths().pixelRect(); }
float Camera::aspect() const { return maths().aspect(); }
Vec3 Camera::worldToScreen(Vec3 p) const { return maths().worldToScreen(p); }
Vec3 Camera::screenToWorld(Vec3 p) const { return maths().screenToWorld(p); }
Vec3 Camera::worldToViewport(Vec3 p) const { return maths().worldToViewport(p); }
Vec3 Camera::viewportToWorld(Vec3 p) const { return maths().viewportToWorld(p); }
Vec3 Camera::screenToViewport(Vec3 p) const { return maths().screenToViewport(p); }
Vec3 Camera::viewportToScreen(Vec3 p) const { return maths().viewportToScreen(p); }
Ray Camera::screenPointToRay(Vec3 p) const { return maths().screenPointToRay(p); }
std::array<Plane, 6> Camera::frustumPlanes() const { return maths().frustumPlanes(); }
Mat4 Camera::viewMatrix() const { return maths().viewMatrix(); }
Mat4 Camera::projectionMatrix() const { return maths().projectionMatrix(); }

} // namespace pw
