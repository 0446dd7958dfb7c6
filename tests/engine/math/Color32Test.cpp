/*
 * Checks conversion between 8-bit colours and float colours in both directions, plus the defaults
 * and blending of the float type.
 */
#include "engine/math/Color32.h"

#include <limits>

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(Color32Test, ConvertsByDividingBy255) {
    const Color c = Color32(253, 152, 177, 255).toColor();
    EXPECT_FLOAT_EQ(c.r, 253.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 152.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 177.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_EQ(Color32().toColor(), Color::white());
}

TEST(Color32Test, EveryByteSurvivesTheRoundTrip) {
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        // Blue runs against the other channels, so mixing it up with one of them would show.
        const Color32 c(b, b, 255 - b, b);
        EXPECT_EQ(Color32::fromColor(c.toColor()), c) << v;
    }
}

TEST(Color32Test, FromColorRoundsAndClamps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Scaled by 255, the first two channels are about 0.53 and 1.4, which both round to 1. The
    // others lie outside 0 to 1 and are clamped.
    EXPECT_EQ(Color32::fromColor({0.5f / 255.0f + 1e-4f, 1.4f / 255.0f, 1.2f, -0.3f}), Color32(1, 1, 255, 0));
    // NaN has no nearest byte and must come out as 0.
    EXPECT_EQ(Color32::fromColor({nan, 1.0f, 1.0f, 1.0f}), Color32(0, 255, 255, 255));
}

TEST(Color32Test, ColorDefaultsToOpaqueWhiteAndLerpsClamped) {
    EXPECT_EQ(Color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_NE(Color::red(), Color::blue());
}

} // namespace
} // namespace pw
