/*
 * Edits one line of UTF-8 text whose caret and length count code points while the string itself is
 * stored in bytes. Incoming bytes pass through Clean, which decodes them one character at a time,
 * so later steps can find characters just by skipping continuation bytes. Each edit turns
 * character positions into byte offsets by a scan from the start, then brings text, length and
 * caret back into step.
 */
#include "engine/ui/EditableText.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace pw {
namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t size;
};

// One character at the start of `bytes`, or nothing for a byte that begins no valid sequence
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<Decoded> decodeOne(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    // Read without a size check, so `bytes` must not be empty; the loop in Clean ensures that.
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return Decoded{lead, 1};
    std::size_t size = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // `smallest` is the lowest value that needs this many bytes. C0 80 decodes to 0, which is
    // below 0x80, so it is refused as overlong.
    if ((lead & 0xE0) == 0xC0) size = 2, value = lead & 0x1F, smallest = 0x80;
    else if ((lead & 0xF0) == 0xE0) size = 3, value = lead & 0x0F, smallest = 0x800;
    else if ((lead & 0xF8) == 0xF0) size = 4, value = lead & 0x07, smallest = 0x10000;
    else return std::nullopt;
    if (bytes.size() < size) return std::nullopt;
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return Decoded{value, size};
}

// C0 and C1 controls and DEL: line breaks, tabs and escapes have no place in one line of text.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isContinuation(char c) { return (static_cast<std::uint8_t>(c) & 0xC0) == 0x80; }

} // namespace

std::string EditableText::Clean(std::string_view utf8) {
    std::string clean;
    clean.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::optional<Decoded> one = decodeOne(utf8);
        // An undecodable byte is skipped alone, so decoding resumes at the very next one.
        const std::size_t size = one ? one->size : 1;
        if (one && !isControl(one->codePoint)) clean.append(utf8.substr(0, size));
        utf8.remove_prefix(size);
    }
    return clean;
}

std::size_t EditableText::CountCharacters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !isContinuation(c); }));
}

std::size_t EditableText::ByteOffset(std::string_view utf8, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < utf8.size(); ++at) {
        if (isContinuation(utf8[at])) continue;
        // Compared before it is counted: in a two-byte character followed by "a", character 1 is
        // found at byte 2.
        if (seen++ == characters) return at;
    }
    return utf8.size();
}

void EditableText::setMaxCharacters(std::size_t characters) {
    _maxCharacters = characters;
    if (_length <= characters) return;
    _text.resize(ByteOffset(_text, characters));
    _length = characters;
    _caret = std::min(_caret, _length);
}

std::size_t EditableText::insert(std::string_view utf8) {
    const std::string clean = Clean(utf8);
    // The inner min keeps the unsigned subtraction from wrapping below zero.
    const std::size_t room = _maxCharacters - std::min(_maxCharacters, _length);
    const std::size_t taken = std::min(room, CountCharacters(clean));
    // With a limit of 5, a length of 3 and four characters offered, the first two go in, cut on a
    // character boundary.
    _text.insert(ByteOffset(_text, _caret), clean, 0, ByteOffset(clean, taken));
    _caret += taken;
    _length += taken;
    return taken;
}

void EditableText::replace(std::string_view utf8) {
    _text.clear();
    _caret = 0;
    _length = 0;
    insert(utf8);
}

void EditableText::eraseBefore() {
    if (_caret == 0) return;
    const std::size_t from = ByteOffset(_text, _caret - 1);
    _text.erase(from, ByteOffset(_text, _caret) - from);
    --_caret;
    --_length;
}

void EditableText::eraseAfter() {
    if (_caret == _length) return;
    const std::size_t from = ByteOffset(_text, _caret);
    _text.erase(from, ByteOffset(_text, _caret + 1) - from);
    --_length;
}

void EditableText::moveCaret(int characters) {
    // Signed and wider, so a step left past the start goes negative and clamps to 0 instead of
    // wrapping.
    const auto moved = static_cast<std::int64_t>(_caret) + characters;
    _caret = static_cast<std::size_t>(std::clamp<std::int64_t>(moved, 0, static_cast<std::int64_t>(_length)));
}

} // namespace pw
