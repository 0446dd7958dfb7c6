#pragma once
// Text from outside (a script's line, an argument, an object's name) made safe to print on a
// terminal: control characters, which could move the cursor, retitle the window or hide what
// follows, are shown as escapes ("\x1b", "\n") instead of acting.

#include <string>
#include <string_view>

namespace pw::app {

class TerminalText {
public:
    /// The text with every control character (C0, DEL and the two-byte C1 forms) escaped.
    static std::string printable(std::string_view text);
};

} // namespace pw::app
