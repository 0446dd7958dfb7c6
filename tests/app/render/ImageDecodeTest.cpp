#include "app/render/ImageDecode.h"

#include <gtest/gtest.h>

#include <string>

namespace pw::app {
namespace {

// A 2 x 1 RGBA picture: a red and a half-transparent blue pixel.
const std::string TWO_PIXELS(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00"
    "\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\x0d\x00\x0f\x7a\x03\x7e\x77\xe9\x7f\x97\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    71);

// 1 x 2: the red pixel on top, the half-transparent blue one under it.
const std::string TWO_ROWS(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x08\x06\x00\x00\x00\x99\x81"
    "\xb6\x27\x00\x00\x00\x10\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\xc0\x00\x44\x0c\xff\x1b\x00\x11\x79\x03\x7e\x32\x0e\xb7\x47\x00\x00"
    "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    73);

TEST(ImageDecode, APngDecodesBottomRowFirst) {
    const DecodedImage image = ImageDecode::decode(TWO_PIXELS);
    ASSERT_EQ(image.failure, "");
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    // Twice over: the flip is the decode's own, not a switch left on for the next picture.
    for (int time = 0; time < 2; ++time) {
        const DecodedImage rows = ImageDecode::decode(TWO_ROWS);
        ASSERT_EQ(rows.failure, "");
        EXPECT_EQ(rows.height, 2);
        EXPECT_EQ(rows.rgba, (std::vector<std::uint8_t>{0, 0, 255, 128, 255, 0, 0, 255}));
    }
}

// A chunk that claims more bytes than the file holds made the decoder reserve them all (2 GB for a
// file of 100 bytes); it is refused before decoding. Other damage gives a reason, not pixels.
TEST(ImageDecode, DamagedFilesGiveAReasonAndNoPixels) {
    std::string huge = TWO_PIXELS;
    huge.replace(33, 4, std::string("\x7f\xff\xff\xf0", 4));  // the IDAT chunk's length
    const std::string cases[] = {huge, TWO_PIXELS.substr(0, 50), "", "not an image", std::string(64, '\xff')};
    for (const std::string& bytes : cases) {
        const DecodedImage image = ImageDecode::decode(bytes);
        EXPECT_TRUE(image.rgba.empty());
        EXPECT_NE(image.failure, "");
    }
    EXPECT_EQ(ImageDecode::decode(huge).failure, "a chunk runs past the end of the file");
}

} // namespace
} // namespace pw::app
