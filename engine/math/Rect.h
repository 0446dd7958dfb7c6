#pragma once
// Axis-aligned 2D rectangle from a corner (x, y) with width and height: pixel rectangles, normalised
// viewports and interface layout. y grows upwards, so (x, y) is the bottom-left corner.

#include <algorithm>
#include <ostream>

#include "engine/math/Vec2.h"

namespace pw {

struct Rect {
    static constexpr Rect minMax(float xMinValue, float yMinValue, float xMaxValue, float yMaxValue) {
        return {xMinValue, yMinValue, xMaxValue - xMinValue, yMaxValue - yMinValue};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Left and bottom edges are inside, right and top edges outside, so tiled rects never share a point.
    /// A negative width or height is read as the same rect measured the other way.
    bool contains(Vec2 p) const {
        const float left = std::min(xMin(), xMax()), right = std::max(xMin(), xMax());
        const float bottom = std::min(yMin(), yMax()), top = std::max(yMin(), yMax());
        return p.x >= left && p.x < right && p.y >= bottom && p.y < top;
    }

    /// Left edge.
    float x = 0.0f;
    /// Bottom edge.
    float y = 0.0f;
    /// Same units as x; normally non-negative.
    float width = 0.0f;
    /// Same units as y; normally non-negative.
    float height = 0.0f;
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "Rect(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ')';
}

} // namespace pw
