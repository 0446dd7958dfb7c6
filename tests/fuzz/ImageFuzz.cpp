// Arbitrary bytes as a texture's picture file, decoded as the renderer decodes it: pixels or a
// reason, never a crash.
//   posewise_image_fuzz tests/fuzz/corpus/image

#include "app/render/ImageDecode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = pw::app::ImageDecode::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!image.rgba.empty() && image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) std::abort();
    return 0;
}
