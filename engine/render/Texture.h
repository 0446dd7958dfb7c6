#pragma once
// A picture the drawer can sample: a size in pixels and, optionally, its RGBA pixels in memory
// (made in code, or read by the window from `file`). Textures are shared assets; sprites cut
// rectangles out of them and materials name them by property.

#include "engine/core/Asset.h"
#include "engine/math/Color32.h"

#include <string>
#include <vector>

namespace pw {

class Texture : public Asset {
public:
    Texture() = default;
    Texture(int widthPixels, int heightPixels) : width(widthPixels), height(heightPixels) {}

    /// Puts pixels in memory, rows from the bottom up; false (after logging) when the count is not
    /// width x height or a size is not positive, and the texture is left as it was.
    bool setPixels(int widthPixels, int heightPixels, std::vector<Color32> rgba);
    bool hasPixels() const { return !_pixels.empty(); }
    const std::vector<Color32>& pixels() const { return _pixels; }
    /// The pixel at column x, row y (0, 0 is the bottom-left); clear when outside or not in memory.
    Color32 pixel(int x, int y) const;

    /// Pixels, >= 0.
    int width = 0;
    /// Pixels, >= 0.
    int height = 0;
    /// Image file the window loads the pixels from, relative to the assets folder; empty for none.
    std::string file;
    /// Smooth (bilinear) sampling; off samples the nearest pixel.
    bool smooth = true;

private:
    std::vector<Color32> _pixels;
};

} // namespace pw
