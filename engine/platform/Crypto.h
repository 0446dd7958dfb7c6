#pragma once
// The cryptographic primitives the platform provides: key derivation, a block cipher without
// padding and Base64 text. Portable callers see byte vectors and errors only; each platform build
// supplies one backend (the desktop one sits on libcrypto).

#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

using Bytes = std::vector<std::uint8_t>;

class Crypto {
public:
    static constexpr std::size_t AES_BLOCK = 16;
    static constexpr std::size_t AES256_KEY = 32;

    /// PBKDF2 with HMAC-SHA1 as its pseudo-random function; `length` bytes of output.
    static Result<Bytes> pbkdf2HmacSha1(std::span<const std::uint8_t> passPhrase, std::span<const std::uint8_t> salt,
                                        int iterations, std::size_t length);

    /// AES-256 in CBC mode, no padding: `data` must be whole 16-byte blocks, the key 32 bytes and
    /// the initialisation vector 16. The output is as long as the input.
    static Result<Bytes> aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                          std::span<const std::uint8_t> data);
    static Result<Bytes> aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                          std::span<const std::uint8_t> data);

    /// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
    static std::string base64Encode(std::span<const std::uint8_t> data);
    /// Strict decoding: whole 4-character groups of the alphabet, "=" only as the final padding.
    static Result<Bytes> base64Decode(std::string_view text);

    /// The bytes of a text as they are (UTF-8 stays UTF-8).
    static std::span<const std::uint8_t> bytesOf(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
};

} // namespace pw
