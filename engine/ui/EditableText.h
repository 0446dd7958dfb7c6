#pragma once
// One line of text being edited: UTF-8 text, a caret between characters and a limit in characters
// (code points, not bytes). Every way text comes in (typing, a paste, a platform's own field) goes
// through the same rule: bytes that are not UTF-8 and control characters are dropped, and what
// does not fit under the limit is cut off, so the text is always one clean line.

#include <cstddef>
#include <string>
#include <string_view>

namespace pw {

class EditableText {
public:
    explicit EditableText(std::size_t maxCharacters = 64) : _maxCharacters(maxCharacters) {}

    const std::string& text() const { return _text; }
    /// Characters before the caret, 0..length().
    std::size_t caret() const { return _caret; }
    std::size_t length() const { return _length; }
    std::size_t maxCharacters() const { return _maxCharacters; }
    /// Cuts the text to the new limit when it is shorter.
    void setMaxCharacters(std::size_t characters);

    /// Puts clean text at the caret, as much as fits, and moves the caret past it; returns the
    /// characters taken.
    std::size_t insert(std::string_view utf8);
    /// Replaces the whole text (cleaned and cut) and puts the caret at its end.
    void replace(std::string_view utf8);
    void eraseBefore();
    void eraseAfter();
    void moveCaret(int characters);
    void caretHome() { _caret = 0; }
    void caretEnd() { _caret = _length; }

    /// `utf8` with everything that is not a printable character in valid UTF-8 left out.
    static std::string Clean(std::string_view utf8);
    /// Characters in valid UTF-8 text.
    static std::size_t CountCharacters(std::string_view utf8);
    /// The byte offset of the `characters`-th character of valid UTF-8 text (its size past the end).
    static std::size_t ByteOffset(std::string_view utf8, std::size_t characters);

private:
    std::string _text;
    std::size_t _caret = 0;
    std::size_t _length = 0;
    std::size_t _maxCharacters;
};

} // namespace pw
