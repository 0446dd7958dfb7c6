/*
 * Keeps four floats with their arithmetic inline in the header, passing vectors by value. Both
 * length functions go through `dot` of the vector with itself, so w counts just like the other
 * three components.
 */
#pragma once
// Four-component float vector: homogeneous points for matrix maths and packed shader values.
// Rarely used by gameplay; positions are Vec3 and colours are Color.

#include <cmath>
#include <ostream>

#include "engine/math/Vec3.h"

namespace pw {

struct Vec4 {
    constexpr Vec4() = default;
    constexpr Vec4(float xValue, float yValue, float zValue, float wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}
    // By the usual homogeneous convention, w = 1 makes a point that a matrix can translate, w = 0
    // a direction that it cannot.
    constexpr Vec4(Vec3 v, float wValue) : x(v.x), y(v.y), z(v.z), w(wValue) {}

    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3). Divide first
    // where a perspective result is wanted.
    constexpr Vec3 xyz() const { return {x, y, z}; }
    float length() const { return std::sqrt(dot(*this, *this)); }
    constexpr float sqrLength() const { return dot(*this, *this); }

    constexpr Vec4& operator+=(Vec4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vec4& operator-=(Vec4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vec4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    static constexpr float dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The tolerance does not grow with the values. Near 1000 neighbouring floats lie about 0.00006
    // apart, so the default eps accepts only equal components there.
    static bool approxEqual(Vec4 a, Vec4 b, float eps = 1e-5f) {
        return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps &&
               std::fabs(a.w - b.w) <= eps;
    }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vec4 operator-(Vec4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vec4 operator*(float s, Vec4 a) { return a * s; }
constexpr Vec4 operator/(Vec4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
// A NaN component makes this false even against itself, while 0 and -0 compare equal.
constexpr bool operator==(Vec4 a, Vec4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Vec4 a, Vec4 b) { return !(a == b); }

inline std::ostream& operator<<(std::ostream& os, Vec4 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

} // namespace pw
