#pragma once
// What the bystander asks for, kept in view for the whole round: a speech bubble with a tail that
// follows the asking bystander's head on the screen, kept inside the screen and below the bar. A
// tap on the bystander (RequestSpeaker) tucks it down to a small "..." so the pose can be seen; a
// tap on the bystander or on the "..." (the bubble's button) brings the request back. It shows when the round starts
// and goes with the win. Sits on the canvas it places the bubble in.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerReceiver.h"
#include "engine/math/Vec2.h"

namespace pw {
class Transform;
class UiButton;
class UiRect;
} // namespace pw

namespace GameAssets::Scripts::GameUI {

class RequestBubble : public pw::Component {
public:
    static void RegisterFields();

    /// The request in full.
    void Show();
    /// The bubble shrinks to its "..." (or back).
    void Toggle();
    void Hide();
    bool Tucked() const { return _tucked; }

    /// Anchored at the canvas's bottom-left, pivot at its bottom centre.
    pw::Ref<pw::UiRect> bubble;
    /// Under the bubble, pointing down at the speaker; moved along the bubble's bottom edge.
    pw::Ref<pw::UiRect> tail;
    /// The request's text, and the small "..." shown instead when tucked.
    pw::Ref<pw::SceneObject> full;
    pw::Ref<pw::SceneObject> tucked;
    pw::Ref<pw::UiButton> button;
    /// The asking bystander's head.
    pw::Ref<pw::Transform> speaker;
    /// Canvas units between the head and the tail's tip.
    float lift = 60.0f;

protected:
    void whenCreated() override;
    void whenDestroyed() override;
    void afterFrame() override;

private:
    void Place();
    bool _shown = false;
    bool _tucked = false;
    pw::Vec2 _fullSize;
};

/// On a bystander with a PointerCircle: a tap on it tucks the request away or brings it back.
class RequestSpeaker : public pw::Component, public pw::PointerReceiver {
public:
    static void RegisterFields();

    pw::Ref<RequestBubble> bubble;

    void pointerPressed(pw::Vec2 screen) override;
    void pointerReleased(pw::Vec2 screen) override;
};

} // namespace GameAssets::Scripts::GameUI
