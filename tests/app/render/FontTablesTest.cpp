/*
 * Runs the font check on a real font and on damaged copies of it. The check returns nothing for a
 * sound font and a description of the damage otherwise, so a true result means refused. The tests
 * change copies in memory; the installed file is only read.
 */
#include "app/render/FontTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace pw::app {
namespace {

const char* const SHIPPED_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<std::uint8_t> shippedFont() {
    std::ifstream in(SHIPPED_FONT, std::ios::binary);
    // A missing file gives an empty vector, which the tests catch with an ASSERT before using the
    // bytes.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontTables, TheFallbackFontPasses) {
    const std::vector<std::uint8_t> font = shippedFont();
    ASSERT_FALSE(font.empty()) << SHIPPED_FONT << " (Debian: fonts-dejavu-core)";
    const auto damage = FontTables::check(font);
    EXPECT_FALSE(damage) << *damage;
}

TEST(FontTables, TruncatedOrRandomFontsAreRefused) {
    const std::vector<std::uint8_t> font = shippedFont();
    // Also guards the cuts below: each length must lie inside the font for the span to be valid.
    ASSERT_GT(font.size(), 100000u);
    // Every cut drops part of a table; the cut at 2,000 bytes crashed the rasteriser.
    for (const std::size_t length : {std::size_t{0}, std::size_t{11}, std::size_t{200}, std::size_t{2000},
                                     font.size() / 2, font.size() - 1}) {
        SCOPED_TRACE(length);
        EXPECT_TRUE(FontTables::check(std::span(font.data(), length)));
    }
    // The fixed seed gives the same 4096 bytes on every run.
    std::mt19937 random(14);
    std::vector<std::uint8_t> noise(4096);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    EXPECT_TRUE(FontTables::check(noise));
    // A font header that promises more tables than the file holds.
    std::vector<std::uint8_t> header(font.begin(), font.begin() + 12);
    // These 12 bytes still hold the font's table count, but none of the 16-byte records that
    // should follow.
    EXPECT_EQ(FontTables::check(header).value_or(""), "the table directory ends past the file");
}

TEST(FontTables, DamageInsideATableIsFound) {
    const std::vector<std::uint8_t> font = shippedFont();
    ASSERT_FALSE(font.empty());
    // The first table's length made larger than the file.
    std::vector<std::uint8_t> longTable = font;
    // The file header takes 12 bytes, and a table record holds tag, checksum, offset and length, 4
    // bytes each. The first record's length is thus at bytes 24 to 27, and becomes 0xFFFFFFFF.
    for (std::size_t k = 0; k < 4; ++k) longTable[12 + 12 + k] = 0xFF;
    EXPECT_NE(FontTables::check(longTable).value_or("").find("ends past the file"), std::string::npos);
}

} // namespace
} // namespace pw::app
