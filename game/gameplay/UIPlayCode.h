#pragma once
// "Play a code" from the title: a screen with a text field for a code a friend sent (typed or
// pasted), "Paste", "Play" and "Back". A code the reader refuses leaves its one line on the screen
// and changes nothing; a good one is played as a level in a fresh scene (PosePick), the player's
// progress untouched.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace pw {
class UiButton;
class UiLabel;
class UiTextField;
} // namespace pw

namespace GameAssets::Scripts::GamePlay {

class UIPlayCode : public pw::Component {
public:
    static void RegisterFields();

    void Open();
    void Close();
    /// Reads the field's code and plays it, or shows why it cannot be played.
    void Play();
    void Paste();
    /// The line on the screen ("" when none).
    std::string Message() const;

protected:
    void whenCreated() override;

private:
    void ShowMessage(const std::string& line);
    void PasteRefused(const std::string& why);
    void CodeEdited();

    pw::Ref<pw::UiButton> btnOpen;
    pw::Ref<pw::UiButton> btnClose;
    pw::Ref<pw::UiButton> btnPlay;
    pw::Ref<pw::UiButton> btnPaste;
    /// What opens and closes.
    pw::Ref<pw::SceneObject> panel;
    pw::Ref<pw::UiTextField> field;
    /// The reader's line for a code that cannot be played.
    pw::Ref<pw::UiLabel> txtMessage;
};

} // namespace GameAssets::Scripts::GamePlay
