#pragma once
// 8-bit RGBA colour, as authored in files and byte images. toColor divides by 255; fromColor clamps to
// [0, 1] and rounds to the nearest byte, so a byte colour survives the round trip unchanged.

#include <cmath>
#include <cstdint>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/MathUtil.h"

namespace pw {

struct Color32 {
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static Color32 fromColor(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

    /// 0..255
    std::uint8_t r = 255;
    /// 0..255
    std::uint8_t g = 255;
    /// 0..255
    std::uint8_t b = 255;
    /// 0..255, 255 is opaque.
    std::uint8_t a = 255;

private:
    // NaN reads as 0 so a broken channel cannot produce an out-of-range cast.
    static std::uint8_t toByte(float channel) {
        const float c = std::isnan(channel) ? 0.0f : math::clamp01(channel);
        return static_cast<std::uint8_t>(std::lround(c * 255.0f));
    }
};

constexpr bool operator==(Color32 p, Color32 q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
constexpr bool operator!=(Color32 p, Color32 q) { return !(p == q); }

inline std::ostream& operator<<(std::ostream& os, Color32 c) {
    return os << "Color32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

} // namespace pw
