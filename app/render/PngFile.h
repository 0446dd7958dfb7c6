#pragma once
// Writing a picture to disk as PNG: screenshots of the off-screen frame.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pw::app {

/// rgba holds width*height pixels, rows top to bottom. Logs one line and returns false on failure.
bool writePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace pw::app
