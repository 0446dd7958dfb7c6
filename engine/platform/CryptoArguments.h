#pragma once
// The argument checks every Crypto backend makes before it reaches its library, so that a bad key
// size, a partial block or loose Base64 is refused the same way, with the same words, on every
// platform whatever its library would forgive.

#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pw {

class CryptoArguments {
public:
    static std::optional<Error> pbkdf2(std::span<const std::uint8_t> passPhrase, std::span<const std::uint8_t> salt,
                                       int iterations, std::size_t length);

    /// `what` names the operation in the error ("aes-256-cbc encrypt").
    static std::optional<Error> aes256Cbc(std::string_view what, std::span<const std::uint8_t> key,
                                          std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data);

    /// Whole 4-character groups of the standard alphabet, "=" only as the final one or two
    /// characters, and the bits that the padding leaves over all zero (one text per byte string).
    static std::optional<Error> base64Text(std::string_view text);
    /// The number of "=" at the end of a text that passed base64Text.
    static std::size_t base64Padding(std::string_view text);
};

} // namespace pw
