// Arbitrary bytes as a replay script: parsing gives the commands or one error, never a crash.
//   posewise_replay_fuzz tests/fuzz/corpus/replay

#include "app/replay/ReplayScript.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)pw::app::ReplayScript::parse(text, "fuzz.replay");
    return 0;
}
