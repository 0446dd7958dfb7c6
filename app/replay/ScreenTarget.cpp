/*
 * Finds an object through the world's own look-up and turns its place into a screen point, by its
 * corners if it has a UiRect and through the main camera otherwise.
 */
#include "app/replay/ScreenTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

namespace pw::app {

pw::SceneObject* ScreenTarget::find(const pw::World& world, std::string_view nameOrPath) {
    return world.findObject(nameOrPath);
}

std::optional<pw::Vec2> ScreenTarget::pointOf(pw::World& world, const pw::SceneObject& object) {
    if (const pw::UiRect* rect = object.component<pw::UiRect>()) {
        pw::Vec3 sum{};
        for (const pw::Vec3& corner : rect->worldCorners()) sum = sum + corner;
        // The mean of four corners stays the centre when the rectangle is turned.
        return pw::Vec2{sum.x / 4.0f, sum.y / 4.0f};
    }
    return worldPoint(world, object.transform().position());
}

std::optional<pw::Vec2> ScreenTarget::worldPoint(pw::World& world, pw::Vec3 position) {
    const pw::Camera* camera = pw::Camera::main(world);
    if (!camera) return std::nullopt;
    const pw::Vec3 screen = camera->worldToScreen(position);
    // Written this way round, the test also rejects NaN.
    if (!(screen.z > 0.0f)) return std::nullopt;
    return pw::Vec2{screen.x, screen.y};
}

} // namespace pw::app
