#include "app/render/ImageDecode.h"

#define STB_IMAGE_IMPLEMENTATION
// PNG only: the JPEG decoder of the packaged stb writes past a table on crafted Huffman counts,
// and the game ships no JPEG.
#define STBI_ONLY_PNG
// Past this an image is not one of ours; the limit also keeps width x height x 4 well inside memory.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

#include <algorithm>
#include <limits>

namespace pw::app {
namespace {

// The decoder grows its buffer to a chunk's stated length before reading it, so a 100-byte file
// whose chunk claims 2 GB allocates 2 GB. Every chunk must fit in the file; a real PNG's do.
bool chunksFit(std::string_view bytes) {
    constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, 8) != SIGNATURE) return true;  // not a PNG: the decoder refuses it
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        std::size_t length = 0;
        for (std::size_t i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(bytes[at + i]);
        if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += 12 + length;
    }
    return true;
}

} // namespace

DecodedImage ImageDecode::decode(std::string_view bytes) {
    DecodedImage image;
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        image.failure = "file too large";
        return image;
    }
    if (!chunksFit(bytes)) {
        image.failure = "a chunk runs past the end of the file";
        return image;
    }
    // Flipped here, not by the decoder's own switch: that one is process-wide and would turn every
    // later reader's pictures upside down.
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                            &image.width, &image.height, &channels, 4);
    if (!pixels) {
        image.failure = stbi_failure_reason();
        image.width = image.height = 0;
        return image;
    }
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y)
        std::copy_n(pixels + (static_cast<std::size_t>(image.height) - 1 - y) * row, row, image.rgba.data() + y * row);
    stbi_image_free(pixels);
    return image;
}

} // namespace pw::app
