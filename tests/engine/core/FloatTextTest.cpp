/*
 * Checks that numbers are written as the shortest text that identifies them, and that settings
 * text is read back strictly. The writer is tested through shortestText, which the program uses,
 * and through detail::portableShortestText, which must give the same text. fault judges one value,
 * against the library's std::to_chars where that exists and otherwise by reading the text back;
 * Faults collects its verdicts over large sweeps of bit patterns. The tables pin down exact texts
 * on every platform, and the last tests join the writer to readFloat.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// Where the library has floating-point to_chars (the desktop's does), every text is compared with
// it; elsewhere with the table below and by reading it back.
#if defined(__cpp_lib_to_chars)
#define POSEWISE_NATIVE_FLOAT_CHARS 1
#else
// Defined as 0 rather than left undefined, because the tests also use it in an ordinary if, where
// it must be a value.
#define POSEWISE_NATIVE_FLOAT_CHARS 0
#endif

namespace pw {
namespace {

constexpr float kFloatNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kFloatInf = std::numeric_limits<float>::infinity();

// std::bit_cast is missing from the browser build's library.
template <class To, class From>
To bitsAs(From from) {
    // The copy takes its size from To, so with unequal sizes it would read past the source or
    // leave part of it out.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

template <class T>
struct Written {
    T value;
    const char* text;
};

// What the desktop's std::to_chars writes for these.
const std::vector<Written<float>> kFloats = {
    {0.0f, "0"}, {-0.0f, "-0"}, {kFloatInf, "inf"}, {-kFloatInf, "-inf"}, {kFloatNan, "nan"}, {-kFloatNan, "-nan"},
    {1.0f, "1"}, {-2.5f, "-2.5"}, {0.1f, "0.1"}, {1.0f / 3.0f, "0.33333334"}, {2.0f / 3.0f, "0.6666667"},
    {FLT_MIN, "1.1754944e-38"}, {FLT_MAX, "3.4028235e+38"}, {-FLT_MAX, "-3.4028235e+38"},
    {FLT_TRUE_MIN, "1e-45"}, {0x1.fffffcp-127f, "1.1754942e-38"}, {3e-44f, "3e-44"},
    // Where fixed and scientific swap: the shorter wins, fixed on a tie.
    {1e-5f, "1e-05"}, {1e-4f, "1e-04"}, {1.2e-4f, "0.00012"}, {0.00012345f, "0.00012345"}, {1e-3f, "0.001"},
    {1.5e-7f, "1.5e-07"}, {1e4f, "10000"}, {1e5f, "1e+05"}, {1.2e5f, "120000"}, {1e9f, "1e+09"},
    {1e10f, "1e+10"}, {100.0f, "100"}, {123456.0f, "123456"}, {1234567.0f, "1234567"}, {16777216.0f, "16777216"},
    {123456789.0f, "123456792"}, {1.25e8f, "1.25e+08"}, {1.23456e8f, "123456000"}, {0x1p60f, "1.1529215e+18"}, {1e38f, "1e+38"},
    {12.375f, "12.375"}, {0.3f, "0.3"}, {99.99f, "99.99"}, {65504.0f, "65504"},
    // Powers of two whose gap below is half the gap above.
    {0x1p-96f, "1.2621775e-29"}, {0x1p87f, "1.5474251e+26"}, {0x1p90f, "1.2379401e+27"}, {0x1p-100f, "7.888609e-31"},
    {8388608.0f, "8388608"},
};

// As with floats, the shorter form wins: "1000" has four characters against five for "1e+03". The
// widened 0.1f needs 17 digits because it is a different double from 0.1, and 5e-324 needs just
// one because its neighbours are so far away in proportion.
const std::vector<Written<double>> kDoubles = {
    {0.0, "0"}, {-0.0, "-0"}, {0.1, "0.1"}, {0.3, "0.3"}, {2.0 / 3.0, "0.6666666666666666"}, {1e-7, "1e-07"},
    {1e22, "1e+22"}, {1e100, "1e+100"}, {1e-100, "1e-100"}, {5e-324, "5e-324"}, {DBL_MIN, "2.2250738585072014e-308"},
    {DBL_MAX, "1.7976931348623157e+308"}, {0x1p60, "1152921504606846976"}, {123456789012345678.0, "123456789012345680"},
    {static_cast<double>(0.1f), "0.10000000149011612"}, {1000.0, "1000"}, {-1.5, "-1.5"},
    {std::numeric_limits<double>::infinity(), "inf"}, {std::numeric_limits<double>::quiet_NaN(), "nan"},
};

template <class T>
std::string reference(T value) {
#if POSEWISE_NATIVE_FLOAT_CHARS
    // The longest shortest double, such as -2.2250738585072014e-308, takes 24 characters, so 64
    // leave ample room. to_chars writes no terminator, so the string is built up to the returned
    // pointer.
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
#else
    (void)value;
    // An empty text means there is nothing to compare with, so callers must look at the macro
    // before using the result.
    return {};
#endif
}

// Empty when right; else what is wrong with the text written for `value`.
template <class T>
std::string fault(T value) {
    const std::string text = shortestText(value);
#if POSEWISE_NATIVE_FLOAT_CHARS
    // The program writes with the library's own; the portable writer must agree with it.
    const std::string expected = reference(value);
    // The portable writer is judged first, so when both are wrong the report names only this one.
    const std::string portable = detail::portableShortestText(value);
    if (portable != expected) return "the portable writer wrote " + portable + ", expected " + expected;
    return text == expected ? std::string() : "wrote " + text + ", expected " + expected;
#else
    T back;
    // Each type is read by its own function, since going through double and then narrowing to
    // float could round twice.
    if constexpr (sizeof(T) == sizeof(float)) {
        back = std::strtof(text.c_str(), nullptr);
    } else {
        back = std::strtod(text.c_str(), nullptr);
    }
    // Comparing bytes tells -0 from 0, which == would not. NaN is the exception: its text does not
    // carry the payload bits, so any NaN will do.
    const bool same = std::isnan(value) ? std::isnan(back) : std::memcmp(&back, &value, sizeof value) == 0;
    return same ? std::string() : "wrote " + text + ", which does not read back";
#endif
}

// Counts the faults and reports the first few, so a broken writer does not print millions of lines.
struct Faults {
    int count = 0;
    template <class T>
    void check(T value) {
        const std::string what = fault(value);
        if (what.empty()) return;
        // Counting goes on after the tenth report, so the test's final check on the count still
        // shows how many values failed.
        if (++count <= 10) ADD_FAILURE() << what;
    }
};

TEST(FloatTextTest, WritesTheTableAsTheDesktopDoes) {
    for (const auto& [value, text] : kFloats) {
        EXPECT_EQ(shortestText(value), text) << "float " << text;
        EXPECT_EQ(detail::portableShortestText(value), text) << "float " << text;
        // A plain if is enough because reference compiles either way. This check separates a wrong
        // table entry from a wrong writer.
        if (POSEWISE_NATIVE_FLOAT_CHARS) {
            EXPECT_EQ(reference(value), text) << "the table itself";
        }
    }
    for (const auto& [value, text] : kDoubles) {
        EXPECT_EQ(shortestText(value), text) << "double " << text;
        EXPECT_EQ(detail::portableShortestText(value), text) << "double " << text;
        if (POSEWISE_NATIVE_FLOAT_CHARS) {
            EXPECT_EQ(reference(value), text) << "the table itself";
        }
    }
}

TEST(FloatTextTest, FloatsOfASweepAndEveryPowerOfTwo) {
    Faults faults;
    // A million floats a stride apart: an odd stride visits every exponent and sign, and the low bits
    // of the mantissa take every value.
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 4099) faults.check(bitsAs<float>(static_cast<std::uint32_t>(bits)));
    for (std::uint32_t exponent = 0; exponent < 256; ++exponent) {
        for (std::uint32_t sign : {0u, 0x80000000u}) {
            const std::uint32_t power = sign | exponent << 23;
            // The patterns beside a power of two are its neighbouring floats, where the uneven gap
            // makes the shortest digits easiest to get wrong. The ends are covered too: exponent
            // 255 gives FLT_MAX, infinity and a NaN, and for zero power - 1 wraps to 0xffffffff,
            // also a NaN.
            for (std::uint32_t bits : {power - 1, power, power + 1}) faults.check(bitsAs<float>(bits));
        }
    }
    EXPECT_EQ(faults.count, 0);
}

TEST(FloatTextTest, DoublesOfASweepAndEveryPowerOfTwo) {
    Faults faults;
    // Doubles are too many to sweep closely. These steps go round the 64-bit range about four
    // times, and the unsigned sum wraps without harm, so signs and exponents are mixed well.
    for (std::uint64_t i = 0, bits = 0; i < 100'000; ++i, bits += 0x00029f16b11c6d1full) faults.check(bitsAs<double>(bits));
    for (std::uint64_t exponent = 0; exponent < 2048; ++exponent) {
        const std::uint64_t power = exponent << 52;
        // Only positive powers are built here, with one exception below zero: for exponent 0,
        // power - 1 wraps to all ones, a negative NaN.
        for (std::uint64_t bits : {power - 1, power, power + 1}) faults.check(bitsAs<double>(bits));
    }
    EXPECT_EQ(faults.count, 0);
}

TEST(FloatTextTest, TooSmallABufferIsRefusedLikeToChars) {
    char text[8];
    // The text needs 10 characters and the range given holds 5, although the array itself is
    // longer. As with to_chars, a refusal returns the end of the range.
    const auto tight = writeShortest(text, text + 5, 0.33333334f);
    EXPECT_EQ(tight.ec, std::errc::value_too_large);
    EXPECT_EQ(tight.ptr, text + 5);
    const auto exact = writeShortest(text, text + 5, -2.5f);
    ASSERT_EQ(exact.ec, std::errc());
    // The 4 characters fit, and the pointer returned is one past the last of them; no terminator
    // is relied on.
    EXPECT_EQ(std::string(text, exact.ptr), "-2.5");
}

// The value is held as a double and narrowed to float for the comparison; for refused texts it is
// not looked at.
struct Read {
    const char* text;
    bool accepted;
    double value;
};

// The texts a setting may hold. "inf" and "nan" are the one place the reader is stricter than
// from_chars: no setting wants them.
const std::vector<Read> kReads = {
    {"3", true, 3}, {"2.5", true, 2.5}, {"-0.25", true, -0.25}, {".5", true, 0.5}, {"5.", true, 5}, {"1e-3", true, 1e-3},
    {"1E3", true, 1000}, {"-.5e1", true, -5}, {"00012", true, 12}, {"1.5e+2", true, 150}, {"0e-999", true, 0},
    {"-0", true, -0.0}, {"1e-40", true, static_cast<double>(1e-40f)}, {"0.1", true, static_cast<double>(0.1f)},
    {"", false, 0}, {"-", false, 0}, {".", false, 0}, {"+1", false, 0}, {" 1", false, 0}, {"1 ", false, 0},
    {"0x10", false, 0}, {"1e", false, 0}, {"1e+", false, 0}, {"1.2.3", false, 0}, {"1,5", false, 0}, {"5s", false, 0},
    {"1e39", false, 0}, {"1e-50", false, 0}, {"1e999999999999", false, 0}, {"3.4028236e38", false, 0},
};

// Range counts as well as form: 1e39 and 3.4028236e38 round beyond FLT_MAX and 1e-50 is lost below
// the smallest float, so all three are refused. 1e-40 is still a subnormal float, and 0e-999 is
// zero whatever its exponent.
TEST(FloatTextTest, ReadsOnlyWholePlainDecimals) {
    for (const auto& [text, accepted, value] : kReads) {
        const std::optional<float> got = readFloat(text);
        ASSERT_EQ(got.has_value(), accepted) << '"' << text << '"';
        if (accepted) {
            EXPECT_EQ(*got, static_cast<float>(value)) << text;
            // -0 and 0 compare equal, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(*got), std::signbit(value)) << text;
        }
#if POSEWISE_NATIVE_FLOAT_CHARS
        const std::string_view view(text);
        float native = 0.0f;
        const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), native);
        // from_chars is content with a valid beginning: in "0x10" it reads 0 and stops at the x.
        // Requiring the end of the text makes its verdict comparable with readFloat's.
        EXPECT_EQ(error == std::errc() && end == view.data() + view.size(), accepted) << "from_chars on \"" << text << '"';
        if (accepted) {
            EXPECT_EQ(native, *got) << text;
        }
#endif
    }
    // Kept out of the table because from_chars accepts these words, so the comparison above would
    // fail on them.
    for (const char* word : {"inf", "-inf", "nan", "infinity"}) EXPECT_FALSE(readFloat(word)) << word;
    EXPECT_EQ(readDouble("0.10000000149011612"), static_cast<double>(0.1f));
    EXPECT_EQ(readDouble("1e308"), 1e308);
    // The largest double is about 1.8e308, so this overflows where 1e308 did not.
    EXPECT_FALSE(readDouble("1e309"));
}

TEST(FloatTextTest, WrittenTextReadsBackThroughTheReader) {
    for (const auto& [value, text] : kFloats) {
        // The reader refuses infinities and NaN by design, so only finite values can make the
        // round trip.
        if (!std::isfinite(value)) continue;
        const std::optional<float> back = readFloat(shortestText(value));
        ASSERT_TRUE(back) << text;
        // Bits are compared so that a lost sign on -0 shows up.
        EXPECT_EQ(bitsAs<std::uint32_t>(*back), bitsAs<std::uint32_t>(value)) << text;
    }
}

} // namespace
} // namespace pw
