/*
 * Turns screen points into points on the level plane through the handle. The press stores the
 * offset from that point, and each drag adds it back while _held is set.
 */
#include "game/demos/GroundHandle.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace GameAssets::Scripts::Demos {

void GroundHandle::RegisterFields() { pw::ComponentTypes::global().add<GroundHandle>("GroundHandle"); }

std::optional<pw::Vec3> GroundHandle::GroundPoint(pw::Vec2 screen) const {
    const pw::Camera* camera = pw::Camera::main(world());
    if (!camera) return std::nullopt;
    const pw::Ray ray = camera->screenPointToRay({screen.x, screen.y, 0.0f});
    const float height = transform().position().y;
    if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
    // From height 10 with direction.y -0.5 and the plane at 0, t is 20; a negative t means the
    // plane lies behind the ray.
    const float t = (height - ray.origin.y) / ray.direction.y;
    if (t < 0.0f) return std::nullopt;
    return ray.point(t);
}

void GroundHandle::pointerPressed(pw::Vec2 screen) {
    const std::optional<pw::Vec3> at = GroundPoint(screen);
    _offset = at ? transform().position() - *at : pw::Vec3{};
    _held = true;
}

void GroundHandle::pointerDragged(pw::Vec2 screen) {
    if (!_held) return;
    if (const std::optional<pw::Vec3> at = GroundPoint(screen)) {
        const pw::Vec3 p = *at + _offset;
        transform().setPosition({p.x, transform().position().y, p.z});
    }
}

void GroundHandle::pointerReleased(pw::Vec2 screen) {
    // Takes the last pointer position while _held is still set, since pointerDragged does nothing
    // once it is cleared.
    pointerDragged(screen);
    _held = false;
}

} // namespace GameAssets::Scripts::Demos
