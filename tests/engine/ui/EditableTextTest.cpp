/*
 * Drives EditableText through two tables: the first cleans raw bytes down to printable UTF-8, the
 * second edits a text of at most 5 characters and checks text and caret. Limit, caret and length
 * all count characters and not bytes, which the multi-byte cases bring out.
 */
#include "engine/ui/EditableText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pw {
namespace {

TEST(EditableText, CleaningKeepsPrintableUtf8AndDropsTheRest) {
    struct Case {
        const char* what;
        std::string in;
        std::string kept;
    };
    // Only control characters and malformed bytes go. The escape sequence loses its first byte but
    // keeps "[2J", which is printable, and a bad sequence is dropped whole. The literal in the C1
    // case is split because "\x85b" would be read as one hex escape. The NUL case gives its
    // length, as a C string would end at the NUL.
    const std::vector<Case> cases = {
        {"plain letters", "Arms up!", "Arms up!"},
        {"line breaks and tabs", "a\nb\r\tc", "abc"},
        {"escape and delete", "a\x1b[2Jb\x7f", "a[2Jb"},
        {"C1 controls (U+0085, U+009B)", "a\xc2\x85" "b\xc2\x9b", "ab"},
        {"two, three and four byte characters", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"a lone continuation byte", "a\x80z", "az"},
        {"a sequence cut short", "a\xe2\x82", "a"},
        {"an overlong slash", "a\xc0\xafz", "az"},
        {"a surrogate", "a\xed\xa0\x80z", "az"},
        {"past U+10FFFF", "a\xf4\x90\x80\x80z", "az"},
        {"a NUL inside", std::string("a\0b", 3), "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(EditableText::Clean(c.in), c.kept) << c.what;
}

// Each case edits a fresh text with a limit of 5 characters and checks the text and the caret.
TEST(EditableText, EditsCountCharactersNotBytes) {
    struct Case {
        const char* what;
        std::function<void(EditableText&)> edit;
        std::string text;
        std::size_t caret;
    };
    const std::string euro = "\xe2\x82\xac";
    // Pasting "xyz" before "abc" finds room for 2 more characters, so "xy" goes in and the caret
    // ends at 2. Replacing cleans before it cuts: "n\ne\tw text" becomes "new text" and then "new
    // t"; cut first, only "new" would be left.
    const std::vector<Case> cases = {
        {"typing past the limit stops at it", [](EditableText& t) { t.insert("abcdefg"); }, "abcde", 5},
        {"multi-byte characters count once", [&](EditableText& t) { t.insert(euro + euro + euro + euro + euro + euro); },
         euro + euro + euro + euro + euro, 5},
        {"a paste goes in at the caret", [](EditableText& t) { t.insert("ad"); t.moveCaret(-1); t.insert("bc"); }, "abcd", 3},
        {"a paste is cut to the room left", [](EditableText& t) { t.insert("abc"); t.caretHome(); t.insert("xyz"); }, "xyabc", 2},
        {"backspace takes the character before the caret", [&](EditableText& t) { t.insert("a" + euro + "b"); t.moveCaret(-1); t.eraseBefore(); },
         "ab", 1},
        {"backspace at the start does nothing", [](EditableText& t) { t.insert("ab"); t.caretHome(); t.eraseBefore(); }, "ab", 0},
        {"delete takes the character after the caret", [&](EditableText& t) { t.insert(euro + "ab"); t.caretHome(); t.eraseAfter(); }, "ab", 0},
        {"delete at the end does nothing", [](EditableText& t) { t.insert("ab"); t.eraseAfter(); }, "ab", 2},
        {"the caret stays inside the text", [](EditableText& t) { t.insert("ab"); t.moveCaret(-9); t.moveCaret(1); t.moveCaret(9); }, "ab", 2},
        {"replacing cleans, cuts and puts the caret at the end", [](EditableText& t) { t.insert("old"); t.replace("n\ne\tw text"); },
         "new t", 5},
        {"control characters typed are refused", [](EditableText& t) { EXPECT_EQ(t.insert("\b\x1b\n"), 0u); }, "", 0},
        {"a narrower limit cuts the text", [](EditableText& t) { t.insert("abcde"); t.setMaxCharacters(2); }, "ab", 2},
    };
    for (const Case& c : cases) {
        EditableText text(5);
        c.edit(text);
        EXPECT_EQ(text.text(), c.text) << c.what;
        EXPECT_EQ(text.caret(), c.caret) << c.what;
        // length() must agree with a fresh count after every edit.
        EXPECT_EQ(text.length(), EditableText::CountCharacters(text.text())) << c.what;
    }
}

} // namespace
} // namespace pw
