/*
 * Decides whether a button may be pressed and runs what a press triggers: first the bound
 * operations in binding order, then the press handlers. `firePress` does not consult
 * `acceptsPress`, so checking that is up to the caller.
 */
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

void UiButton::firePress() const {
    // A copy: an operation may bind or unbind (or destroy this button) while the list runs.
    const std::vector<BoundOperation> bound = _boundOperations;
    for (const BoundOperation& op : bound) {
        // The target is looked up just before its call, so one destroyed by an earlier operation
        // in this same press is skipped.
        if (Component* target = op.target.get()) op.run(*target);
    }
    _pressHandlers.raise();
}

void UiButton::bindOperation(Ref<Component> target, std::function<void(Component&)> run, std::string label) {
    assert(run && "a bound operation must do something");
    _boundOperations.push_back({std::move(target), std::move(run), std::move(label)});
}

std::vector<std::string> UiButton::boundOperations() const {
    std::vector<std::string> labels;
    for (const BoundOperation& op : _boundOperations) labels.push_back(op.label);
    return labels;
}

} // namespace pw
