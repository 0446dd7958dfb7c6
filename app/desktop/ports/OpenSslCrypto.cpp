// The desktop backend of Crypto, on libcrypto. Every failure of the library comes back as an error
// text carrying the library's own reason, so callers never mistake a failure for empty output.

#include "engine/platform/Crypto.h"
#include "engine/platform/CryptoArguments.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace pw {

namespace {

Error libraryError(std::string_view what) {
    const unsigned long code = ERR_get_error();
    const char* text = code ? ERR_reason_error_string(code) : nullptr;
    const std::string reason = text ? text : "no reason given";
    ERR_clear_error();
    return Error{"crypto: [" + std::string(what) + "] " + reason};
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

Result<Bytes> runAes256Cbc(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                           std::span<const std::uint8_t> data) {
    const char* what = encrypt ? "aes-256-cbc encrypt" : "aes-256-cbc decrypt";
    if (auto refused = CryptoArguments::aes256Cbc(what, key, iv, data)) return *refused;
    if (data.empty()) return Bytes{};

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context) return libraryError(what);
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return libraryError(what);
    EVP_CIPHER_CTX_set_padding(context.get(), 0);

    Bytes out(data.size() + Crypto::AES_BLOCK);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        return libraryError(what);
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) return libraryError(what);
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

} // namespace

Result<Bytes> Crypto::pbkdf2HmacSha1(std::span<const std::uint8_t> passPhrase, std::span<const std::uint8_t> salt,
                                     int iterations, std::size_t length) {
    if (auto refused = CryptoArguments::pbkdf2(passPhrase, salt, iterations, length)) return *refused;
    Bytes key(length);
    // libcrypto reads a null pass phrase pointer as "no pass phrase"; an empty span may carry one.
    static const char empty = 0;
    const char* pass = passPhrase.empty() ? &empty : reinterpret_cast<const char*>(passPhrase.data());
    static const unsigned char emptySalt = 0;
    const unsigned char* saltBytes = salt.empty() ? &emptySalt : salt.data();
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(passPhrase.size()), saltBytes, static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(length), key.data()) != 1)
        return libraryError("pbkdf2");
    return key;
}

Result<Bytes> Crypto::aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                       std::span<const std::uint8_t> data) {
    return runAes256Cbc(true, key, iv, data);
}

Result<Bytes> Crypto::aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                       std::span<const std::uint8_t> data) {
    return runAes256Cbc(false, key, iv, data);
}

std::string Crypto::base64Encode(std::span<const std::uint8_t> data) {
    if (data.empty()) return {};
    // EVP_EncodeBlock writes no line breaks and a terminating zero.
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                                        static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

Result<Bytes> Crypto::base64Decode(std::string_view text) {
    if (text.empty()) return Bytes{};
    // EVP_DecodeBlock forgives stray spaces and keeps the padding as zero bytes, so the text is
    // checked first and the padding taken off afterwards.
    if (auto refused = CryptoArguments::base64Text(text)) return *refused;
    const std::size_t padding = CryptoArguments::base64Padding(text);
    Bytes out(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return libraryError("base64");
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

} // namespace pw
