#pragma once
// A pressable part of the interface. A press completes when the pointer goes down over the button's
// drawables (the topmost hit belongs to this button) and comes up over them again while the button
// is interactable both times; then its press handlers run, in the order they were added. Handlers
// are delegates, so the one added by `bind<&Screen::onTap>(screen)` is removed by an equal one.
// A scene file may also name operations of components in its tree (field "onPress"); those are
// bound while the tree is built and run first, before the handlers code added.

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/HandlerList.h"

#include "engine/core/Handle.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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

    /// Calls `run` on `target` at every press while the target lives; for operations a scene file
    /// names. `label` says what was bound, for tests and diagnostics.
    void bindOperation(Ref<Component> target, std::function<void(Component&)> run, std::string label);
    /// The bound operations' labels ("object path: Type.Operation"), in binding order.
    std::vector<std::string> boundOperations() const;

    /// Whether the button can be pressed.
    bool interactable = true;

private:
    struct BoundOperation {
        Ref<Component> target;
        std::function<void(Component&)> run;
        std::string label;
    };

    HandlerList<UiButton> _pressHandlers;
    std::vector<BoundOperation> _boundOperations;
};

} // namespace pw
