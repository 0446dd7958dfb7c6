#pragma once
// Draws a strip through a list of points with a width, in the colour of its material: guide lines
// and debug probes. Points are world positions, or local to the object when useWorldSpace is off.

#include "engine/math/Vec3.h"
#include "engine/render/Visual.h"

#include <cstddef>
#include <vector>

namespace pw {

class LineVisual : public Visual {
public:
    std::size_t positionCount() const { return positions.size(); }
    /// Grows or shrinks the list; new points are at the origin.
    void setPositionCount(std::size_t count) { positions.resize(count); }
    /// Logs and changes nothing when `index` is past the end.
    void setPosition(std::size_t index, Vec3 position);
    /// The origin when `index` is past the end.
    Vec3 position(std::size_t index) const { return index < positions.size() ? positions[index] : Vec3{}; }

    /// The box around the points (widened by half the width), in the space the points are in.
    Bounds localBounds() const override;
    Bounds worldBounds() const override;

    /// Corner points of the strip, in world space or the object's space (see useWorldSpace).
    std::vector<Vec3> positions;
    /// World units across the strip, >= 0.
    float width = 0.1f;
    /// On: positions are world positions; off: they move with the object.
    bool useWorldSpace = true;
};

} // namespace pw
