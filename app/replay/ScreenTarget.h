#pragma once
// Where on the screen a named object is: interface objects at the centre of their rectangle (their
// world positions are screen pixels), world objects where the main camera sees them. Names are
// object names or "/"-separated paths from a scene root; the first active match in scene order
// counts, as the world's own look-up finds it.

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <optional>
#include <string_view>

namespace pw {
class SceneObject;
class World;
} // namespace pw

namespace pw::app {

class ScreenTarget {
public:
    /// The first active object of that name or path, or null.
    static pw::SceneObject* find(const pw::World& world, std::string_view nameOrPath);
    /// Pixels from the bottom-left; none for a world object behind the camera or with no main camera.
    static std::optional<pw::Vec2> pointOf(pw::World& world, const pw::SceneObject& object);
    /// The screen point of a world position through the main camera; none when it cannot be seen.
    static std::optional<pw::Vec2> worldPoint(pw::World& world, pw::Vec3 position);
};

} // namespace pw::app
