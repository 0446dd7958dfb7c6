/*
 * Edits single points of a line and works out its bounds, in the points' own space and in the
 * world.
 */
#include "engine/render/LineVisual.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace pw {

void LineVisual::setPosition(std::size_t index, Vec3 position) {
    if (index >= positions.size()) {
        Log::warning("render: [line \"" + object().path() + "\"] point " + std::to_string(index) + " of " +
                     std::to_string(positions.size()) + " does not exist");
        return;
    }
    positions[index] = position;
}

Bounds LineVisual::localBounds() const {
    if (positions.empty()) return Bounds{};
    // Starts at the first point, not at the origin, which would otherwise be drawn into the box.
    Bounds box{positions.front(), {}};
    for (const Vec3& p : positions) box.encapsulate(p);
    box.extents += Vec3::one() * (width * 0.5f);
    return box;
}

Bounds LineVisual::worldBounds() const {
    // World points are already in place, so the object's transform must not be applied to them.
    if (useWorldSpace) return localBounds();
    return Visual::worldBounds();
}

} // namespace pw
