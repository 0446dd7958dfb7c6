/*
 * Finds the cameras of a world, loads their settings from JSON and answers conversion questions
 * for them. The two searches walk the scene's objects and split the enabled cameras into one main
 * view and the rest, so the second search runs the first to know which camera to leave out. Each
 * conversion goes through maths(), which takes the projection, the transform and the screen size
 * as they are at that moment and leaves the arithmetic to CameraMaths.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace pw {

Camera* Camera::main(World& world) {
    Camera* found = nullptr;
    world.findObjectIf([&found](SceneObject& o) {
        if (!o.hasTag("MainCamera")) return false;
        // By index rather than through components<Camera>(): the renderer asks twice a frame,
        // and a list made per ask would allocate.
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            auto* c = dynamic_cast<Camera*>(&o.componentAt(i));
            // A disabled camera does not end the search: later components, then later objects,
            // still get their turn.
            if (c && c->ownEnabled()) {
                found = c;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::vector<Camera*> Camera::insets(World& world) {
    std::vector<Camera*> found;
    // Null when there is no main camera; the comparison below then leaves out no enabled camera.
    // Only this one component is skipped, so a second enabled camera on the same object counts as
    // an inset.
    const Camera* first = main(world);
    world.findObjectIf([&found, first](SceneObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            auto* c = dynamic_cast<Camera*>(&o.componentAt(i));
            if (c && c != first && c->ownEnabled()) found.push_back(c);
        }
        // Never reports a match, so the walk carries on and the list can fill.
        return false;
    });
    return found;
}

void Camera::registerType() {
    ComponentTypes::global()
        .add<Camera>("Camera")
        .field("projection",
               std::function<FieldError(Camera&, const Json&, FieldContext&)>(
                   [](Camera& camera, const Json& j, FieldContext& context) {
                       // Reading into a copy keeps the camera's projection as it was when any
                       // check below fails.
                       Projection p = camera.projection;
                       FieldError e = readRecord(j, p, context, recordField("orthographic", &Projection::orthographic),
                                                 recordField("fieldOfView", &Projection::fieldOfView),
                                                 recordField("orthographicSize", &Projection::orthographicSize),
                                                 recordField("nearClip", &Projection::nearClip),
                                                 recordField("farClip", &Projection::farClip),
                                                 recordField("minAspect", &Projection::minAspect),
                                                 recordField("viewport", &Projection::viewport));
                       if (e) return e;
                       // The negated form refuses NaN too, and equal clip distances fail.
                       if (!(p.nearClip > 0.0f && p.farClip > p.nearClip)) return FieldError("expected 0 < nearClip < farClip");
                       // At 0 degrees the view would have no height to divide by, and towards 180
                       // its tangent grows without bound. An orthographic camera never uses the
                       // angle, so it is not checked.
                       if (!p.orthographic && !(p.fieldOfView > 0.0f && p.fieldOfView < 180.0f))
                           return FieldError("fieldOfView must lie between 0 and 180 degrees");
                       camera.projection = p;
                       return FieldError();
                   }))
        .field("background", &Camera::background);
}

// Built anew on each call, so a moved camera or resized screen needs no invalidation.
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
