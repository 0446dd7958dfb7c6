#pragma once
// The page's own text field over the canvas: an HTML input placed where the game's field is, so a
// phone's keyboard opens for it and the browser does the editing (caret, selection, its own paste).
// Its length is limited by the input's maxlength; its text is checked again by the game's field.
// The canvas's key listener leaves the keys alone while it has the focus (fieldHasFocus).

#include "engine/platform/TextEntry.h"

namespace pw::app {

class BrowserTextEntry final : public pw::TextEntryPlatform {
public:
    ~BrowserTextEntry() override;
    void open(const pw::TextEntryBox& box, const std::string& text) override;
    void place(const pw::TextEntryBox& box) override;
    void close() override;
    bool isOpen() const override;
    std::optional<std::string> takeEdit() override;
    bool takeCommit() override;

    /// Whether the page's text field has the keyboard's focus.
    static bool fieldHasFocus();
};

} // namespace pw::app
