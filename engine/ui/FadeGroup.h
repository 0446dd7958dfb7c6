#pragma once
// Fades and gates a whole branch of the interface: its alpha multiplies into every drawable at or
// below its object, a group that does not block pointer rays lets presses through to whatever is
// underneath (other interface, or the world's objects), and a group that is not interactable keeps
// the buttons below it from being pressed. Switched off, a group has no effect.

#include "engine/core/Component.h"

namespace pw {

class Transform;

class FadeGroup : public Component {
public:
    /// The product of the alphas of the live groups on this object and its ancestors, each clamped to 0..1.
    static float alphaAt(const Transform& where);
    /// False when a live group on this object or an ancestor lets pointer rays through.
    static bool blocksPointerAt(const Transform& where);
    /// False when a live group on this object or an ancestor is not interactable.
    static bool interactableAt(const Transform& where);

    /// Opacity multiplied into the branch, 0..1.
    float alpha = 1.0f;
    /// Whether the branch's drawables take pointer presses at all.
    bool blocksPointer = true;
    /// Whether the branch's buttons can be pressed.
    bool interactable = true;
};

} // namespace pw
