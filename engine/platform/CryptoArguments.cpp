/*
 * Checks the arguments for key derivation, AES-256-CBC and Base64 decoding before a backend hands
 * them to its library. Each check returns the first problem it finds as an Error, or nullopt when
 * the arguments are acceptable, and failure() gives the messages their common form. base64Text()
 * uses base64Padding() to find where the data characters end.
 */
#include "engine/platform/CryptoArguments.h"

#include "engine/platform/Crypto.h"

#include <climits>
#include <string>

namespace pw {
namespace {

// A character's position here is its 6-bit value, which the leftover-bits test in base64Text()
// depends on, so the order matters.
constexpr std::string_view BASE64_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The libraries count lengths in int; what is refused here never reaches them.
constexpr std::size_t LONGEST = static_cast<std::size_t>(INT_MAX - static_cast<int>(Crypto::AES_BLOCK));

Error failure(std::string_view what, const std::string& reason) {
    return Error{"crypto: [" + std::string(what) + "] " + reason};
}

} // namespace

std::optional<Error> CryptoArguments::pbkdf2(std::span<const std::uint8_t> passPhrase,
                                             std::span<const std::uint8_t> salt, int iterations, std::size_t length) {
    if (iterations < 1) return failure("pbkdf2", "iterations must be 1 or more");
    if (length == 0 || length > LONGEST) return failure("pbkdf2", "bad key length");
    if (passPhrase.size() > LONGEST || salt.size() > LONGEST) return failure("pbkdf2", "input too long");
    return std::nullopt;
}

std::optional<Error> CryptoArguments::aes256Cbc(std::string_view what, std::span<const std::uint8_t> key,
                                                std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data) {
    if (key.size() != Crypto::AES256_KEY)
        return failure(what, "key must be 32 bytes, got " + std::to_string(key.size()));
    if (iv.size() != Crypto::AES_BLOCK)
        return failure(what, "initialisation vector must be 16 bytes, got " + std::to_string(iv.size()));
    // Empty data passes, being zero whole blocks.
    if (data.size() % Crypto::AES_BLOCK != 0)
        return failure(what, "invalid block length: " + std::to_string(data.size()) +
                                 " bytes is not a whole number of 16-byte blocks");
    if (data.size() > LONGEST) return failure(what, "input too long");
    return std::nullopt;
}

std::optional<Error> CryptoArguments::base64Text(std::string_view text) {
    if (text.size() % 4 != 0) return failure("base64", "the text is not a whole number of 4-character groups");
    if (text.size() > LONGEST) return failure("base64", "input too long");
    // At most two "=" count as padding, so a third one, or one in the middle, reaches the loop
    // below and is refused as outside the alphabet.
    const std::size_t padding = base64Padding(text);
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (BASE64_ALPHABET.find(text[i]) == std::string_view::npos)
            return failure("base64", "character " + std::to_string(i) + " is not of the Base64 alphabet");
    }
    // "Zh==" and "Zg==" would both read as "f": only the text with zero leftover bits is taken.
    if (padding > 0) {
        // The loop has already found this character in the alphabet, so the search cannot fail
        // here.
        const std::size_t last = BASE64_ALPHABET.find(text[text.size() - padding - 1]);
        // Three characters carry 18 bits for 2 bytes and leave 2 over; two carry 12 bits for 1
        // byte and leave 4. In "Zh==" the h is 33, and 33 & 15 is 1, so it is refused; g is 32,
        // which leaves 0.
        const std::size_t unusedBits = padding == 1 ? 2 : 4;
        if ((last & ((1u << unusedBits) - 1)) != 0)
            return failure("base64", "character " + std::to_string(text.size() - padding - 1) +
                                         " carries bits past the end of the data");
    }
    return std::nullopt;
}

// For text that passed the check, the decoded size is size / 4 * 3 less this count: "Zg==" gives 3
// - 2 = 1 byte.
std::size_t CryptoArguments::base64Padding(std::string_view text) {
    if (text.empty() || text.back() != '=') return 0;
    return text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
}

} // namespace pw
