#pragma once
// The world's way to the clipboard: the platform's, once the window installs it, else one in
// memory. Replies reach their callers in the input phase of a frame (never inside the call that
// asked, whatever the platform does), so a caller sees the same order on every platform.

#include "engine/core/WorldSystem.h"
#include "engine/platform/Clipboard.h"

#include <memory>
#include <string>
#include <vector>

namespace pw {

class ClipboardAccess final : public WorldSystem {
public:
    ClipboardAccess() : _clipboard(std::make_shared<MemoryClipboard>()) {}

    void setClipboard(std::shared_ptr<Clipboard> clipboard);
    Clipboard& clipboard() { return *_clipboard; }

    void copy(const std::string& text, Clipboard::Reply done = {});
    void read(Clipboard::Reply done);

    PhaseSet phases() const override { return {FramePhase::Input}; }
    void runPhase(World& world, FramePhase phase) override;

private:
    struct Answer {
        Clipboard::Reply reply;
        Result<std::string> result;
    };

    /// A reply that holds the platform's answer until the next input phase.
    Clipboard::Reply queued(Clipboard::Reply done);

    std::shared_ptr<Clipboard> _clipboard;
    std::shared_ptr<std::vector<Answer>> _answers = std::make_shared<std::vector<Answer>>();
};

} // namespace pw
