/*
 * Takes a typed or pasted code from the text field to a running level. Play, reached by the button
 * or by committing the field, has the code read, hands the pose to PosePick and then resets the
 * scene; a failure at either step stops there and puts its reason on the message label. The
 * message is wiped whenever the panel opens or the code changes, so it speaks only of the code
 * last tried.
 */
#include "game/gameplay/UIPlayCode.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextField.h"
#include "game/core/SceneManager.h"
#include "game/data/PoseCode.h"
#include "game/gameplay/PosePick.h"

namespace GameAssets::Scripts::GamePlay {

using pw::UiButton;

void UIPlayCode::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UIPlayCode>("UIPlayCode")
        .field("btnOpen", &UIPlayCode::btnOpen)
        .field("btnClose", &UIPlayCode::btnClose)
        .field("btnPlay", &UIPlayCode::btnPlay)
        .field("btnPaste", &UIPlayCode::btnPaste)
        .field("panel", &UIPlayCode::panel)
        .field("field", &UIPlayCode::field)
        .field("txtMessage", &UIPlayCode::txtMessage);
}

void UIPlayCode::whenCreated() {
    // Each button is optional: one that is not linked is passed over without a log line.
    if (UiButton* b = btnOpen.get()) b->addPressHandler(UiButton::PressHandler::bind<&UIPlayCode::Open>(*this));
    if (UiButton* b = btnClose.get()) b->addPressHandler(UiButton::PressHandler::bind<&UIPlayCode::Close>(*this));
    if (UiButton* b = btnPlay.get()) b->addPressHandler(UiButton::PressHandler::bind<&UIPlayCode::Play>(*this));
    if (UiButton* b = btnPaste.get()) b->addPressHandler(UiButton::PressHandler::bind<&UIPlayCode::Paste>(*this));
    pw::UiTextField* code = field.get();
    // The buttons are already bound by now, so without a field the panel still opens and closes,
    // while Play and Paste return without doing anything.
    if (!code) {
        pw::logNotSet("UIPlayCode", object(), "field");
        return;
    }
    // The code's own alphabet and length: the field holds no more than a code can be.
    code->maxLength = static_cast<std::int32_t>(GameModel::PoseCode::MOST_CHARACTERS);
    code->addCommitHandler(pw::UiTextField::Handler::bind<&UIPlayCode::Play>(*this));
    code->addChangeHandler(pw::UiTextField::Handler::bind<&UIPlayCode::CodeEdited>(*this));
    code->addRefusalHandler(pw::UiTextField::RefusalHandler::bind<&UIPlayCode::PasteRefused>(*this));
}

void UIPlayCode::Open() {
    // Clears the line left by an earlier try. The code itself stays in the field, so a player who
    // closed the panel finds it again.
    ShowMessage("");
    // The panel is switched on before the field inside the screen is given the focus.
    if (pw::SceneObject* p = panel.get()) p->setOwnActive(true);
    if (pw::UiTextField* code = field.get()) code->Focus();
}

void UIPlayCode::Close() {
    if (pw::SceneObject* p = panel.get()) p->setOwnActive(false);
}

void UIPlayCode::Play() {
    const pw::UiTextField* code = field.get();
    if (!code) return;
    const pw::Result<GameModel::SharedPose> read = GameModel::PoseCode::Read(code->text());
    if (!read) {
        // A code that cannot be read is the player's slip, so it is shown but not logged; a failed
        // pick below goes to the log as well.
        ShowMessage(read.error());
        // Back to the field, to mend the code.
        if (pw::UiTextField* edit = field.get()) edit->Focus();
        return;
    }
    const pw::Result<bool> picked = PosePick::Pick(world(), read.value(), GameManager::PoseOrigin::Shared);
    if (!picked) {
        pw::Log::error(picked.error());
        ShowMessage(picked.error());
        return;
    }
    // Reached only when the pose was read and picked. The pick has to come before the reset, since
    // the fresh scene is what plays it.
    GameManager::SceneManager::ResetCurrentScene(world());
}

void UIPlayCode::Paste() {
    pw::UiTextField* code = field.get();
    if (!code) return;
    // A code comes whole: the paste replaces what the field held.
    code->setText("");
    // The old text is already gone at this point, so a refused paste leaves an empty field and the
    // reason on the label.
    code->Focus();
    code->Paste();
}

void UIPlayCode::PasteRefused(const std::string& why) { ShowMessage("Nothing to paste: " + why); }

// A line about the last code goes once the player changes it.
void UIPlayCode::CodeEdited() { ShowMessage(""); }

void UIPlayCode::ShowMessage(const std::string& line) {
    if (pw::UiLabel* label = txtMessage.get()) label->text = line;
}

// Gives a copy of the label's text, and an empty string when no label is linked.
std::string UIPlayCode::Message() const {
    const pw::UiLabel* label = txtMessage.get();
    return label ? label->text : std::string();
}

} // namespace GameAssets::Scripts::GamePlay
