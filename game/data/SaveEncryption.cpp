/*
 * Turns the save text into its stored form and back with a key derived at construction. Settings
 * pass through Problem before SetCurrent swaps in a new process-wide object, and a failed key
 * derivation is remembered and returned by later Encrypt and Decrypt calls.
 */
#include "game/data/SaveEncryption.h"

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"

#include <cassert>
#include <utility>

namespace GameAssets::Scripts::GameManager {

namespace {

// Built on first use with the default settings; the same object is later assigned over, so
// references from Current see the new settings.
SaveEncryption& currentEncryption() {
    static SaveEncryption encryption;
    return encryption;
}

bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x7F) return false;
    }
    return true;
}

} // namespace

// The key depends on the settings alone, so it is derived once here rather than on every save and read.
SaveEncryption::SaveEncryption(SaveEncryptionSettings settings) : _settings(std::move(settings)) {
    assert(Problem(_settings).empty() && "save encryption settings: salt of 8+ ASCII characters, 16-character ASCII IV");
    auto key = pw::Crypto::pbkdf2HmacSha1(pw::Crypto::bytesOf(_settings.passPhrase), pw::Crypto::bytesOf(_settings.salt),
                                          ITERATIONS, pw::Crypto::AES256_KEY);
    if (key) {
        _key = std::move(*key);
    } else {
        _keyError = key.error();
    }
}

std::string SaveEncryption::Problem(const SaveEncryptionSettings& settings) {
    if (settings.salt.size() < 8 || !isAscii(settings.salt)) return "the salt must be 8 or more ASCII characters";
    if (settings.initVector.size() != pw::Crypto::AES_BLOCK || !isAscii(settings.initVector))
        return "the initialisation vector must be exactly 16 ASCII characters";
    return {};
}

pw::Result<std::string> SaveEncryption::Encrypt(std::string_view plainText) const {
    if (!_keyError.empty()) return pw::Error{_keyError};
    pw::Bytes padded(pw::Crypto::bytesOf(plainText).begin(), pw::Crypto::bytesOf(plainText).end());
    // Rounds up to whole blocks of 16 with zero bytes: 20 bytes become (20 + 15) / 16 * 16 = 32,
    // while 16 stay 16 and 0 stay 0. No length is stored, so Decrypt has to strip the zeros.
    padded.resize((padded.size() + pw::Crypto::AES_BLOCK - 1) / pw::Crypto::AES_BLOCK * pw::Crypto::AES_BLOCK, 0);
    auto cipher = pw::Crypto::aes256CbcEncrypt(_key, pw::Crypto::bytesOf(_settings.initVector), padded);
    if (!cipher) return pw::Error{cipher.error()};
    return pw::Crypto::base64Encode(*cipher);
}

pw::Result<std::string> SaveEncryption::Decrypt(std::string_view encryptedText) const {
    auto cipher = pw::Crypto::base64Decode(encryptedText);
    if (!cipher) return pw::Error{cipher.error()};
    if (!_keyError.empty()) return pw::Error{_keyError};
    auto plain = pw::Crypto::aes256CbcDecrypt(_key, pw::Crypto::bytesOf(_settings.initVector), *cipher);
    if (!plain) return pw::Error{plain.error()};
    std::string text(plain->begin(), plain->end());
    // Zeros at the end of the original text cannot be told from padding and go too; a text of
    // nothing but zeros becomes empty.
    const auto end = text.find_last_not_of('\0');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

const SaveEncryption& SaveEncryption::Current() { return currentEncryption(); }

bool SaveEncryption::SetCurrent(SaveEncryptionSettings settings) {
    // Checked before the constructor runs, because its assert would stop a debug build on the same
    // settings.
    if (const std::string problem = Problem(settings); !problem.empty()) {
        pw::Log::error("save: [encryption settings] " + problem + "; the old settings stay");
        return false;
    }
    currentEncryption() = SaveEncryption(std::move(settings));
    return true;
}

} // namespace GameAssets::Scripts::GameManager
