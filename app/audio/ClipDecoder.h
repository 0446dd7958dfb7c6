#pragma once
// Turns a sound clip into 16-bit samples for the device: a clip made in code gives its own samples,
// a clip from a file is read as a regular file of a bounded size and decoded from Ogg Vorbis
// (app/audio/OggVorbisDecode.h).

#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <filesystem>
#include <string>
#include <vector>

namespace pw {
class SoundClip;
}

namespace pw::app {

struct DecodedClip {
    std::vector<std::int16_t> samples;  ///< interleaved
    int channels = 1;
    int sampleRate = 22050;
};

class ClipDecoder {
public:
    /// An error names the file when there is nothing to play; a clip with neither samples nor a
    /// file decodes to no samples (silence of a length, as tests make).
    static pw::Result<DecodedClip> decode(const pw::SoundClip& clip, const std::filesystem::path& assetsFolder);
    /// The largest sound file read (the game's longest piece of music is a few megabytes).
    static constexpr std::size_t LARGEST_FILE = 32 * 1024 * 1024;
    /// The most samples a clip decodes to (all channels): ten minutes of stereo at 48 kHz.
    static constexpr std::size_t MOST_SAMPLES = 10 * 60 * 48000 * 2;

    /// Where a clip's sound file is; an error when its name leaves the assets folder.
    static pw::Result<std::filesystem::path> fileOf(const pw::SoundClip& clip, const std::filesystem::path& assetsFolder);
    /// A sound file's bytes (a regular file of at most LARGEST_FILE); the error names the file.
    static pw::Result<std::string> readFile(const std::filesystem::path& file);
    /// Decodes an Ogg Vorbis file; the error names the file.
    static pw::Result<DecodedClip> decodeFile(const std::filesystem::path& file);
    /// Decodes the bytes of an Ogg Vorbis file; the error says what is wrong, for the caller to
    /// put after the file's name.
    static pw::Result<DecodedClip> decodeBytes(std::string_view bytes);
};

} // namespace pw::app
