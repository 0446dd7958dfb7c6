#include "app/audio/OggVorbisDecode.h"

#include <stb_vorbis.h>

#include <cstddef>
#include <vector>

namespace pw::app {

pw::Result<DecodedClip> decodeOggVorbis(std::string_view bytes) {
    // The page decodes only the sounds packed with it; damaged set-up headers are what this
    // decoder is weak on (the desktop's, fuzzed, is libvorbisfile).
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) return pw::Error{"is not an Ogg Vorbis file that can be decoded"};
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels < 1 || info.sample_rate < 1) {
        stb_vorbis_close(vorbis);
        return pw::Error{"is not an Ogg Vorbis file that can be decoded"};
    }
    DecodedClip clip;
    clip.channels = info.channels;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    std::vector<short> block(4096 * static_cast<std::size_t>(info.channels));
    for (;;) {
        const int frames = stb_vorbis_get_frame_short_interleaved(vorbis, info.channels, block.data(),
                                                                  static_cast<int>(block.size()));
        if (frames <= 0) break;
        const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels);
        if (clip.samples.size() + count > ClipDecoder::MOST_SAMPLES) {
            stb_vorbis_close(vorbis);
            return pw::Error{"decodes to more samples than a sound of this game holds"};
        }
        clip.samples.insert(clip.samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count));
    }
    stb_vorbis_close(vorbis);
    return clip;
}

} // namespace pw::app
