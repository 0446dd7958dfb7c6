#include "engine/platform/ClipboardAccess.h"

#include <cassert>
#include <utility>

namespace pw {

void ClipboardAccess::setClipboard(std::shared_ptr<Clipboard> clipboard) {
    assert(clipboard && "a clipboard to install");
    _clipboard = std::move(clipboard);
}

// The answer list is shared with the reply, so a platform answering after this system is gone
// writes into a list nobody reads instead of into freed memory.
Clipboard::Reply ClipboardAccess::queued(Clipboard::Reply done) {
    return [answers = _answers, done = std::move(done)](Result<std::string> result) {
        answers->push_back({done, std::move(result)});
    };
}

void ClipboardAccess::copy(const std::string& text, Clipboard::Reply done) { _clipboard->copy(text, queued(std::move(done))); }

void ClipboardAccess::read(Clipboard::Reply done) { _clipboard->read(queued(std::move(done))); }

void ClipboardAccess::runPhase(World&, FramePhase) {
    _clipboard->poll();
    // A reply may ask the clipboard again; that answer waits for the next frame.
    std::vector<Answer> due = std::exchange(*_answers, {});
    for (Answer& answer : due) {
        if (answer.reply) answer.reply(std::move(answer.result));
    }
}

} // namespace pw
