// Arbitrary bytes as the interface font, checked and baked as the renderer bakes it before
// uploading: a baked atlas or a reason, never a read outside the file.
//   posewise_font_fuzz tests/fuzz/corpus/font

#include "app/render/FontAtlas.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pw::app::FontAtlas::Baked baked;
    (void)pw::app::FontAtlas::bake(std::span<const unsigned char>(data, size), baked);
    return 0;
}
