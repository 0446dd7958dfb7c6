// Pose codes: every pose a player can make comes back from its code as the same pose on the 4 cm
// grid, and every damaged or foreign code is refused with one line that says what is wrong.

#include "game/data/PoseCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameModel::PoseCode;
using GameAssets::Scripts::GameModel::PoseEnd;
using GameAssets::Scripts::GameModel::SharedPose;

// A character's position is its symbol value: A is 0, B is 1, _ is 63. A string_view leaves out
// the terminating zero, which a loop over a char array would also visit.
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Ends that are not listed stay unset, which is how a pose says it does not move them.
SharedPose pose(std::string name, std::string request, std::vector<std::pair<PoseEnd, pw::Vec2>> ends) {
    SharedPose p;
    p.name = std::move(name);
    p.request = std::move(request);
    for (const auto& [end, at] : ends) p.at(end) = at;
    return p;
}

// The documented frame around a payload, written independently of the game's writer: version,
// payload length, payload, then the top 12 bits of CRC-16 (0x1021, start 0xFFFF) over the symbols.
std::string framed(const std::vector<int>& payload, int version = 1) {
    // The length has to fit one symbol, so a payload must stay below 64 symbols or the lookup in
    // ALPHABET runs past its end.
    std::vector<int> symbols{version, static_cast<int>(payload.size())};
    symbols.insert(symbols.end(), payload.begin(), payload.end());
    std::uint16_t crc = 0xFFFF;
    for (const int s : symbols) {
        // Each 6-bit symbol is fed in as a whole byte, hence the shift by 8 and the eight rounds;
        // the casts drop what moves beyond 16 bits.
        crc ^= static_cast<std::uint16_t>(s << 8);
        for (int b = 0; b < 8; ++b) crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    // Drops the low 4 bits and splits the other 12 into two symbols, high one first: 0xABCD
    // becomes 0xABC, then 42 and 60.
    symbols.push_back((crc >> 4) >> 6);
    symbols.push_back((crc >> 4) & 63);
    std::string code;
    for (const int s : symbols) code += ALPHABET[static_cast<std::size_t>(s)];
    return code;
}

// Bits, most significant first, cut into 6-bit symbols (the last one padded with zeros).
std::vector<int> packed(const std::vector<std::pair<unsigned, int>>& fields) {
    std::vector<bool> bits;
    for (const auto& [value, count] : fields)
        for (int i = count - 1; i >= 0; --i) bits.push_back(((value >> i) & 1u) != 0);
    std::vector<int> out;
    for (std::size_t i = 0; i < bits.size(); i += 6) {
        int s = 0;
        // b may run past the end on the last symbol, so the size is tested before the bit is read.
        // The 44 bits of leftHand below make 8 symbols, with 4 zeros as padding.
        for (std::size_t b = i; b < i + 6; ++b) s = (s << 1) | (b < bits.size() && bits[b] ? 1 : 0);
        out.push_back(s);
    }
    return out;
}

TEST(PoseCodeTest, PosesComeBackOnTheGrid) {
    const std::vector<SharedPose> poses = {
        pose("Hands up", "Hands up, high!", {{PoseEnd::LeftHand, {0.31f, 1.98f}}, {PoseEnd::RightHand, {-0.29f, 2.01f}}}),
        pose("X", "?", {{PoseEnd::Head, {0.0f, 1.7f}}}),
        pose("Squat", "Down into a squat!",
             {{PoseEnd::Hips, {0.0f, 0.7f}}, {PoseEnd::Head, {0.05f, 1.4f}}, {PoseEnd::LeftHand, {0.6f, 1.2f}},
              {PoseEnd::RightHand, {-0.6f, 1.2f}}, {PoseEnd::LeftFoot, {0.3f, 0.0f}}, {PoseEnd::RightFoot, {-0.3f, 0.0f}}}),
        // The stage's corners and a point exactly between two grid steps (rounds away from zero).
        pose("Corners", "Reach!", {{PoseEnd::LeftFoot, {-2.4f, -0.8f}}, {PoseEnd::RightFoot, {2.4f, 4.0f}},
                                   {PoseEnd::Hips, {0.02f, -0.02f}}}),
        pose("ABC xyz 0189", "!?,.'-:;&()/+*#=\"@%_~<>[] All of it", {{PoseEnd::RightHand, {1.0f, 1.0f}}}),
        // The longest texts one moved end leaves room for: exactly 64 characters.
        pose("twenty letters, here", "a request of thirty-four letters..", {{PoseEnd::LeftHand, {0.5f, 1.5f}}}),
    };
    for (const SharedPose& p : poses) {
        SCOPED_TRACE(p.name);
        auto code = PoseCode::Write(p);
        ASSERT_TRUE(code) << code.error();
        EXPECT_LE(code->size(), PoseCode::MOST_CHARACTERS);
        EXPECT_EQ(code->find_first_not_of(ALPHABET), std::string::npos) << *code;
        auto back = PoseCode::Read(*code);
        ASSERT_TRUE(back) << back.error();
        // Compared with the quantised pose, not with p itself, since writing rounds each
        // coordinate to the grid.
        EXPECT_EQ(*back, PoseCode::Quantised(p));
        for (std::size_t i = 0; i < p.ends.size(); ++i) {
            if (!p.ends[i]) continue;
            // Each coordinate is off by at most half a step, so the distance is at most sqrt(0.5 *
            // 0.5 + 0.5 * 0.5) = 0.7071 steps; the last digit leaves room for float rounding.
            EXPECT_LE(pw::Vec2::distance(*back->ends[i], *p.ends[i]), PoseCode::GRID * 0.7072f);
        }
        // A pose read from a code writes the same code again.
        EXPECT_EQ(PoseCode::Write(*back).value(), *code);
        // The mask takes 6 bits, the one end 14, and the 20 + 34 letters with their two end marks
        // 56 * 6 = 336. That is 356 bits, so 60 symbols; version, length and two checksum symbols
        // make 64.
        if (p.name == "twenty letters, here") {
            EXPECT_EQ(code->size(), PoseCode::MOST_CHARACTERS);
        }
    }
}

TEST(PoseCodeTest, PosesWithoutACodeAreRefusedWithOneLine) {
    // The copies below each change one thing, so a message can have only that one cause.
    const SharedPose fine = pose("Wave", "Give us a wave!", {{PoseEnd::LeftHand, {0.6f, 1.9f}}});
    struct Case {
        const char* what;
        SharedPose pose;
        const char* message;
    };
    SharedPose noEnd = fine;
    noEnd.at(PoseEnd::LeftHand).reset();
    SharedPose offStage = fine;
    // The stage reaches to x = 2.4, a corner the test above accepts, so 2.5 lies just outside.
    offStage.at(PoseEnd::LeftHand) = pw::Vec2{2.5f, 1.0f};
    SharedPose tab = fine;
    tab.name = "Wa\tve";
    SharedPose accent = fine;
    accent.request = "Caf\xC3\xA9!";
    SharedPose empty = fine;
    empty.request.clear();
    SharedPose tooLong = fine;
    tooLong.name = "twenty-one letters, .";
    // The same texts as the longest pose that fits, but with three ends: 6 + 3 * 14 + 336 = 384
    // bits are 64 symbols, and the 4 of the frame bring it to 68, which is 4 over.
    SharedPose tooMuch = pose("twenty letters, here", "a request of thirty-four letters..",
                              {{PoseEnd::Hips, {0, 1}}, {PoseEnd::Head, {0, 1.7f}}, {PoseEnd::LeftHand, {0.5f, 1.5f}}});
    const std::vector<Case> cases = {
        {"no end moved", noEnd, "pose code: the pose moves no end"},
        {"off the stage", offStage, "pose code: the left hand is off the stage"},
        {"a control character", tab, "pose code: the name has a character a code cannot carry"},
        {"a letter outside the set", accent, "pose code: the request has a character a code cannot carry"},
        {"an empty request", empty, "pose code: the request is empty"},
        {"a name over its length", tooLong, "pose code: the name has 21 letters, at most 20"},
        {"too much for 64 characters", tooMuch, "pose code: the name and the request are 4 letters too long for a code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto code = PoseCode::Write(c.pose);
        ASSERT_FALSE(code);
        EXPECT_EQ(code.error(), c.message);
    }
}

TEST(PoseCodeTest, BadCodesAreRefusedWithOneLine) {
    const std::string good = PoseCode::Write(pose("Wave", "Hi!", {{PoseEnd::LeftHand, {0.6f, 1.9f}}})).value();
    std::string flipped = good;
    // Position 5 lies behind the version and the length, so those two still fit and the checksum
    // is what has to notice. The choice of letter makes sure that the character really changes.
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    // Mask: the left hand only (bit 3 of 6), then x and y in 7 bits each, a one-letter name and request.
    const auto leftHand = [](unsigned x, unsigned y) {
        // 7 bits hold 0 to 127, but the stage is 4.8 / 0.04 = 120 steps wide and high, so 121 to
        // 127 fit the field and not the stage. In the texts 4 stands for a letter and 0 ends the
        // text.
        return packed({{0b001000u, 6}, {x, 7}, {y, 7}, {4u, 6}, {0u, 6}, {4u, 6}, {0u, 6}});
    };
    // 1 is the mark that makes the next letter a capital; 29 is a digit, which has no capital.
    std::vector<int> capitalBeforeDigit = packed({{0b001000u, 6}, {60u, 7}, {60u, 7}, {1u, 6}, {29u, 6}, {0u, 6}, {4u, 6}, {0u, 6}});
    std::vector<int> trailing = leftHand(60, 60);
    // A ninth symbol after the eight that the payload needs. framed() counts it in the length and
    // the checksum, so only the check for content after the request can refuse it.
    trailing.push_back(5);
    struct Case {
        const char* what;
        std::string code;
        std::string message;
    };
    // Codes made by framed() have a fitting length and checksum, which leaves their content or
    // version as the only fault. The others also fix the order of the checks: a foreign character
    // is reported before a wrong length or checksum, and a wrong version before a wrong checksum.
    // Changing that order changes the messages expected here.
    const std::vector<Case> cases = {
        {"empty", "", "pose code: empty"},
        {"truncated", good.substr(0, good.size() - 3),
         "pose code: cut short (" + std::to_string(good.size() - 3) + " of " + std::to_string(good.size()) + " characters)"},
        {"only a version", "B", "pose code: cut short (1 characters)"},
        {"longer than it says", good + "A", "pose code: 1 characters more than the code says it has"},
        {"bad checksum", flipped, "pose code: the checksum does not match (a character is wrong)"},
        {"unknown version", framed(leftHand(60, 60), 2), "pose code: version 2, this game reads version 1"},
        {"version 0", "A" + good.substr(1), "pose code: version 0, this game reads version 1"},
        {"x out of range", framed(leftHand(121, 60)), "pose code: the left hand is out of range (off the stage)"},
        {"y out of range", framed(leftHand(60, 127)), "pose code: the left hand is out of range (off the stage)"},
        {"no end", framed(packed({{0u, 6}, {4u, 6}, {0u, 6}, {4u, 6}, {0u, 6}})), "pose code: the pose moves no end"},
        {"capital mark before a digit", framed(capitalBeforeDigit), "pose code: the name has a capital mark before no letter"},
        {"empty name", framed(packed({{0b001000u, 6}, {60u, 7}, {60u, 7}, {0u, 6}, {4u, 6}, {0u, 6}})),
         "pose code: the name is empty"},
        {"text without its end", framed(packed({{0b001000u, 6}, {60u, 7}, {60u, 7}, {4u, 6}})),
         "pose code: cut short inside the name"},
        {"more after the request", framed(trailing), "pose code: it goes on after the request"},
        {"wrong alphabet: plus", good.substr(0, 4) + "+" + good.substr(5),
         "pose code: character 5 ('+') is not one a code uses (A-Z, a-z, 0-9, - and _)"},
        {"wrong alphabet: space", " " + good, "pose code: character 1 (' ') is not one a code uses (A-Z, a-z, 0-9, - and _)"},
        {"wrong alphabet: byte", good.substr(0, 2) + "\xC3\xA9", "pose code: character 3 (byte 0xC3) is not one a code uses (A-Z, a-z, 0-9, - and _)"},
        {"too long", std::string(65, 'B'), "pose code: 65 characters, a code has at most 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = PoseCode::Read(c.code);
        ASSERT_FALSE(read) << c.code;
        EXPECT_EQ(read.error(), c.message);
        EXPECT_EQ(read.error().find('\n'), std::string::npos);
    }
    // The crafted frame is the real one: the same payload with a fitting value reads.
    EXPECT_TRUE(PoseCode::Read(framed(leftHand(60, 60))));
}

TEST(PoseCodeTest, EverySingleCharacterChangeIsCaught) {
    const std::string good = PoseCode::Write(pose("Star", "Be a star!", {{PoseEnd::LeftHand, {0.6f, 1.9f}},
                                                                         {PoseEnd::RightFoot, {-0.4f, 0.1f}}}))
                                 .value();
    int accepted = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        // Tries the 63 other symbols at each position, the two checksum characters included. A
        // change to the first character gives another version, one to the second a length that
        // does not fit, and the rest is left to the checksum.
        for (const char c : ALPHABET) {
            if (c == good[i]) continue;
            std::string changed = good;
            changed[i] = c;
            if (PoseCode::Read(changed)) ++accepted;
        }
    }
    EXPECT_EQ(accepted, 0);
}

} // namespace
