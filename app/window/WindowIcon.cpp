/*
 * Builds the icon pixel by pixel, choosing each colour from the distance to the badge's centre and
 * to the dot's.
 */
#include "app/window/WindowIcon.h"

#include <array>
#include <cmath>

namespace pw::app {

std::vector<std::uint8_t> WindowIcon::pixels() {
    using Rgba = std::array<std::uint8_t, 4>;
    constexpr Rgba CLEAR{0, 0, 0, 0}, PINK{253, 152, 177, 255}, WHITE{255, 255, 255, 255}, BLUE{38, 102, 255, 255},
        DARK{27, 27, 47, 255};
    std::vector<std::uint8_t> out;
    out.reserve(SIZE * SIZE * 4);
    // The centre is 31.5, so r is about 1 at the middle of an edge and 1.41 in a corner, which
    // stays clear.
    const float c = (SIZE - 1) / 2.0f;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float r = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
            const float dot = std::hypot(static_cast<float>(x) - c * 1.35f, static_cast<float>(y) - c * 0.65f) / c;
            Rgba p = CLEAR;
            if (r <= 1.0f) p = r > 0.9f ? DARK : PINK;
            if (r >= 0.42f && r <= 0.6f) p = WHITE;
            // Tested last, so the dot covers the ring it sits on.
            if (dot <= 0.2f) p = BLUE;
            out.insert(out.end(), p.begin(), p.end());
        }
    }
    return out;
}

} // namespace pw::app
