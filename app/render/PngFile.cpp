/*
 * Encodes RGBA pixels as PNG into memory first, then writes the finished bytes to disk, so the
 * encoder itself never touches the file.
 */
#include "app/render/PngFile.h"

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <fstream>

namespace pw::app {
namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(context);
    const char* bytes = static_cast<const char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

bool writePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<char> encoded;
    // Screenshots are written while the game runs: a light compression costs a little size, not frames.
    stbi_write_png_compression_level = 1;
    // Rows must be tightly packed, as the stride passed is width * 4 bytes.
    const int ok = stbi_write_png_to_func(appendBytes, &encoded, width, height, 4, rgba.data(), width * 4);
    std::error_code error;
    // The error code keeps this from throwing; a folder that could not be made shows up below,
    // when the file fails to open.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (ok != 0 && file) file.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    if (ok == 0 || !file) {
        pw::Log::error("render: [screenshot " + path.string() + "] could not write the PNG");
        return false;
    }
    return true;
}

} // namespace pw::app
