#pragma once
// One line of text the player types: a tap or click on the field's drawables focuses it (a
// UiButton on the same object takes the press), a press anywhere else lets it go. While it has
// focus it edits from the keyboard (typed text, backspace, delete, the arrows, ctrl+V pastes from
// the clipboard), enter commits, escape leaves. Where the platform has a text field of its own (a
// phone's browser, whose keyboard opens only for one), that field is placed over this one while it
// has focus and its text comes back through the same rule as typing: valid UTF-8, no control
// characters, at most maxLength characters (EditableText).
//
// The text is drawn by `label`: the text with a caret while focused, the placeholder in its own
// colour while empty and not focused.

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/math/Color.h"
#include "engine/ui/EditableText.h"

#include <cstdint>
#include <string>

namespace pw {

class UiLabel;

class UiTextField : public Component {
public:
    using Handler = Delegate<>;

    const std::string& text() const { return _edit.text(); }
    /// Replaces the text (cleaned and cut to maxLength), caret at its end.
    void setText(const std::string& text);
    /// Characters before the caret.
    std::size_t caret() const { return _edit.caret(); }
    bool focused() const { return _focused; }
    /// Takes the keyboard, letting any other field of the world go.
    void Focus();
    void Blur();
    /// Puts the clipboard's text at the caret when it arrives (the next frame at the earliest).
    void Paste();
    /// What the label shows of `text`: at most `most` characters (0: all) around the caret, with
    /// `caretMark` at the caret and "..." where text is left out.
    static std::string Visible(const std::string& text, std::size_t caret, const std::string& caretMark, std::size_t most);

    /// Run when enter is pressed in the field (it lets the keyboard go first).
    void addCommitHandler(Handler handler) { _commitHandlers.subscribe(handler); }
    void removeCommitHandler(Handler handler) { _commitHandlers.unsubscribe(handler); }
    /// Run after every change of the text, by the player or by setText.
    void addChangeHandler(Handler handler) { _changeHandlers.subscribe(handler); }
    void removeChangeHandler(Handler handler) { _changeHandlers.unsubscribe(handler); }
    /// Run with the platform's line when the clipboard refused a paste.
    using RefusalHandler = Delegate<const std::string&>;
    void addRefusalHandler(RefusalHandler handler) { _refusalHandlers.subscribe(handler); }
    void removeRefusalHandler(RefusalHandler handler) { _refusalHandlers.unsubscribe(handler); }

    /// The label that shows the text; the field's own object's label when not set.
    Ref<UiLabel> label;
    /// Characters the text may hold, 1 or more.
    std::int32_t maxLength = 64;
    /// Shown, in placeholderColor, while the text is empty and the field not focused.
    std::string placeholder;
    Color textColor = Color::white();
    Color placeholderColor{1.0f, 1.0f, 1.0f, 0.45f};
    /// Characters the label shows at most (0: all): a longer text shows the part around the caret,
    /// with "..." for the rest, since the label neither wraps nor clips.
    std::int32_t visibleCharacters = 0;
    /// Seconds the caret shows, then hides, unscaled time.
    float caretBlinkSeconds = 0.5f;

protected:
    void whenCreated() override;
    void whenStarted() override;
    void whenDisabled() override;
    void everyFrame() override;
    void whenDestroyed() override;

private:
    void OnPress();
    void applyLimit();
    void editFromKeyboard();
    void editFromPlatform();
    void pasted(const std::string& text);
    void openPlatformField();
    void Commit();
    void changed();
    void show();
    UiLabel* shownBy() const;

    EditableText _edit;
    HandlerList<UiTextField> _commitHandlers;
    HandlerList<UiTextField> _changeHandlers;
    HandlerList<UiTextField, const std::string&> _refusalHandlers;
    bool _focused = false;
    bool _platformOpen = false;
    double _focusedAt = 0.0;
};

} // namespace pw
