/*
 * Keeps the pixel array in step with the two sizes: setPixels() checks all three before changing
 * anything, and pixel() uses the width to find a row's start.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <cstddef>

namespace pw {

bool Texture::setPixels(int widthPixels, int heightPixels, std::vector<Color32> rgba) {
    // The sign tests come first because a negative int cast to size_t turns huge; casting before
    // multiplying avoids int overflow.
    const bool sized = widthPixels > 0 && heightPixels > 0 &&
                       rgba.size() == static_cast<std::size_t>(widthPixels) * static_cast<std::size_t>(heightPixels);
    if (!sized) {
        Log::warning("render: [texture \"" + name + "\"] " + std::to_string(rgba.size()) + " pixels do not make " +
                     std::to_string(widthPixels) + " x " + std::to_string(heightPixels) + "; pixels not changed");
        return false;
    }
    width = widthPixels;
    height = heightPixels;
    _pixels = std::move(rgba);
    return true;
}

Color32 Texture::pixel(int x, int y) const {
    if (_pixels.empty() || x < 0 || y < 0 || x >= width || y >= height) return Color32(0, 0, 0, 0);
    // With width 4, column 1 of row 2 is index 2 * 4 + 1 = 9.
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

} // namespace pw
