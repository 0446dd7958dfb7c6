/*
 * Copies text byte by byte, replacing control bytes with visible escapes and leaving other bytes,
 * including the rest of UTF-8, as they are.
 */
#include "app/TerminalText.h"

#include <cstdio>

namespace pw::app {
namespace {

void appendEscape(std::string& out, unsigned char byte) {
    switch (byte) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: {
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02x", byte);
        out += code;
    }
    }
}

} // namespace

std::string TerminalText::printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, 0xC2 would be negative and pass the "< 0x20" test, so the
        // comparisons need the unsigned value.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            appendEscape(out, byte);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F: the C1 controls, which some terminals obey as well.
            appendEscape(out, byte);
            // Steps over the second byte so it isn't handled twice: C2 9B becomes \xc2\x9b.
            appendEscape(out, static_cast<unsigned char>(text[++i]));
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace pw::app
