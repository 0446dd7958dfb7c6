#pragma once
// The system's clipboard as the platform offers it: text copied out of the game and text read in
// (a pasted share code). A browser answers later, and may refuse, so both calls answer through a
// reply; a platform that answers at once calls it before returning.

#include "engine/core/Result.h"

#include <functional>
#include <string>

namespace pw {

class Clipboard {
public:
    /// The text read, or the text copied; an error line when the platform refused.
    using Reply = std::function<void(Result<std::string>)>;

    virtual ~Clipboard() = default;
    virtual void copy(const std::string& text, Reply done) = 0;
    virtual void read(Reply done) = 0;
    /// Runs the replies that arrived since the last call; the world calls it once a frame.
    virtual void poll() {}
};

/// A clipboard that keeps its text in memory: headless runs and tests, and windows the platform
/// gives no clipboard to.
class MemoryClipboard final : public Clipboard {
public:
    void copy(const std::string& text, Reply done) override {
        _text = text;
        if (done) done(Result<std::string>(text));
    }
    void read(Reply done) override {
        if (done) done(Result<std::string>(_text));
    }
    const std::string& text() const { return _text; }

private:
    std::string _text;
};

} // namespace pw
