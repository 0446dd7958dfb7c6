/*
 * Checks the argument tests made ahead of cryptographic work: each returns nothing when the
 * arguments are acceptable and otherwise an error whose message names the operation. Parts of the
 * messages, and in places whole ones, are compared as text, so rewording them breaks these tests.
 */
#include "engine/platform/CryptoArguments.h"

#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pw::CryptoArguments;

// Padding leaves unused low bits in the last letter, and they must be zero, or several texts would
// decode to the same bytes. In "Zg==" the g is 100000, whose last four bits are clear; h is 100001
// and is refused. Positions in the messages count from 0.
TEST(CryptoArgumentsTest, Base64TextIsOneTextPerByteString) {
    struct Case {
        const char* text;
        const char* refusal;  // a part of the error, or null when the text is taken
    };
    const Case cases[] = {
        {"", nullptr},
        {"Zg==", nullptr},
        {"Zm8=", nullptr},
        {"Zm9vYmFy", nullptr},
        {"+/+/", nullptr},
        // leftover bits under the padding: "Zh==" and "Zm9=" would read as "f" and "fo"
        {"Zh==", "character 1 carries bits past the end"},
        {"Zm9=", "character 2 carries bits past the end"},
        {"Zm9", "4-character groups"},
        {"Zm=v", "character 2 is not of the Base64 alphabet"},
        {"====", "character 0 is not of the Base64 alphabet"},
        {"Zm9v\r\n==", "character 4 is not of the Base64 alphabet"},
    };
    for (const Case& c : cases) {
        const auto refused = CryptoArguments::base64Text(c.text);
        if (!c.refusal) {
            EXPECT_FALSE(refused) << '"' << c.text << "\": " << refused->message;
            // An accepted text has no error to read, so the message checks below must be skipped.
            continue;
        }
        ASSERT_TRUE(refused) << '"' << c.text << '"';
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(refused->message.rfind("crypto: [base64] ", 0), 0u) << refused->message;
        EXPECT_NE(refused->message.find(c.refusal), std::string::npos) << refused->message;
    }
}

TEST(CryptoArgumentsTest, CipherAndKeyDerivationArgumentsNameTheOperation) {
    const pw::Bytes key(32, 1), iv(16, 2), block(16, 0);
    EXPECT_FALSE(CryptoArguments::aes256Cbc("aes-256-cbc encrypt", key, iv, block));
    // Empty input is taken for encryption: zero bytes is a whole number of blocks.
    EXPECT_FALSE(CryptoArguments::aes256Cbc("aes-256-cbc encrypt", key, iv, {}));
    // 24 bytes is a valid AES key size in general, but not for the 256-bit variant.
    auto shortKey = CryptoArguments::aes256Cbc("aes-256-cbc encrypt", pw::Bytes(24, 1), iv, block);
    ASSERT_TRUE(shortKey);
    EXPECT_EQ(shortKey->message, "crypto: [aes-256-cbc encrypt] key must be 32 bytes, got 24");
    auto partial = CryptoArguments::aes256Cbc("aes-256-cbc decrypt", key, iv, pw::Bytes(17, 0));
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->message,
              "crypto: [aes-256-cbc decrypt] invalid block length: 17 bytes is not a whole number of 16-byte blocks");

    // The first two arguments may be empty, and a single iteration is the smallest count taken.
    // The two calls below each change one number to zero, so each error has one cause.
    EXPECT_FALSE(CryptoArguments::pbkdf2({}, {}, 1, 20));
    EXPECT_EQ(CryptoArguments::pbkdf2({}, {}, 0, 20)->message, "crypto: [pbkdf2] iterations must be 1 or more");
    EXPECT_EQ(CryptoArguments::pbkdf2({}, {}, 1, 0)->message, "crypto: [pbkdf2] bad key length");
}

} // namespace
