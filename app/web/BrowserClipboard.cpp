#include "app/web/BrowserClipboard.h"

#include <emscripten/emscripten.h>

#include <string>

namespace pw::app {
namespace {

// The answers wait in the page until polled: a promise settles outside any call of the game's.
EM_JS(void, posewise_clipboard_ask, (int id, const char* copied), {
    const answers = Module.posewiseClipboardAnswers || (Module.posewiseClipboardAnswers = []);
    const answer = (ok, value) => answers.push({id : id, ok : ok, value : String(value)});
    const reason = (e) => (e && e.message) ? e.message : String(e);
    const clipboard = typeof navigator !== 'undefined' ? navigator.clipboard : undefined;
    const text = copied ? UTF8ToString(copied) : null;
    if (!clipboard || (text === null ? !clipboard.readText : !clipboard.writeText)) {
        answer(false, 'this browser offers the page no clipboard');
        return;
    }
    const asked = text === null ? clipboard.readText() : clipboard.writeText(text).then(() => text);
    asked.then((value) => answer(true, value), (e) => answer(false, reason(e)));
});

// The oldest answer's id, whether it is a success and its text's size in bytes; -1 when none waits.
EM_JS(int, posewise_clipboard_peek, (int* id, int* ok), {
    const answers = Module.posewiseClipboardAnswers;
    if (!answers || answers.length === 0) return -1;
    HEAP32[id >> 2] = answers[0].id;
    HEAP32[ok >> 2] = answers[0].ok ? 1 : 0;
    return lengthBytesUTF8(answers[0].value);
});
// Takes the oldest answer, writing its text and a terminating zero into `out`.
EM_JS(void, posewise_clipboard_take, (char* out, int size), {
    stringToUTF8(Module.posewiseClipboardAnswers.shift().value, out, size + 1);
});

} // namespace

int BrowserClipboard::remember(Reply done) {
    const int id = _next++;
    _waiting.emplace(id, std::move(done));
    return id;
}

void BrowserClipboard::copy(const std::string& text, Reply done) { posewise_clipboard_ask(remember(std::move(done)), text.c_str()); }

void BrowserClipboard::read(Reply done) { posewise_clipboard_ask(remember(std::move(done)), nullptr); }

void BrowserClipboard::poll() {
    int id = 0, ok = 0;
    for (int size = posewise_clipboard_peek(&id, &ok); size >= 0; size = posewise_clipboard_peek(&id, &ok)) {
        std::string text(static_cast<std::size_t>(size) + 1, '\0');
        posewise_clipboard_take(text.data(), size);
        text.resize(static_cast<std::size_t>(size));
        const auto it = _waiting.find(id);
        if (it == _waiting.end()) continue;
        Reply reply = std::move(it->second);
        _waiting.erase(it);
        if (!reply) continue;
        if (ok) reply(pw::Result<std::string>(std::move(text)));
        else reply(pw::Error{"clipboard: [page] " + text});
    }
}

} // namespace pw::app
