/*
 * Supplies the arithmetic, interpolation and comparison for 2D values, all inline and without
 * shared state. Compound operators and normalize() change the vector in place, while the free
 * operators and static helpers return new values. The richer helpers rest on simpler ones:
 * distance on length, normalize on normalized, and lerp on lerpUnclamped once t is clamped.
 */
#pragma once
// Two-component float vector: screen positions in pixels, viewport coordinates, interface sizes.
// A plain value type with exact comparison; use approxEqual where rounding matters.

#include <cassert>
#include <cmath>
#include <ostream>

namespace pw {

struct Vec2 {
    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root when only comparing lengths; compare it with a squared limit, so (3,
    // 4) gives 25 against a radius of 5 squared.
    constexpr float sqrLength() const { return x * x + y * y; }
    /// Zero vector when shorter than 0.00001, so tiny inputs never blow up into NaN.
    Vec2 normalized() const {
        // The squares are taken in double because a component such as 1e20 would overflow when
        // squared in float.
        const double len = std::sqrt(double(x) * x + double(y) * y);
        return len > 1e-5 ? Vec2{float(x / len), float(y / len)} : Vec2{};
    }
    void normalize() { *this = normalized(); }

    // With asserts compiled out, every index other than 0 selects y.
    constexpr float& operator[](int i) { assert(i >= 0 && i < 2 && "Vec2 index must be 0 or 1"); return i == 0 ? x : y; }
    constexpr float operator[](int i) const { assert(i >= 0 && i < 2 && "Vec2 index must be 0 or 1"); return i == 0 ? x : y; }

    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }

    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return Vec2{a.x - b.x, a.y - b.y}.length(); }
    /// Component-wise product; also available as the free scale(a, b).
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // t outside [0, 1] extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    /// t is clamped to [0, 1].
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return lerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t)); }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    // fmin and fmax return the other operand when one is NaN.
    static Vec2 min(Vec2 a, Vec2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vec2 max(Vec2 a, Vec2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    // eps bounds each axis separately, not the distance between the points; a NaN component makes
    // the result false.
    static bool approxEqual(Vec2 a, Vec2 b, float eps = 1e-5f) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 one() { return {1.0f, 1.0f}; }
    static constexpr Vec2 up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 down() { return {0.0f, -1.0f}; }
    static constexpr Vec2 right() { return {1.0f, 0.0f}; }
    static constexpr Vec2 left() { return {-1.0f, 0.0f}; }

    float x = 0.0f;
    float y = 0.0f;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
// operator* takes only a vector and a float, so the component-wise product has to be asked for by
// name.
constexpr Vec2 scale(Vec2 a, Vec2 b) { return Vec2::scale(a, b); }
constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }

inline std::ostream& operator<<(std::ostream& os, Vec2 v) { return os << '(' << v.x << ", " << v.y << ')'; }

} // namespace pw
