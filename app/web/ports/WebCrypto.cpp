// The browser backend of Crypto, over the bundled script (web/src/crypto.js) that runs before the
// program. Arguments are checked here first, as on the desktop; what the script still refuses
// comes back as an error carrying the script's own message. Output lengths are known before each
// call, so the script writes straight into a buffer of ours.

#include "engine/platform/Crypto.h"
#include "engine/platform/CryptoArguments.h"

#include "engine/core/Log.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Each call returns 0 (or a length) on success and -1 when the script threw; the message waits
// in Module.posewiseCryptoError until it is fetched.

EM_JS(int, pw_web_crypto_pbkdf2,
      (const std::uint8_t* pass, std::size_t passLength, const std::uint8_t* salt, std::size_t saltLength,
       int iterations, std::uint8_t* out, std::size_t length),
      {
          try {
              // Thrown inside the try, so a page without the script ends in the same -1 and stored
              // message as a refusal by the script itself.
              if (!globalThis.posewiseCrypto) throw new Error("the crypto script is not loaded");
              // Pointers arrive here as byte offsets into HEAPU8, and slice takes a start and an
              // end, not a length. It copies, so the script never holds a view of the program's
              // memory.
              var key = globalThis.posewiseCrypto.pbkdf2HmacSha1(HEAPU8.slice(pass, pass + passLength),
                                                                  HEAPU8.slice(salt, salt + saltLength),
                                                                  iterations, length);
              // Checked before the copy, because set writes as many bytes as the key has: a longer
              // one would run past the caller's buffer, a shorter one would leave zeros at its
              // end.
              if (key.length !== length) throw new Error("the script gave " + key.length + " bytes");
              HEAPU8.set(key, out);
              return 0;
          } catch (error) {
              // A script may throw something other than an Error: the message is used if there is
              // one, otherwise the thrown value itself as text.
              Module.posewiseCryptoError = String(error && error.message || error);
              return -1;
          }
      });

// Serves both directions, chosen by encrypt. No key or IV length is passed: 32 and 16 bytes are
// read whatever the caller holds, so the arguments must be checked beforehand. The result must be
// exactly as long as the data, which rules out a script that adds or strips padding.
EM_JS(int, pw_web_crypto_aes256cbc,
      (int encrypt, const std::uint8_t* key, const std::uint8_t* iv, const std::uint8_t* data, std::size_t length,
       std::uint8_t* out),
      {
          try {
              if (!globalThis.posewiseCrypto) throw new Error("the crypto script is not loaded");
              // The chosen function is called apart from posewiseCrypto, so neither may rely on
              // "this".
              var run = encrypt ? globalThis.posewiseCrypto.aes256CbcEncrypt : globalThis.posewiseCrypto.aes256CbcDecrypt;
              var result = run(HEAPU8.slice(key, key + 32), HEAPU8.slice(iv, iv + 16), HEAPU8.slice(data, data + length));
              if (result.length !== length) throw new Error("the script gave " + result.length + " bytes");
              HEAPU8.set(result, out);
              return 0;
          } catch (error) {
              Module.posewiseCryptoError = String(error && error.message || error);
              return -1;
          }
      });

// Here capacity is the exact length expected, not an upper limit: a shorter text is an error too.
EM_JS(int, pw_web_crypto_base64_encode, (const std::uint8_t* data, std::size_t length, char* out, std::size_t capacity),
      {
          try {
              if (!globalThis.posewiseCrypto) throw new Error("the crypto script is not loaded");
              var text = globalThis.posewiseCrypto.base64Encode(HEAPU8.slice(data, data + length));
              if (text.length !== capacity) throw new Error("the script gave " + text.length + " characters");
              // Base64 text is plain ASCII, so each character code fits one byte. No closing zero
              // is written.
              for (var i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i);
              return text.length;
          } catch (error) {
              Module.posewiseCryptoError = String(error && error.message || error);
              return -1;
          }
      });

// Unlike in encoding, capacity is only an upper limit; the returned count tells the caller how
// much of the buffer was filled.
EM_JS(int, pw_web_crypto_base64_decode, (const char* text, std::size_t length, std::uint8_t* out, std::size_t capacity),
      {
          try {
              if (!globalThis.posewiseCrypto) throw new Error("the crypto script is not loaded");
              var bytes = globalThis.posewiseCrypto.base64Decode(new TextDecoder().decode(HEAPU8.slice(text, text + length)));
              if (bytes.length > capacity) throw new Error("the script gave " + bytes.length + " bytes");
              HEAPU8.set(bytes, out);
              return bytes.length;
          } catch (error) {
              Module.posewiseCryptoError = String(error && error.message || error);
              return -1;
          }
      });

// The pending message as UTF-8: its length first, then its bytes into a buffer of that size.
EM_JS(int, pw_web_crypto_error_length, (), {
    Module.posewiseCryptoErrorBytes = new TextEncoder().encode(Module.posewiseCryptoError || "no reason given");
    return Module.posewiseCryptoErrorBytes.length;
});

// Works only after pw_web_crypto_error_length, which leaves the encoded bytes for it. Clearing
// both fields keeps this message from being reported for a later failure.
EM_JS(void, pw_web_crypto_error_take, (char* out), {
    HEAPU8.set(Module.posewiseCryptoErrorBytes, out);
    Module.posewiseCryptoError = undefined;
    Module.posewiseCryptoErrorBytes = undefined;
});

// Call it once after a failed script call, since fetching the message also clears it. A missing
// script during pbkdf2 reads "crypto: [pbkdf2] the crypto script is not loaded".
pw::Error scriptError(std::string_view what) {
    std::string reason(static_cast<std::size_t>(pw_web_crypto_error_length()), '\0');
    pw_web_crypto_error_take(reason.data());
    return pw::Error{"crypto: [" + std::string(what) + "] " + reason};
}

} // namespace

namespace pw {

Result<Bytes> Crypto::pbkdf2HmacSha1(std::span<const std::uint8_t> passPhrase, std::span<const std::uint8_t> salt,
                                     int iterations, std::size_t length) {
    if (auto refused = CryptoArguments::pbkdf2(passPhrase, salt, iterations, length)) return *refused;
    Bytes key(length);
    if (pw_web_crypto_pbkdf2(passPhrase.data(), passPhrase.size(), salt.data(), salt.size(), iterations, key.data(),
                             key.size()) != 0)
        return scriptError("pbkdf2");
    return key;
}

Result<Bytes> Crypto::aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                       std::span<const std::uint8_t> data) {
    if (auto refused = CryptoArguments::aes256Cbc("aes-256-cbc encrypt", key, iv, data)) return *refused;
    // Empty data succeeds without the script, but only after the check above, so a refused key or
    // IV is still reported.
    if (data.empty()) return Bytes{};
    Bytes out(data.size());
    if (pw_web_crypto_aes256cbc(1, key.data(), iv.data(), data.data(), data.size(), out.data()) != 0)
        return scriptError("aes-256-cbc encrypt");
    return out;
}

// Mirrors encryption with the flag at 0. The output keeps the input's length, so any filling in
// the last block is handed back with the data.
Result<Bytes> Crypto::aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                       std::span<const std::uint8_t> data) {
    if (auto refused = CryptoArguments::aes256Cbc("aes-256-cbc decrypt", key, iv, data)) return *refused;
    if (data.empty()) return Bytes{};
    Bytes out(data.size());
    if (pw_web_crypto_aes256cbc(0, key.data(), iv.data(), data.data(), data.size(), out.data()) != 0)
        return scriptError("aes-256-cbc decrypt");
    return out;
}

std::string Crypto::base64Encode(std::span<const std::uint8_t> data) {
    if (data.empty()) return {};
    // Four characters for each started group of three bytes: 3 bytes give 4 characters, 4 bytes
    // give 8.
    std::string text(4 * ((data.size() + 2) / 3), '\0');
    if (pw_web_crypto_base64_encode(data.data(), data.size(), text.data(), text.size()) < 0) {
        // Encoding has no failure of its own: only a page built without its crypto script gets
        // here, and an empty text in place of a save would lose it.
        Log::error(scriptError("base64").message);
        std::abort();
    }
    return text;
}

Result<Bytes> Crypto::base64Decode(std::string_view text) {
    if (text.empty()) return Bytes{};
    if (auto refused = CryptoArguments::base64Text(text)) return *refused;
    // Four characters carry three bytes, less the padding: 8 characters with a padding of 2 give 8
    // / 4 * 3 - 2 = 4 bytes.
    Bytes out(text.size() / 4 * 3 - CryptoArguments::base64Padding(text));
    const int written = pw_web_crypto_base64_decode(text.data(), text.size(), out.data(), out.size());
    if (written < 0) return scriptError("base64");
    // Drops the unwritten tail if the script decoded fewer bytes than the buffer holds.
    out.resize(static_cast<std::size_t>(written));
    return out;
}

} // namespace pw
