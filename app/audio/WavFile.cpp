/*
 * Writes a 44-byte header and then the samples, byte by byte in little-endian order whatever the
 * machine's own order is. Stream errors are checked on opening and once at the end.
 */
#include "app/audio/WavFile.h"

#include <fstream>

namespace pw::app {

namespace {

void put32(std::ofstream& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

void put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

} // namespace

std::string WavFile::write(const std::filesystem::path& path, std::span<const std::int16_t> interleaved, int channels,
                           int sampleRate) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "posewise: cannot write the sound file " + path.string();
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header. One second of 44100 Hz stereo has 176400 data bytes, giving 176436.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 frames of 4 bytes are 176400.
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : interleaved) put16(out, static_cast<std::uint16_t>(s));
    // Pushes out buffered bytes so that a full disk shows in the check below.
    out.flush();
    if (!out) return "posewise: cannot write the sound file " + path.string();
    return {};
}

} // namespace pw::app
