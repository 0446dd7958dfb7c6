/*
 * Fills a ring of log lines past its capacity and checks what stays, in which order, and what
 * becomes of the text storage of each slot. append() hands out the slot for the newest line, and
 * the caller writes the text into it.
 */
#include "engine/core/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

std::vector<std::string> texts(const LogLines& lines) {
    std::vector<std::string> out;
    for (const LogLine& line : lines) out.push_back(line.text);
    return out;
}

TEST(LogLinesTest, AFullRingDropsTheOldestAndReusesItsStorage) {
    LogLines lines(3);
    for (const char* text : {"one", "two", "three"}) lines.append().text = text;
    const char* oldest = lines.front().text.data();
    // Too long to sit inside a string object, so it can land at the same address only if the slot
    // already had room for it.
    lines.append().text = "four: a line longer than the small-string buffer of the standard library";
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"two", "three",
                                                      "four: a line longer than the small-string buffer of the standard library"}));
    EXPECT_EQ(lines.back().text.data(), oldest) << "the newest line writes where the oldest was";
}

// A long run logs a 14 KB pose snapshot now and then; the ring must not keep that much per slot.
TEST(LogLinesTest, ASlotGivesBackTheStorageOfALongLineWhenReused) {
    LogLines lines(3);
    for (int i = 0; i < 3; ++i) lines.append().text = std::string(14000, 'x');
    // Three short lines go once round the ring, so every slot that held 14000 characters is used
    // again.
    for (int i = 0; i < 3; ++i) lines.append().text = "short";
    for (const LogLine& line : lines) EXPECT_LE(line.text.capacity(), LogLines::kMostKeptText);
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"short", "short", "short"}));
}

TEST(LogLinesTest, ChangingTheCapacityKeepsTheNewestLinesInOrder) {
    LogLines lines(4);
    for (const char* text : {"a", "b", "c", "d", "e", "f"}) lines.append().text = text;
    // Of c, d, e and f, which the ring of four still holds, the two newest stay.
    lines.setCapacity(2);
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"e", "f"}));
    lines.setCapacity(5);
    lines.append().text = std::string("g");  // a move: GCC 12 warns falsely on assigning the literal here
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"e", "f", "g"}));
    lines.setCapacity(0);  // one line at least
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"g"}));
    lines.clear();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.begin(), lines.end());
}

} // namespace
} // namespace pw
