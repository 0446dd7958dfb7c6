// Arbitrary bytes as a pose code, as typed, pasted or read from a link. A code that reads must
// write back to exactly itself, and what it holds must be a pose a code can carry: the reader
// accepts one spelling of each pose and nothing that the writer would refuse.
//   posewise_posecode_fuzz tests/fuzz/corpus/posecode

#include "game/data/PoseCode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using GameAssets::Scripts::GameModel::PoseCode;
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    auto pose = PoseCode::Read(code);
    if (!pose) {
        if (pose.error().rfind("pose code: ", 0) != 0 || pose.error().find('\n') != std::string::npos) std::abort();
        return 0;
    }
    auto written = PoseCode::Write(*pose);
    if (!written || *written != code) std::abort();
    return 0;
}
