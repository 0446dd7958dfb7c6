/*
 * Turns a browser key code into an engine key by trying the patterned names first (letters,
 * digits, function keys) and then a table of fixed names. One helper splits a patterned name into
 * prefix and rest, and the number it returns becomes an offset from the first key of that run.
 */
#include "app/window/DomKeyMap.h"

#include <array>
#include <charconv>
#include <utility>

namespace pw::app {
namespace {

// Relies on the engine numbering each run of keys without gaps.
pw::Key offset(pw::Key first, int by) { return static_cast<pw::Key>(static_cast<int>(first) + by); }

constexpr std::array<std::pair<std::string_view, pw::Key>, 17> SINGLE_KEYS{{
    {"Space", pw::Key::Space},           {"Escape", pw::Key::Escape},
    {"Enter", pw::Key::Enter},           {"NumpadEnter", pw::Key::Enter},
    {"Tab", pw::Key::Tab},               {"Backspace", pw::Key::Backspace},
    {"Delete", pw::Key::Delete},         {"ArrowUp", pw::Key::Up},
    {"ArrowDown", pw::Key::Down},        {"ArrowLeft", pw::Key::Left},
    {"ArrowRight", pw::Key::Right},      {"ShiftLeft", pw::Key::LeftShift},
    {"ShiftRight", pw::Key::RightShift}, {"ControlLeft", pw::Key::LeftControl},
    {"ControlRight", pw::Key::RightControl}, {"AltLeft", pw::Key::LeftAlt},
    {"AltRight", pw::Key::RightAlt},
}};

// "KeyA", "Digit7", "F11": a prefix and the rest.
std::optional<int> after(std::string_view code, std::string_view prefix) {
    // A bare prefix is refused too, so the rest has at least one character and rest[0] below can
    // be read.
    if (code.size() <= prefix.size() || code.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view rest = code.substr(prefix.size());
    if (prefix == "Key") {
        if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z') return rest[0] - 'A';
        return std::nullopt;
    }
    int number = -1;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // The number must use up the whole rest and have no leading zero: "F11" gives 11, "F01"
    // nothing, "Digit0" still 0.
    if (error != std::errc() || end != rest.data() + rest.size() || (rest[0] == '0' && rest.size() > 1)) return std::nullopt;
    return number;
}

} // namespace

std::optional<pw::Key> keyFromDomCode(std::string_view code) {
    if (const auto letter = after(code, "Key")) return offset(pw::Key::A, *letter);
    if (const auto digit = after(code, "Digit"); digit && *digit <= 9) return offset(pw::Key::Digit0, *digit);
    // "F5" becomes F1 plus 4; "F13" falls through to the table and is not found there.
    if (const auto f = after(code, "F"); f && *f >= 1 && *f <= 12) return offset(pw::Key::F1, *f - 1);
    for (const auto& [name, key] : SINGLE_KEYS) {
        if (name == code) return key;
    }
    return std::nullopt;
}

bool isFunctionKey(pw::Key key) { return key >= pw::Key::F1 && key <= pw::Key::F12; }

} // namespace pw::app
