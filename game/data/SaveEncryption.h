#pragma once
// How the save record is stored: AES-256-CBC over the zero-padded UTF-8 text, the key derived by
// PBKDF2-HMAC-SHA1 (1000 iterations) from a pass phrase and salt, a fixed initialisation vector,
// and Base64 for the stored text. The three texts are settings; their defaults are the Const
// values, so saves written before the settings existed still read.

#include "engine/core/Result.h"
#include "engine/platform/Crypto.h"
#include "game/core/Const.h"

#include <string>
#include <string_view>

namespace GameAssets::Scripts::GameManager {

struct SaveEncryptionSettings {
    /// Pass phrase of the key derivation; used as UTF-8 bytes.
    std::string passPhrase = General::Const::PASSWORD_HASH;
    /// Salt of the key derivation; ASCII, 8 characters or more.
    std::string salt = General::Const::SALT_KEY;
    /// Initialisation vector; ASCII, exactly 16 characters (one cipher block).
    std::string initVector = General::Const::VI_KEY;
};

class SaveEncryption {
public:
    static constexpr int ITERATIONS = 1000;

    explicit SaveEncryption(SaveEncryptionSettings settings = {});

    /// The stored (Base64) text of `plainText`; the empty text gives the empty text.
    pw::Result<std::string> Encrypt(std::string_view plainText) const;
    /// The plain text of a stored text, trailing U+0000 removed. Fails on text that is not Base64
    /// and on cipher bytes that are not whole blocks; other settings give garbage, not an error.
    pw::Result<std::string> Decrypt(std::string_view encryptedText) const;

    const SaveEncryptionSettings& settings() const { return _settings; }
    /// Why these settings cannot be used, or empty when they can.
    static std::string Problem(const SaveEncryptionSettings& settings);

    /// The process-wide encryption of the save record.
    static const SaveEncryption& Current();
    /// Replaces the process-wide settings; bad settings are logged and the old ones kept.
    static bool SetCurrent(SaveEncryptionSettings settings);

private:
    SaveEncryptionSettings _settings;
    pw::Bytes _key;
    std::string _keyError;  // why the key could not be derived, empty when it was
};

} // namespace GameAssets::Scripts::GameManager
