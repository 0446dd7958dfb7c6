#pragma once
// Scalar helpers shared by the maths types and gameplay code: clamping, interpolation, angle wrapping.
// Angles are in degrees unless a name says radians. Everything is inline and free of state.

#include <algorithm>
#include <cmath>
#include <limits>

namespace pw::math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEGREES_PER_RADIAN = 180.0f / PI;

constexpr float deg2rad(float degrees) { return degrees * (PI / 180.0f); }
constexpr float rad2deg(float radians) { return radians * (180.0f / PI); }

constexpr float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

/// t is clamped to [0, 1].
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b (no range to measure in).
constexpr float inverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : clamp01((value - a) / (b - a));
}

/// Steps current towards target by at most maxDelta without passing it.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

/// Equality up to float rounding, relative for large magnitudes.
inline bool approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

/// Wraps t into [0, length): repeat(-1, 3) is 2. length must be positive.
inline float repeat(float t, float length) {
    const float r = t - std::floor(t / length) * length;
    return std::clamp(r, 0.0f, length);
}

/// Moves back and forth between 0 and length as t grows.
inline float pingPong(float t, float length) {
    const float r = repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

/// Interpolates from `from` to `to` with an ease-in-out (3t^2 - 2t^3) weight; t is clamped.
constexpr float smoothStep(float from, float to, float t) {
    const float c = clamp01(t);
    const float w = c * c * (3.0f - 2.0f * c);
    return from + (to - from) * w;
}

/// Shortest signed difference from current to target in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

} // namespace pw::math
