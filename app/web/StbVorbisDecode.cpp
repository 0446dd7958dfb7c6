/*
 * Decodes Ogg Vorbis bytes held in memory into interleaved 16-bit samples. open sets up the
 * decoder and its block buffer, and repeated decodeFor calls append to the same clip until one
 * returns true or an error. decodeOggVorbis runs the same two steps without a time limit for
 * callers that want the whole clip at once.
 */
#include "app/audio/OggVorbisDecode.h"
#include "app/web/VorbisSlices.h"

#include <stb_vorbis.h>

#include <cstddef>
#include <limits>
#include <vector>

namespace pw::app {

namespace {

constexpr const char* UNREADABLE = "is not an Ogg Vorbis file that can be decoded";

} // namespace

pw::Result<std::unique_ptr<VorbisSlices>> VorbisSlices::open(std::string bytes) {
    // The page decodes only the sounds packed with it; damaged set-up headers are what this
    // decoder is weak on (the desktop's, fuzzed, is libvorbisfile).
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return pw::Error{UNREADABLE};
    // The decoder reads from the bytes where the object keeps them.
    std::unique_ptr<VorbisSlices> slices(new VorbisSlices(std::move(bytes)));
    int error = 0;
    slices->_vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(slices->_bytes.data()),
                                             static_cast<int>(slices->_bytes.size()), &error, nullptr);
    if (!slices->_vorbis) return pw::Error{UNREADABLE};
    const stb_vorbis_info info = stb_vorbis_get_info(slices->_vorbis);
    if (info.channels < 1 || info.sample_rate < 1) return pw::Error{UNREADABLE};
    slices->_clip.channels = info.channels;
    slices->_clip.sampleRate = static_cast<int>(info.sample_rate);
    // A Vorbis block spans at most 8192 samples and half of it overlaps its neighbour, so one
    // frame gives at most 4096 per channel; stereo needs 8192 values.
    slices->_block.resize(4096 * static_cast<std::size_t>(info.channels));
    return slices;
}

VorbisSlices::VorbisSlices(std::string bytes) : _bytes(std::move(bytes)) {}

VorbisSlices::~VorbisSlices() {
    if (_vorbis) stb_vorbis_close(_vorbis);
}

pw::Result<bool> VorbisSlices::decodeFor(std::chrono::microseconds budget) {
    const bool unbounded = budget == std::chrono::microseconds::max();
    // The unlimited budget is handled apart because adding it to the current time would overflow.
    const auto end = unbounded ? std::chrono::steady_clock::time_point::max() : std::chrono::steady_clock::now() + budget;
    // The clock is read after a frame, so even a tiny budget decodes one and repeated calls make
    // progress. A slice can overrun by the length of its last frame.
    do {
        const int frames = stb_vorbis_get_frame_short_interleaved(_vorbis, _clip.channels, _block.data(),
                                                                  static_cast<int>(_block.size()));
        if (frames <= 0) return true;
        // The decoder counts frames per channel: 1024 stereo frames are 2048 values to copy.
        const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(_clip.channels);
        // Checked before the insert, so the clip never grows past the limit.
        if (_clip.samples.size() + count > ClipDecoder::MOST_SAMPLES)
            return pw::Error{"decodes to more samples than a sound of this game holds"};
        _clip.samples.insert(_clip.samples.end(), _block.begin(), _block.begin() + static_cast<std::ptrdiff_t>(count));
    } while (unbounded || std::chrono::steady_clock::now() < end);
    return false;
}

pw::Result<DecodedClip> decodeOggVorbis(std::string_view bytes) {
    pw::Result<std::unique_ptr<VorbisSlices>> slices = VorbisSlices::open(std::string(bytes));
    if (!slices) return pw::Error{slices.error()};
    pw::Result<bool> done = (*slices)->decodeFor(std::chrono::microseconds::max());
    if (!done) return pw::Error{done.error()};
    return std::move((*slices)->clip());
}

} // namespace pw::app
