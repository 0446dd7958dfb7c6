#pragma once
// A pressable part of the interface. A press completes when the pointer goes down over the button's
// drawables (the topmost hit belongs to this button) and comes up over them again while the button
// is interactable both times; then its press handlers run, in the order they were added. Handlers
// are delegates, so the one added by `bind<&Screen::onTap>(screen)` is removed by an equal one.

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/HandlerList.h"

#include <cstddef>

namespace pw {

class UiButton : public Component {
public:
    using PressHandler = Delegate<>;

    void addPressHandler(PressHandler handler);
    /// Removes the last handler equal to `handler`; one not added changes nothing.
    void removePressHandler(PressHandler handler);
    std::size_t pressHandlerCount() const { return _pressHandlers.size(); }
    /// Live, interactable, and under no fade group that is not interactable.
    bool acceptsPress() const;
    /// Runs the press handlers as a completed press does. Handlers added or removed meanwhile
    /// apply from the next press on.
    void firePress() const;

    /// Whether the button can be pressed.
    bool interactable = true;

private:
    HandlerList<UiButton> _pressHandlers;
};

} // namespace pw
