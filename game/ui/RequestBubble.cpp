/*
 * Shows, shrinks and positions a speech bubble over a character's head. The Initiation event runs
 * Show and the Winner event runs Hide; in between, presses on the button or the speaker run
 * Toggle, and afterFrame calls Place so that the bubble follows the head. _shown gates both Toggle
 * and the following, while _tucked selects the size and which content is active.
 */
#include "game/ui/RequestBubble.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameEvent.h"

#include <algorithm>

namespace GameAssets::Scripts::GameUI {

using ::GameAssets::Scripts::GameEvent::GameEvent;

namespace {

const pw::Vec2 TUCKED_SIZE{130.0f, 90.0f};
// Canvas units kept free above the bubble: on a screen 1920 high, a bubble 300 high has its bottom
// edge at 1360 at most.
constexpr float TOP_CLEAR = 260.0f;
constexpr float TAIL_INSET = 60.0f;

} // namespace

void RequestBubble::RegisterFields() {
    pw::ComponentTypes::global()
        .add<RequestBubble>("RequestBubble")
        .field("bubble", &RequestBubble::bubble)
        .field("tail", &RequestBubble::tail)
        .field("full", &RequestBubble::full)
        .field("tucked", &RequestBubble::tucked)
        .field("button", &RequestBubble::button)
        .field("speaker", &RequestBubble::speaker)
        .field("lift", &RequestBubble::lift);
    pw::ComponentTypes::global().add<RequestSpeaker>("RequestSpeaker").field("bubble", &RequestSpeaker::bubble);
}

void RequestBubble::whenCreated() {
    GameEvent::Of(world()).OnInitiation.subscribe(GameEvent::Initiation::bind<&RequestBubble::Show>(*this));
    GameEvent::Of(world()).OnWinner.subscribe(GameEvent::Winner::bind<&RequestBubble::Hide>(*this));
    if (pw::UiButton* b = button.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&RequestBubble::Toggle>(*this));
    // The authored size has to be taken before the first Toggle, which overwrites the rectangle's
    // size.
    if (const pw::UiRect* rect = bubble.get()) _fullSize = rect->sizeDelta();
}

void RequestBubble::whenDestroyed() {
    GameEvent::Of(world()).OnInitiation.unsubscribe(GameEvent::Initiation::bind<&RequestBubble::Show>(*this));
    GameEvent::Of(world()).OnWinner.unsubscribe(GameEvent::Winner::bind<&RequestBubble::Hide>(*this));
}

void RequestBubble::Show() {
    _shown = true;
    // Set to tucked so that the Toggle below flips it to full, whatever state the last round ended
    // in.
    _tucked = true;
    Toggle();
}

void RequestBubble::Toggle() {
    // Presses before the round starts or after the win change nothing.
    if (!_shown) return;
    _tucked = !_tucked;
    if (pw::UiRect* rect = bubble.get()) {
        // Hide switches this object off, so showing the bubble again has to switch it back on.
        rect->object().setOwnActive(true);
        rect->setSizeDelta(_tucked ? TUCKED_SIZE : _fullSize);
        // Only the small "..." takes a tap: the full bubble lets presses through to the handles under it.
        if (auto* image = rect->object().component<pw::UiImage>()) image->raycastTarget = _tucked;
    }
    if (pw::SceneObject* f = full.get()) f->setOwnActive(!_tucked);
    if (pw::SceneObject* t = tucked.get()) t->setOwnActive(_tucked);
    Place();
}

void RequestBubble::Hide() {
    _shown = false;
    if (pw::SceneObject* b = bubble ? &bubble->object() : nullptr) b->setOwnActive(false);
}

void RequestBubble::afterFrame() {
    if (_shown) Place();
}

// Over the speaker's head on the screen, inside the screen; the tail keeps pointing at the head.
void RequestBubble::Place() {
    pw::UiRect* rect = bubble.get();
    const pw::Transform* head = speaker.get();
    const pw::Camera* camera = pw::Camera::main(world());
    const pw::UiCanvas* canvas = object().component<pw::UiCanvas>();
    if (!rect || !head || !camera || !canvas) return;
    // Screen positions are divided by the canvas scale, so everything below is in canvas units.
    const float scale = canvas->scaleFactor();
    const pw::Vec3 onScreen = camera->worldToScreen(head->position());
    const pw::Vec2 screen = world().screenSize() / scale;
    const float width = rect->sizeDelta().x;
    const float margin = 20.0f;
    const float wanted = onScreen.x / scale;
    // The bubble reaches out away from the middle, where the posed character stands.
    const float outwards = wanted < screen.x / 2 ? -1.0f : 1.0f;
    // On a screen 1080 wide, a bubble 600 wide with the head at 200 wants 200 - 240 = -40 and is
    // held at 320. The std::max keeps the upper bound from falling below the lower one, which
    // std::clamp requires; a bubble too wide for the screen sits at the left margin.
    const float x = std::clamp(wanted + outwards * (width / 2 - TAIL_INSET), width / 2 + margin,
                               std::max(width / 2 + margin, screen.x - width / 2 - margin));
    // Below the bar at the top of the screen.
    const float y = std::clamp(onScreen.y / scale + lift, margin, screen.y - rect->sizeDelta().y - TOP_CLEAR);
    rect->setAnchoredPosition({x, y});
    if (pw::UiRect* t = tail.get()) {
        const float half = width / 2 - TAIL_INSET / 2;
        // The tail's offset is measured from the bubble's centre: in the same example 200 - 320 =
        // -120, within the limit of 270 either way.
        t->setAnchoredPosition({std::clamp(wanted - x, -half, half), t->anchoredPosition().y});
    }
}

void RequestSpeaker::pointerPressed(pw::Vec2) {
    if (RequestBubble* b = bubble.get()) b->Toggle();
}

// The press has already done the toggling, so the release has nothing left to do.
void RequestSpeaker::pointerReleased(pw::Vec2) {}

} // namespace GameAssets::Scripts::GameUI
