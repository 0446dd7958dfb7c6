/*
 * Derives a drawable's final tint and its readiness for presses from its own fields, its object's
 * UiRect and the surrounding fade groups.
 */
#include "engine/ui/UiDrawable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiRect.h"

namespace pw {

Color UiDrawable::drawColor() const {
    Color c = color;
    c.a *= FadeGroup::alphaAt(transform());
    return c;
}

bool UiDrawable::takesPointer() const {
    // The rect() test lets UiSystem::hitTest use the rectangle without a null check.
    return live() && raycastTarget && rect() && FadeGroup::blocksPointerAt(transform());
}

UiRect* UiDrawable::rect() const { return object().component<UiRect>(); }

} // namespace pw
