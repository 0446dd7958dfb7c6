#include "engine/ui/UiButton.h"

#include "engine/ui/FadeGroup.h"

#include <cassert>

namespace pw {

void UiButton::addPressHandler(PressHandler handler) {
    assert(handler && "a press handler must name an operation");
    _pressHandlers.subscribe(handler);
}

void UiButton::removePressHandler(PressHandler handler) { _pressHandlers.unsubscribe(handler); }

bool UiButton::acceptsPress() const { return live() && interactable && FadeGroup::interactableAt(transform()); }

void UiButton::firePress() const { _pressHandlers.raise(); }

} // namespace pw
