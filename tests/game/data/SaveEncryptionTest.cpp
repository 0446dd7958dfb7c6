// Known answers below were computed outside this code base, with the openssl command-line tool
// and python's hashlib, so that a record written here is known to read in any standard
// implementation of the same steps:
//   key = python3 -c "import hashlib; print(hashlib.pbkdf2_hmac('sha1', b'CORAL_FINCHWIBBLEZONKTA',
//                     b'PEBBLE_DUNEMARSHLY', 1000, 32).hex())"
//         (the same as `openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:CORAL_FINCHWIBBLEZONKTA
//          -kdfopt salt:PEBBLE_DUNEMARSHLY -kdfopt iter:1000 PBKDF2`)
//   iv  = printf GLOW_TIMBERFOXJA | xxd -p
//   text zero-padded to 16 bytes by python, then
//   openssl enc -aes-256-cbc -nopad -K <key> -iv <iv> | base64 -w0

#include "engine/platform/Crypto.h"
#include "game/data/SaveEncryption.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GameAssets::Scripts::GameManager::SaveEncryption;
using GameAssets::Scripts::GameManager::SaveEncryptionSettings;

// Writes two lowercase digits per byte, high half first, and keeps leading zeros: 0x0D becomes
// "0d". The expected keys are written in the same form.
std::string hex(const pw::Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Has to stay the same byte for byte, with its key order and forms such as 0.0, because the stored
// text below was computed from it.
constexpr const char* DEFAULT_RECORD =
    R"({"level":0,"diamond":0.0,"money":1000.0,"death":0.0,"hours":0.0,"minutes":0.0,"seconds":0.0,)"
    R"("sound":true,"music":true,"vibration":true,"removedAds":false,"highscores":[],"abilities":[]})";
constexpr const char* DEFAULT_RECORD_STORED =
    "JAtPPivLeFCHpuyIwF+PgPc2rQHAo0EtEHmnsdR35RCjjj2CPbuQYWbrGmfHIFFhH1B/vZrkZqO7ZUkzSkqRQN5HjBycZIITGu+lxFcAZhkBsRf31"
    "eeqJPUmZK8nx49CHk7CUfN73rD9st7hpc7Wv91D5tE4zUqQpezbEheo8d/1fK2lCl6WQ0vozLXJrxqURtQlPJPYqx4M6OGyLWfo9mvWo3WYBajuae"
    "oZO0domeIIQlbDZR0LEc3VeCICb4oU";

TEST(CryptoTest, Pbkdf2HmacSha1MatchesPublishedVectors) {
    struct Case {
        const char* pass;
        const char* salt;
        int iterations;
        std::size_t length;
        const char* expected;
    };
    // SHA-1 yields 20 bytes at a time, so the 20-byte answers need one block of output, while the
    // 32-byte key needs a second one cut to 12 bytes.
    const Case cases[] = {
        // RFC 6070
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        // the save key, from python's hashlib (see the top of the file)
        {"CORAL_FINCHWIBBLEZONKTA", "PEBBLE_DUNEMARSHLY", 1000, 32,
         "0db00f4ff70c0e14d60bd3dfd3deb31e7ce0c94f00dd725ab9ccefec40e238f3"},
    };
    for (const Case& c : cases) {
        auto key = pw::Crypto::pbkdf2HmacSha1(pw::Crypto::bytesOf(c.pass), pw::Crypto::bytesOf(c.salt), c.iterations, c.length);
        ASSERT_TRUE(key.ok()) << key.error();
        EXPECT_EQ(hex(*key), c.expected) << c.pass << " x" << c.iterations;
    }
    // Zero iterations gives an error, not a key.
    EXPECT_FALSE(pw::Crypto::pbkdf2HmacSha1(pw::Crypto::bytesOf("p"), pw::Crypto::bytesOf("saltsalt"), 0, 32).ok());
}

TEST(CryptoTest, Base64IsStandardAndStrict) {
    // RFC 4648 section 10
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    // Lengths 0 to 6 cover the three endings: one byte left over gives "==", two give "=", none
    // gives no padding. Each pair is checked in both directions.
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(pw::Crypto::base64Encode(pw::Crypto::bytesOf(plain)), encoded);
        auto decoded = pw::Crypto::base64Decode(encoded);
        ASSERT_TRUE(decoded.ok()) << encoded << ": " << decoded.error();
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    // 100 bytes: no line break however long the text.
    EXPECT_EQ(pw::Crypto::base64Encode(pw::Bytes(100, 0xFF)).find('\n'), std::string::npos);
    // Strict decoding refuses a length that is not a multiple of four, line breaks and spaces,
    // padding that is misplaced or too long, and characters outside the alphabet, among them the
    // "-" and "_" of the URL variant.
    for (const char* bad : {"Zm9", "Zm9v\n", "Zm 9", "Z===", "Zm=v", "====", "Zm9v!A==", "-_-_"})
        EXPECT_FALSE(pw::Crypto::base64Decode(bad).ok()) << '"' << bad << '"';
}

TEST(CryptoTest, CipherRefusesPartialBlocksAndBadKeys) {
    // AES-256 takes a 32-byte key and a 16-byte vector, and CBC without padding takes whole
    // 16-byte blocks. Each call below gets one of the three wrong and the other two right, so the
    // error can have only one cause.
    const pw::Bytes key(32, 1), iv(16, 2);
    auto partial = pw::Crypto::aes256CbcDecrypt(key, iv, pw::Bytes(15, 0));
    ASSERT_FALSE(partial.ok());
    EXPECT_NE(partial.error().find("block length"), std::string::npos) << partial.error();
    EXPECT_FALSE(pw::Crypto::aes256CbcEncrypt(pw::Bytes(16, 1), iv, pw::Bytes(16, 0)).ok());
    EXPECT_FALSE(pw::Crypto::aes256CbcEncrypt(key, pw::Bytes(8, 1), pw::Bytes(16, 0)).ok());
}

TEST(SaveEncryptionTest, MatchesIndependentImplementation) {
    const SaveEncryption encryption;
    // Besides the full record there is a text of exactly 32 bytes, which fills two blocks and gets
    // no third, and one with multi-byte UTF-8 characters.
    const std::pair<std::string, std::string> known[] = {
        {DEFAULT_RECORD, DEFAULT_RECORD_STORED},
        {"abcdefghijklmnopqrstuvwxyz012345", "MZjqFFRfXr8ra21jxLUxpvEziytnN6UhDURoH8TrRi4="},
        {"{\"name\":\"Zo\xC3\xAB \xE5\x8B\x87\xE8\x80\x85\"}", "RaE95RDM5HAi8oPzkX6k1Wg/YDxHdIkIbe08Mj0DzYA="},
    };
    // A round trip alone would hide a mistake made the same way in both directions, so each
    // direction is also held against the outside answer.
    for (const auto& [plain, stored] : known) {
        auto encrypted = encryption.Encrypt(plain);
        ASSERT_TRUE(encrypted.ok()) << encrypted.error();
        EXPECT_EQ(*encrypted, stored) << plain;
        auto decrypted = encryption.Decrypt(stored);
        ASSERT_TRUE(decrypted.ok()) << decrypted.error();
        EXPECT_EQ(*decrypted, plain);
    }
}

TEST(SaveEncryptionTest, LengthsFollowWholeBlocks) {
    const SaveEncryption encryption;
    struct Case {
        std::size_t plainBytes;
        std::size_t storedChars;
    };
    // The text is filled up to whole 16-byte blocks, and every 3 bytes, or part of 3, become 4
    // characters. So 1 byte becomes 16 and gives 24 characters, 32 stay 32 and give 44, and 33
    // become 48 and give 64. Empty text gets no block and stays empty.
    for (Case c : {Case{0, 0}, Case{1, 24}, Case{16, 24}, Case{32, 44}, Case{33, 64}}) {
        auto stored = encryption.Encrypt(std::string(c.plainBytes, 'x'));
        ASSERT_TRUE(stored.ok());
        EXPECT_EQ(stored->size(), c.storedChars) << c.plainBytes << " bytes";
        auto plain = encryption.Decrypt(*stored);
        ASSERT_TRUE(plain.ok());
        EXPECT_EQ(*plain, std::string(c.plainBytes, 'x'));
    }
    // Nothing random goes into the stored text; the comparisons with fixed strings in these tests
    // depend on that.
    EXPECT_EQ(*encryption.Encrypt("same text"), *encryption.Encrypt("same text"));
}

TEST(SaveEncryptionTest, TrailingZerosAreTakenOffOnlyAtTheEnd) {
    const SaveEncryption encryption;
    // The length is passed because a plain literal would end at its first zero byte. The 14 bytes
    // are 10 of text, the three zeros written and the literal's own closing zero. Zeros at the end
    // cannot be told from padding and are lost, while the one before "b" stays, so a text that
    // must end in zero bytes does not survive storing.
    const std::string withZeros("{\"a\":\"\0b\"}\0\0\0", 14);
    EXPECT_EQ(*encryption.Decrypt(*encryption.Encrypt(withZeros)), std::string("{\"a\":\"\0b\"}", 10));
}

TEST(SaveEncryptionTest, BadStoredTextFailsWithAnError) {
    const SaveEncryption encryption;
    const std::string stored = *encryption.Encrypt(DEFAULT_RECORD);
    // Base64 of 15 bytes: a valid text whose cipher bytes are not whole blocks.
    for (const std::string& bad : {std::string("not base64 at all"), stored.substr(0, stored.size() - 3),
                                   std::string("AAAAAAAAAAAAAAAAAAAA")}) {
        // The texts fail at different stages: the first has spaces and the second a length that is
        // not a multiple of four, so neither decodes; the third decodes and is then refused by the
        // cipher.
        auto plain = encryption.Decrypt(bad);
        EXPECT_FALSE(plain.ok()) << bad;
    }
    // Empty stored text is what empty plain text encrypts to, so it is not an error.
    EXPECT_TRUE(encryption.Decrypt("").ok());
    EXPECT_EQ(*encryption.Decrypt(""), "");
}

TEST(SaveEncryptionTest, SettingsChangeTheKeyAndAreChecked) {
    const SaveEncryptionSettings other{"ANOTHER_PASS_PHRASE", "ANOTHER_SALT_TEXT", "ANOTHER_IV_16CHR"};
    const SaveEncryption encryption(other);
    // openssl enc -aes-256-cbc -nopad with the key from hashlib over the settings above
    EXPECT_EQ(*encryption.Encrypt("hello"), "5dYCHwF3J3SNlWBxRGN/7w==");
    // Decrypting with other settings still succeeds, only with a different text: ok() tells that
    // the stored form was whole, not that the settings fit.
    auto wrong = SaveEncryption().Decrypt("5dYCHwF3J3SNlWBxRGN/7w==");
    ASSERT_TRUE(wrong.ok());
    EXPECT_NE(*wrong, "hello");

    // Problem returns an empty text when it finds nothing to object to. Here the salt is too
    // short, and on the next line the vector has 15 characters instead of 16.
    EXPECT_FALSE(SaveEncryption::Problem({"p", "short", "GLOW_TIMBERFOXJA"}).empty());
    EXPECT_FALSE(SaveEncryption::Problem({"p", "PEBBLE_DUNEMARSHLY", "15_characters__"}).empty());
    // This vector is 16 bytes long, 2 for the accented letter and 14 for the rest, so it is
    // refused for that letter and not for its length.
    EXPECT_FALSE(SaveEncryption::SetCurrent({"p", "PEBBLE_DUNEMARSHLY", "\xC3\xA9_not_ascii____"}));
    // Refused settings leave the current ones in place.
    EXPECT_EQ(SaveEncryption::Current().settings().initVector, "GLOW_TIMBERFOXJA");
}

} // namespace
