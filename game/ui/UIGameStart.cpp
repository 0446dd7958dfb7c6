#include "game/ui/UIGameStart.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameEvent.h"
#include "game/core/PlayerControls.h"
#include "game/data/WonLevel.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace GameAssets::Scripts::GameUI::UIGameStart {

using ::GameAssets::Scripts::GameEvent::GameEvent;

namespace {

// A button left unset in the scene is skipped, so callers pass the handle's pointer unchecked.
void show(pw::UiButton* button, bool on) {
    if (button) button->object().setOwnActive(on);
}

} // namespace

void UIGameStart::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UIGameStart>("UIGameStart")
        .field("uiType", &UIGameStart::uiType)
        .field("imgCompleteFill", &UIGameStart::imgCompleteFill)
        .field("txtComplete", &UIGameStart::txtComplete)
        .field("tapToHeek", &UIGameStart::tapToHeek)
        .field("tapToFinish", &UIGameStart::tapToFinish)
        .field("tapToReplay", &UIGameStart::tapToReplay)
        .field("tapToUndo", &UIGameStart::tapToUndo)
        .field("per", &UIGameStart::per)
        .field("percentComplete", &UIGameStart::percentComplete);
}

void UIGameStart::whenCreated() {
    if (auto* b = tapToHeek.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UIGameStart::OnTapHeek>(*this));
    if (auto* b = tapToFinish.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UIGameStart::OnTapFinish>(*this));
    if (auto* b = tapToReplay.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UIGameStart::OnTapReplay>(*this));
    if (auto* b = tapToUndo.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UIGameStart::OnTapUndo>(*this));
    GameEvent::Of(world()).OnTestWin.subscribe(GameEvent::TestWin::bind<&UIGameStart::Heek>(*this));
}

void UIGameStart::whenDestroyed() { GameEvent::Of(world()).OnTestWin.unsubscribe(GameEvent::TestWin::bind<&UIGameStart::Heek>(*this)); }

void UIGameStart::UpdateComplete(float value) {
    // The measure is the divisor, so a smaller one gives a fuller bar. With percentComplete 20 and
    // a measure of 100 the target is 80 / 100 = 0.8; at 160 it is 0.5.
    const float full = 100.0f - percentComplete;
    const float f = full / value;
    // Written on every drag step, so the line is put together on the stack.
    std::array<char, 128> line{};
    char* at = line.data();
    char* const end = line.data() + line.size();
    const auto put = [&](std::string_view text) {
        // Text past the end of the buffer is cut off, so the log line can never overrun it.
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(end - at));
        at = std::copy_n(text.data(), n, at);
    };
    // A float's default text: the shortest that reads back as the same float.
    const auto number = [&](float v) { at = pw::writeShortest(at, end, v).ptr; };
    put("di:");
    number(value);
    put(",percentComplete:");
    number(full);
    put("rs: ");
    number(f);
    pw::Log::info(std::string_view(line.data(), static_cast<std::size_t>(at - line.data())));
    pw::UiImage* bar = imgCompleteFill.get();
    if (!bar) return;
    // The tween runs on after this call returns, so its callbacks hold handles and check them on
    // each use in place of raw pointers.
    pw::Ref<pw::UiImage> barRef(bar);
    pw::Ref<UIGameStart> self(this);
    world()
        .system<pw::Tweens>()
        .fillAmount(
            *bar, [barRef] { return barRef ? barRef->fillAmount() : 0.0f; },
            [barRef](float v) {
                if (barRef) barRef->setFillAmount(v);
            },
            f, 0.125f)
        .onComplete([self] {
            if (self) self->ShowLabel();
        });
}

void UIGameStart::ShowMeasure(float value) {
    pw::UiImage* bar = imgCompleteFill.get();
    if (!bar) return;
    bar->setFillAmount(std::clamp((100.0f - percentComplete) / value, 0.0f, 1.0f));
    ShowLabel();
}

// Prints the fill the bar has reached, with one decimal: 0.8 becomes "80.0%".
void UIGameStart::ShowLabel() {
    const pw::UiImage* bar = imgCompleteFill.get();
    pw::UiLabel* label = txtComplete.get();
    if (!bar || !label) return;
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f%%", static_cast<double>(bar->fillAmount() * 100.0f));
    label->text = text.data();
}

void UIGameStart::Heek() {
    if (_finished) return;  // a won round offers no second finish
    const pw::UiImage* bar = imgCompleteFill.get();
    if (bar) show(tapToFinish.get(), bar->fillAmount() * 100.0f >= 80.0f);
}

void UIGameStart::Heek2() {
    pw::UiButton* tap = tapToHeek.get();
    if (!tap || tap->object().ownActive()) return;
    show(tap, true);
    GameManager::AudioManager::PlayEffect(world(), GameManager::AudioManager::FINISH);  // the tap's cue
    show(tapToFinish.get(), false);
    if (pw::SceneObject* p = per.get()) p->setOwnActive(false);
}

void UIGameStart::OnTapHeek() {
    if (auto* player = GameBase::PlayerControls::Of(world())) player->Heek();
    show(tapToHeek.get(), false);
    if (auto* screens = GameManager::UIManager::Instance(world())) screens->HideAllAndShowUI(General::UIType::UIGameComplete);
}

// A replay under the celebration would reset the won pose, so the replay goes with the finish.
// The round is won once: the button goes at the first press, and a press that still reaches it
// (the same frame) does nothing, with no second finish sound. The win is committed at once.
void UIGameStart::OnTapFinish() {
    if (_finished) return;
    _finished = true;
    GameManager::WonLevel::Commit(world());
    show(tapToReplay.get(), false);
    show(tapToUndo.get(), false);
    show(tapToFinish.get(), false);
    // The jingle belongs to the moment the player wins, not to the camera's arrival 2 s later.
    GameManager::AudioManager::PlayEffect(world(), GameManager::AudioManager::WIN);
    GameManager::AudioManager::PlayVibrate(world(), General::VibrationType::MediumImpact);
    GameEvent::DoWinner(world());
}

void UIGameStart::OnTapReplay() {
    if (_finished) return;
    if (auto* player = GameBase::PlayerControls::Of(world())) {
        player->Replay();
        // The steps before a reset lead to poses the reset has thrown away.
        player->ForgetUndo();
    }
    if (pw::UiImage* bar = imgCompleteFill.get()) bar->setFillAmount(0.0f);
    if (pw::UiLabel* label = txtComplete.get()) label->text = "0%";
    show(tapToFinish.get(), false);
}

void UIGameStart::OnTapUndo() {
    if (_finished) return;
    auto* player = GameBase::PlayerControls::Of(world());
    if (!player || !player->Undo()) return;
    // Measured as a drag step is (a bar animation still running from a drag finishes before this
    // one), and the finish button judged on the measure itself rather than a bar half way there.
    const float measure = player->Measure();
    UpdateComplete(measure);
    show(tapToFinish.get(), std::clamp((100.0f - percentComplete) / measure, 0.0f, 1.0f) * 100.0f >= 80.0f);
}

} // namespace GameAssets::Scripts::GameUI::UIGameStart
