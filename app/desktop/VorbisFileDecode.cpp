/*
 * Decodes an Ogg Vorbis file held in memory into one clip of interleaved 16-bit samples.
 * vorbisfile pulls the bytes through three callbacks that share a MemorySource as their cursor,
 * and decodeOggVorbis appends each decoded block to the clip. A failure returns an error in place
 * of a partial clip.
 */
#include "app/audio/OggVorbisDecode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pw::app {
namespace {

// The file in memory, read through vorbisfile's callbacks.
struct MemorySource {
    std::string_view bytes;
    // Stays within 0..bytes.size(), so the subtraction in readSome cannot wrap.
    std::size_t at = 0;
};

std::size_t readSome(void* into, std::size_t size, std::size_t count, void* source) {
    auto& memory = *static_cast<MemorySource*>(source);
    if (size == 0) return 0;
    // Whole items only, as fread counts them: with 10 bytes left, size 4 and count 5 give 2 items,
    // and the cursor moves by 8.
    const std::size_t wanted = std::min(count, (memory.bytes.size() - memory.at) / size);
    std::memcpy(into, memory.bytes.data() + memory.at, wanted * size);
    memory.at += wanted * size;
    return wanted;
}

int seekTo(void* source, ogg_int64_t offset, int whence) {
    auto& memory = *static_cast<MemorySource*>(source);
    const auto size = static_cast<ogg_int64_t>(memory.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(memory.at) : size;
    // Comparing with size - base refuses a huge offset before base + offset could overflow.
    if (offset > size - base || base + offset < 0) return -1;
    memory.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellWhere(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->at); }

constexpr const char* kNotVorbis = "is not an Ogg Vorbis file that can be decoded";

} // namespace

pw::Result<DecodedClip> decodeOggVorbis(std::string_view bytes) {
    MemorySource source{bytes};
    const ov_callbacks callbacks{&readSome, &seekTo, nullptr, &tellWhere};
    OggVorbis_File file;
    // A failed open needs no ov_clear; after a successful one, each way out must call it.
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return pw::Error{kNotVorbis};
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        ov_clear(&file);
        return pw::Error{kNotVorbis};
    }
    DecodedClip clip;
    clip.channels = info->channels;
    clip.sampleRate = static_cast<int>(info->rate);
    std::vector<char> block(16384);
    for (;;) {
        int section = 0;
        // Asks for little-endian, two-byte, signed samples. The result counts bytes, so a full
        // block of 16384 holds 8192 samples.
        const long got = ov_read(&file, block.data(), static_cast<int>(block.size()), 0, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the data: the samples after it still play
        if (got < 0) {
            ov_clear(&file);
            return pw::Error{kNotVorbis};
        }
        if (got == 0) break;
        // A chained file whose later part has another layout cannot be one clip.
        const vorbis_info* part = ov_info(&file, section);
        if (!part || part->channels != clip.channels) {
            ov_clear(&file);
            return pw::Error{"changes its channels partway, which one clip cannot"};
        }
        const std::size_t samples = static_cast<std::size_t>(got) / sizeof(std::int16_t);
        // The limit counts the samples of all channels together and is checked before the clip
        // grows.
        if (clip.samples.size() + samples > ClipDecoder::MOST_SAMPLES) {
            ov_clear(&file);
            return pw::Error{"decodes to more samples than a sound of this game holds"};
        }
        const std::size_t start = clip.samples.size();
        clip.samples.resize(start + samples);
        std::memcpy(clip.samples.data() + start, block.data(), samples * sizeof(std::int16_t));
    }
    ov_clear(&file);
    return clip;
}

} // namespace pw::app
