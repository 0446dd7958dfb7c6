#pragma once
// A platform's own text field, for platforms whose keyboard only opens for one (a phone's browser):
// the interface's text field asks for it while it has focus, placed over itself, and takes the
// field's text back as an edit. Where there is none (the desktop, headless runs), the interface
// field edits from the keys and typed text of the world's input instead.

#include "engine/core/WorldSystem.h"
#include "engine/math/Rect.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace pw {

/// Where the field goes and what it allows.
struct TextEntryBox {
    /// Screen pixels from the bottom-left, as the world's input counts them.
    Rect pixels;
    /// Height of a line of text, in screen pixels.
    float fontPixels = 16.0f;
    /// Characters (not bytes) the field takes at most.
    std::size_t maxCharacters = 64;
    std::string placeholder;
};

class TextEntryPlatform {
public:
    virtual ~TextEntryPlatform() = default;
    /// Opens the field over `box` holding `text`, focused, with the keyboard up; an open field
    /// takes the new text.
    virtual void open(const TextEntryBox& box, const std::string& text) = 0;
    /// Moves an open field (the screen turned or was resized).
    virtual void place(const TextEntryBox& box) = 0;
    virtual void close() = 0;
    /// False once the field is gone, closed here or by the player (the phone's keyboard put away).
    virtual bool isOpen() const = 0;
    /// The field's whole text, when it changed since the last call.
    virtual std::optional<std::string> takeEdit() = 0;
    /// Whether enter (a phone's "done") was pressed in the field since the last call.
    virtual bool takeCommit() = 0;
};

/// The world's text-entry platform; none until a window that has one installs it.
class TextEntryAccess final : public WorldSystem {
public:
    void setPlatform(std::shared_ptr<TextEntryPlatform> platform) { _platform = std::move(platform); }
    TextEntryPlatform* platform() const { return _platform.get(); }

    PhaseSet phases() const override { return {}; }
    void runPhase(World&, FramePhase) override {}

private:
    std::shared_ptr<TextEntryPlatform> _platform;
};

} // namespace pw
