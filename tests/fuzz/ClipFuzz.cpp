// Arbitrary bytes as a sound file, decoded as the game decodes its .ogg clips: samples or a reason,
// never a crash.
//   posewise_clip_fuzz tests/fuzz/corpus/clip

#include "app/audio/ClipDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto clip = pw::app::ClipDecoder::decodeBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (clip && (clip.value().channels < 1 || clip.value().samples.size() % static_cast<std::size_t>(clip.value().channels) != 0))
        std::abort();
    return 0;
}
