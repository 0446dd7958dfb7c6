// Arbitrary bytes as the stored save record: decrypted when they are a stored record, read as JSON
// either way. Every record that reads must write, and what it writes must read back to the same
// text: a save is never one the next start refuses.
//   posewise_save_fuzz tests/fuzz/corpus/save

#include "game/data/SaveEncryption.h"
#include "game/data/UserDataSave.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using GameAssets::Scripts::GameManager::SaveEncryption;
using GameAssets::Scripts::GameModel::UserDataSave;

// Ability paths read as no reference, as when their assets are missing.
void roundTrip(std::string_view plain) {
    auto record = UserDataSave::FromJsonText(plain, nullptr);
    if (!record) return;
    const std::string written = record->ToJsonText();
    auto again = UserDataSave::FromJsonText(written, nullptr);
    if (!again) std::abort();
    if (again->ToJsonText() != written) std::abort();
    auto stored = SaveEncryption::Current().Encrypt(written);
    if (!stored) std::abort();
    auto opened = SaveEncryption::Current().Decrypt(*stored);
    if (!opened || *opened != written) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    roundTrip(bytes);
    if (auto plain = SaveEncryption::Current().Decrypt(bytes)) roundTrip(*plain);
    return 0;
}
