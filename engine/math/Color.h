#pragma once
// Linear float RGBA colour, each channel nominally in [0, 1]: sprite tints, material colours, clear colour.
// The default is opaque white, the neutral tint, so an unset colour draws things as they are.

#include <cmath>
#include <ostream>

#include "engine/math/MathUtil.h"

namespace pw {

struct Color {
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// Channel-wise; t is clamped to [0, 1].
    static constexpr Color lerp(Color from, Color to, float t) {
        const float c = math::clamp01(t);
        return {from.r + (to.r - from.r) * c, from.g + (to.g - from.g) * c, from.b + (to.b - from.b) * c,
                from.a + (to.a - from.a) * c};
    }
    static bool approxEqual(Color p, Color q, float eps = 1e-5f) {
        return std::fabs(p.r - q.r) <= eps && std::fabs(p.g - q.g) <= eps && std::fabs(p.b - q.b) <= eps &&
               std::fabs(p.a - q.a) <= eps;
    }

    /// [0, 1]
    float r = 1.0f;
    /// [0, 1]
    float g = 1.0f;
    /// [0, 1]
    float b = 1.0f;
    /// [0, 1], 1 is opaque.
    float a = 1.0f;
};

/// Channel-wise product: tinting.
constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
constexpr bool operator!=(Color p, Color q) { return !(p == q); }

inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

} // namespace pw
