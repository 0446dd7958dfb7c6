#pragma once
// Writes 16-bit PCM samples as a WAV file (RIFF, little-endian), replacing any file of that name.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace pw::app {

class WavFile {
public:
    /// An empty text on success, else one line naming the file.
    static std::string write(const std::filesystem::path& path, std::span<const std::int16_t> interleaved, int channels,
                             int sampleRate);
};

} // namespace pw::app
