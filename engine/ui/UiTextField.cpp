/*
 * Turns key presses, clipboard text or the edits of a platform text field into changes of one
 * EditableText, and redraws the label from it. Focus claims the world's single TextFocus slot;
 * from then on everyFrame picks one source of edits, the platform's field while _platformOpen is
 * set and the keyboard otherwise. Edits that alter the text end in changed, which redraws and then
 * tells the handlers. Commit, escape, a press elsewhere, disabling and destruction all leave focus
 * through Blur.
 */
#include "engine/ui/UiTextField.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/ClipboardAccess.h"
#include "engine/platform/TextEntry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

// The one field of a world that has the keyboard.
struct TextFocus final : WorldSystem {
    Ref<UiTextField> field;
    PhaseSet phases() const override { return {}; }
    void runPhase(World&, FramePhase) override {}
};

// The caret is drawn as a glyph of the text: every font has a bar.
constexpr const char* CARET = "|";
// Every font has full stops.
constexpr const char* ELLIPSIS = "...";

bool ctrlHeld(const Input& input) { return input.isHeld(Key::LeftControl) || input.isHeld(Key::RightControl); }

TextEntryBox boxOf(const UiRect& rect, const UiLabel* label, std::size_t maxCharacters, const std::string& placeholder) {
    const auto corners = rect.worldCorners();
    const Rect pixels = Rect::minMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    const float units = rect.size().y;
    // Turns layout units into screen pixels: a rect 40 units high drawn 80 pixels high gives a
    // scale of 2, so font size 18 becomes 36. Without a label, half the rect's height is the font
    // size. A rect without height takes 1 instead of dividing by zero.
    const float scale = units > 0.0f ? pixels.height / units : 1.0f;
    return {pixels, (label ? label->fontSize : units * 0.5f) * scale, maxCharacters, placeholder};
}

} // namespace

void UiTextField::whenCreated() {
    if (UiButton* button = object().component<UiButton>())
        button->addPressHandler(UiButton::PressHandler::bind<&UiTextField::OnPress>(*this));
    else
        Log::error("ui: [" + object().path() + "] a UiTextField needs a UiButton on its object to take presses");
}

void UiTextField::whenStarted() {
    applyLimit();
    show();
}

// Code may set the limit after the field was made.
void UiTextField::applyLimit() { _edit.setMaxCharacters(static_cast<std::size_t>(std::max(maxLength, 1))); }

// A field that went away with focus would leave the input in typing mode and the platform's field
// open.
void UiTextField::whenDisabled() { Blur(); }

void UiTextField::whenDestroyed() { Blur(); }

void UiTextField::OnPress() { Focus(); }

void UiTextField::setText(const std::string& text) {
    applyLimit();
    _edit.replace(text);
    if (_platformOpen) openPlatformField();
    changed();
}

void UiTextField::Focus() {
    if (_focused) return;
    TextFocus& focus = world().system<TextFocus>();
    // The other field must blur before this one claims the slot and turns typing on: its Blur
    // turns typing off, which would undo the setTyping(true) below.
    if (UiTextField* other = focus.field.get(); other && other != this) other->Blur();
    focus.field = Ref<UiTextField>(this);
    _focused = true;
    _focusedAt = world().clock().unscaledTime;
    applyLimit();
    _edit.caretEnd();
    world().input().setTyping(true);
    openPlatformField();
    show();
}

void UiTextField::Blur() {
    if (!_focused) return;
    _focused = false;
    TextFocus& focus = world().system<TextFocus>();
    if (focus.field.get() == this) focus.field = {};
    world().input().setTyping(false);
    if (_platformOpen) {
        // Must be false before show runs, which blanks the label while it is set.
        _platformOpen = false;
        if (TextEntryPlatform* platform = world().system<TextEntryAccess>().platform()) platform->close();
    }
    show();
}

void UiTextField::openPlatformField() {
    TextEntryPlatform* platform = world().system<TextEntryAccess>().platform();
    const UiRect* rect = object().component<UiRect>();
    // With no platform field, or no rect to place it on, _platformOpen stays as it was, so a field
    // just focused edits from the keyboard.
    if (!platform || !rect) return;
    platform->open(boxOf(*rect, shownBy(), _edit.maxCharacters(), placeholder), _edit.text());
    _platformOpen = true;
}

void UiTextField::Paste() {
    // The answer may come after the field is gone, so the callback holds a Ref and looks the field
    // up again.
    world().system<ClipboardAccess>().read([self = Ref<UiTextField>(this)](Result<std::string> read) {
        UiTextField* field = self.get();
        if (!field) return;
        if (read) field->pasted(read.value());
        else field->_refusalHandlers.raise(read.error());
    });
}

void UiTextField::pasted(const std::string& text) {
    // Focus may be lost while the clipboard is read; the text is then dropped.
    if (!_focused) return;
    if (_edit.insert(text) == 0) return;
    if (_platformOpen) openPlatformField();
    changed();
}

void UiTextField::everyFrame() {
    if (!_focused) return;
    const Input& input = world().input();
    const UiRect* rect = object().component<UiRect>();
    // A press anywhere else lets the keyboard go; one on the field keeps it.
    if (input.pointerWentDown() && (!rect || !rect->containsScreenPoint(input.pointerPosition()))) {
        Blur();
        return;
    }
    if (_platformOpen) editFromPlatform();
    else editFromKeyboard();
    if (_focused) show();
}

void UiTextField::editFromKeyboard() {
    const Input& input = world().input();
    const std::string before = _edit.text();
    const std::size_t caretBefore = _edit.caret();
    if (!input.typedText().empty()) _edit.insert(input.typedText());
    if (input.pressedOrRepeated(Key::Backspace)) _edit.eraseBefore();
    if (input.pressedOrRepeated(Key::Delete)) _edit.eraseAfter();
    if (input.pressedOrRepeated(Key::Left)) _edit.moveCaret(-1);
    if (input.pressedOrRepeated(Key::Right)) _edit.moveCaret(1);
    if (input.wentDown(Key::Up)) _edit.caretHome();
    if (input.wentDown(Key::Down)) _edit.caretEnd();
    if (ctrlHeld(input) && input.wentDown(Key::V)) Paste();
    // The caret shows at once after it moved, instead of half a blink later.
    if (_edit.caret() != caretBefore) _focusedAt = world().clock().unscaledTime;
    if (_edit.text() != before) changed();
    // Enter is looked at last, so text typed in the same frame is in the field, and reported as a
    // change, before the commit handlers run.
    if (input.wentDown(Key::Enter)) Commit();
    else if (input.wentDown(Key::Escape)) Blur();
}

void UiTextField::editFromPlatform() {
    TextEntryPlatform* platform = world().system<TextEntryAccess>().platform();
    if (!platform) return;
    if (const UiRect* rect = object().component<UiRect>()) platform->place(boxOf(*rect, shownBy(), _edit.maxCharacters(), placeholder));
    if (std::optional<std::string> edit = platform->takeEdit()) {
        // The page's own limit counts differently (UTF-16 units) and its text is outside input:
        // the same rule as typing applies again here.
        const std::string before = _edit.text();
        _edit.replace(*edit);
        if (_edit.text() != *edit) openPlatformField();
        if (_edit.text() != before) changed();
    }
    // The commit is asked for before isOpen, so a field that closed on committing counts as a
    // commit and not as a plain loss of focus.
    if (platform->takeCommit()) Commit();
    else if (!platform->isOpen()) Blur();
}

void UiTextField::Commit() {
    // Focus goes first, so that a handler may focus this or another field without Blur undoing it.
    Blur();
    _commitHandlers.raise();
}

void UiTextField::changed() {
    show();
    _changeHandlers.raise();
}

UiLabel* UiTextField::shownBy() const {
    if (UiLabel* set = label.get()) return set;
    return object().component<UiLabel>();
}

void UiTextField::show() {
    UiLabel* shown = shownBy();
    if (!shown) return;
    if (_platformOpen) {
        // The platform's field is drawn over this one and shows the text itself.
        shown->text.clear();
        return;
    }
    if (!_focused) {
        const bool empty = _edit.text().empty();
        // Caret 0 makes Visible keep the start of a long text; the placeholder is not shortened.
        shown->text = empty ? placeholder : Visible(_edit.text(), 0, "", static_cast<std::size_t>(std::max(visibleCharacters, 0)));
        shown->color = empty ? placeholderColor : textColor;
        return;
    }
    const double since = world().clock().unscaledTime - _focusedAt;
    // With 0.5 seconds the cycle lasts 1: at 0.7 the caret is hidden, at 1.2 the remainder 0.2
    // shows it again. Zero or less keeps it on and never reaches fmod with a zero divisor.
    const bool caretOn = caretBlinkSeconds <= 0.0f || std::fmod(since, 2.0 * caretBlinkSeconds) < caretBlinkSeconds;
    shown->text = Visible(_edit.text(), _edit.caret(), caretOn ? CARET : "", static_cast<std::size_t>(std::max(visibleCharacters, 0)));
    shown->color = textColor;
}

std::string UiTextField::Visible(const std::string& text, std::size_t caret, const std::string& caretMark, std::size_t most) {
    const std::size_t length = EditableText::CountCharacters(text);
    std::size_t from = 0;
    std::size_t to = length;
    // With 20 characters, most 8 and caret 12, from is 4 and to is 12: eight characters, then the
    // caret, with dots on both sides. With caret 5, from stays 0 and to is 8. Either way the caret
    // lies between from and to, which the unsigned subtractions below need.
    if (most > 0 && length > most) {
        // The caret stays in view; the window moves only as far as it must.
        from = caret > most ? caret - most : 0;
        to = from + most;
    }
    const auto at = [&](std::size_t characters) { return EditableText::ByteOffset(text, characters); };
    std::string shown = from > 0 ? ELLIPSIS : "";
    shown += text.substr(at(from), at(caret) - at(from));
    shown += caretMark;
    shown += text.substr(at(caret), at(to) - at(caret));
    if (to < length) shown += ELLIPSIS;
    return shown;
}

} // namespace pw
