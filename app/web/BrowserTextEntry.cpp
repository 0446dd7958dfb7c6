/*
 * Lets the player type into a real HTML input laid over the game's canvas, so that the browser's
 * own keyboard and editing work. The page side keeps one shared entry with its latest edit, a
 * commit flag and an open flag, which the input's event listeners set as things happen. The C++
 * methods poll that state: taking an edit or a commit clears it, so each is reported once. Opening
 * resets both, so nothing left from an earlier use shows up in the next.
 */
#include "app/web/BrowserTextEntry.h"

#include <emscripten/emscripten.h>

#include <string>

namespace pw::app {
namespace {

// One input for the page, made on first use. Its state says what happened since the game looked:
// a new value (edit), enter pressed (commit), and whether it is still open (the player may leave
// it by putting the keyboard away, which blurs it).
EM_JS(void, posewise_entry_open, (const char* text, const char* placeholder, int maxLength), {
    let entry = Module.posewiseEntry;
    if (!entry) {
        const input = document.createElement('input');
        input.type = 'text';
        input.id = 'posewise-text-field';
        input.setAttribute('autocomplete', 'off');
        // These keep the browser from changing what the player types.
        input.setAttribute('autocapitalize', 'off');
        input.setAttribute('autocorrect', 'off');
        input.setAttribute('spellcheck', 'false');
        input.setAttribute('enterkeyhint', 'done');
        // Fixed positioning matches the viewport coordinates that placing computes, and border-box
        // keeps the padding inside the given width.
        Object.assign(input.style, {
            position : 'fixed', margin : '0', border : 'none', outline : 'none', padding : '0 0.4em',
            boxSizing : 'border-box', background : 'rgba(20, 24, 40, 0.96)', color : '#fff',
            fontFamily : 'sans-serif', borderRadius : '0.3em', zIndex : '10', display : 'none'
        });
        entry = Module.posewiseEntry = {input : input, edit : null, commit : false, open : false};
        // Only the newest value is kept, so several keystrokes between two polls arrive as one
        // edit.
        input.addEventListener('input', () => { entry.edit = input.value; });
        // Stopping propagation keeps typed keys from listeners further up the page.
        input.addEventListener('keydown', (event) => {
            event.stopPropagation();
            if (event.key === 'Enter') {
                event.preventDefault();
                // The value is recorded again because an earlier poll may have taken it already; a
                // commit thus comes with its text.
                entry.edit = input.value;
                entry.commit = true;
            } else if (event.key === 'Escape') {
                // Leaves through the blur listener, which closes the entry without a commit.
                event.preventDefault();
                input.blur();
            }
        });
        input.addEventListener('keyup', (event) => event.stopPropagation());
        input.addEventListener('blur', () => {
            entry.open = false;
            input.style.display = 'none';
        });
        document.body.appendChild(input);
    }
    const input = entry.input;
    input.value = UTF8ToString(text);
    input.placeholder = UTF8ToString(placeholder);
    input.maxLength = maxLength;
    entry.edit = null;
    entry.commit = false;
    entry.open = true;
    input.style.display = 'block';
    if (document.activeElement !== input) input.focus();
});

// The box in canvas pixels from the bottom-left, turned into page pixels over the canvas.
EM_JS(void, posewise_entry_place, (double x, double y, double width, double height, double fontPixels), {
    const entry = Module.posewiseEntry;
    const canvas = document.querySelector('#canvas');
    if (!entry || !canvas || canvas.width <= 0 || canvas.height <= 0) return;
    const page = canvas.getBoundingClientRect();
    const sx = page.width / canvas.width, sy = page.height / canvas.height;
    Object.assign(entry.input.style, {
        left : (page.left + x * sx) + 'px', top : (page.top + (canvas.height - y - height) * sy) + 'px',
        width : (width * sx) + 'px', height : (height * sy) + 'px', fontSize : (fontPixels * sy) + 'px'
    });
});

// Does nothing when no entry was ever made, so the destructor may call it at any time. An edit not
// yet taken stays until it is taken or the next open.
EM_JS(void, posewise_entry_close, (), {
    const entry = Module.posewiseEntry;
    if (!entry) return;
    entry.open = false;
    entry.input.style.display = 'none';
    entry.input.blur();
});

EM_JS(int, posewise_entry_is_open, (), { return Module.posewiseEntry && Module.posewiseEntry.open ? 1 : 0; });
EM_JS(int, posewise_entry_has_focus, (), {
    return Module.posewiseEntry && document.activeElement === Module.posewiseEntry.input ? 1 : 0;
});

// The new value's size in bytes, or -1 when the value did not change.
EM_JS(int, posewise_entry_edit_size, (), {
    const entry = Module.posewiseEntry;
    return entry && entry.edit !== null ? lengthBytesUTF8(entry.edit) : -1;
});
// Call only after the size came back as 0 or more, since the edit is null otherwise. The limit is
// size + 1 because stringToUTF8 counts the terminating zero.
EM_JS(void, posewise_entry_take_edit, (char* out, int size), {
    stringToUTF8(Module.posewiseEntry.edit, out, size + 1);
    Module.posewiseEntry.edit = null;
});

EM_JS(int, posewise_entry_take_commit, (), {
    const entry = Module.posewiseEntry;
    if (!entry || !entry.commit) return 0;
    entry.commit = false;
    return 1;
});

} // namespace

BrowserTextEntry::~BrowserTextEntry() { close(); }

// Opening comes first because placing does nothing until the entry exists. The page copies both
// strings during the call.
void BrowserTextEntry::open(const pw::TextEntryBox& box, const std::string& text) {
    posewise_entry_open(text.c_str(), box.placeholder.c_str(), static_cast<int>(box.maxCharacters));
    place(box);
}

// On an 800 pixel high canvas shown at half size, a box at y 100 with height 50 gets its top at
// (800 - 100 - 50) * 0.5 = 325 page pixels below the canvas's top.
void BrowserTextEntry::place(const pw::TextEntryBox& box) {
    posewise_entry_place(box.pixels.x, box.pixels.y, box.pixels.width, box.pixels.height, box.fontPixels);
}

void BrowserTextEntry::close() { posewise_entry_close(); }

bool BrowserTextEntry::isOpen() const { return posewise_entry_is_open() != 0; }

bool BrowserTextEntry::fieldHasFocus() { return posewise_entry_has_focus() != 0; }

std::optional<std::string> BrowserTextEntry::takeEdit() {
    const int size = posewise_entry_edit_size();
    if (size < 0) return std::nullopt;
    // One byte more than the text for the terminating zero, cut off again below: "é" has size 2,
    // uses 3 bytes and ends as 2.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    posewise_entry_take_edit(text.data(), size);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

bool BrowserTextEntry::takeCommit() { return posewise_entry_take_commit() != 0; }

} // namespace pw::app
