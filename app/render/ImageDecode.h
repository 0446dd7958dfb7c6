#pragma once
// Decodes a PNG file's bytes into RGBA pixels, bottom row first as GL reads them. The
// bytes come from files a player can replace, so any bytes give pixels or a reason, never a crash.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pw::app {

struct DecodedImage {
    int width = 0;
    int height = 0;
    /// width x height x 4 bytes; empty when the bytes are no image.
    std::vector<std::uint8_t> rgba;
    /// Why there are no pixels.
    std::string failure;
};

class ImageDecode {
public:
    static DecodedImage decode(std::string_view bytes);
};

} // namespace pw::app
