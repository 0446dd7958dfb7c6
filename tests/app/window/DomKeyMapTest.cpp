/*
 * Checks the lookup from a web page's key codes to engine keys, and the test for function keys.
 * The lookup has to match the whole code exactly, including upper and lower case.
 */
#include "app/window/DomKeyMap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace pw::app {
namespace {

TEST(DomKeyMapTest, PageKeyNamesMapToEngineKeys) {
    const struct {
        std::string_view code;
        std::optional<pw::Key> key;
    } cases[] = {
        {"KeyA", pw::Key::A},          {"KeyZ", pw::Key::Z},           {"Digit0", pw::Key::Digit0},
        {"Digit9", pw::Key::Digit9},   {"F1", pw::Key::F1},            {"F12", pw::Key::F12},
        {"Escape", pw::Key::Escape},   {"NumpadEnter", pw::Key::Enter}, {"ArrowLeft", pw::Key::Left},
        {"ShiftRight", pw::Key::RightShift},
        // Near misses stay unknown rather than landing on a neighbour.
        {"Keya", std::nullopt},        {"KeyAB", std::nullopt},        {"Key", std::nullopt},
        {"Digit10", std::nullopt},     {"F0", std::nullopt},           {"F13", std::nullopt},
        {"F01", std::nullopt},         {"Numpad1", std::nullopt},      {"", std::nullopt},
    };
    // An empty optional equals only another empty one, so an unknown code that found some key
    // would fail. F01 shows that the digits are not simply read as a number.
    for (const auto& c : cases) EXPECT_EQ(keyFromDomCode(c.code), c.key) << c.code;
}

// Tries both ends of the range and two keys outside it.
TEST(DomKeyMapTest, OnlyF1ToF12AreFunctionKeys) {
    EXPECT_TRUE(isFunctionKey(pw::Key::F1));
    EXPECT_TRUE(isFunctionKey(pw::Key::F12));
    EXPECT_FALSE(isFunctionKey(pw::Key::Escape));
    EXPECT_FALSE(isFunctionKey(pw::Key::Digit1));
}

} // namespace
} // namespace pw::app
