/*
 * Turns the screen size into a canvas scale and layout frame, and uses both to place a canvas that
 * has no UiRect. Enabling registers the canvas with UiSystem first and then places its whole tree;
 * disabling tolerates a world that has no such system.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace pw {

float UiCanvas::scaleFactor() const {
    const Vec2 screen = world().screenSize();
    float factor = 1.0f;
    if (match == UiScaleMatch::Height) factor = screen.y / referenceResolution.y;
    if (match == UiScaleMatch::Width) factor = screen.x / referenceResolution.x;
    // A minimised window or a bad reference must not turn every position into NaN.
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

Rect UiCanvas::frame() const {
    if (const UiRect* own = object().component<UiRect>()) return own->rect();
    // On a 540 x 960 screen matched by height, the factor is 960 / 1920 = 0.5, so the frame is
    // 1080 x 1920 units.
    const Vec2 screen = world().screenSize() / scaleFactor();
    return {0.0f, 0.0f, screen.x, screen.y};
}

void UiCanvas::placeSelf() {
    if (object().component<UiRect>()) return;  // the rect places the object against the screen
    Transform& t = transform();
    const float s = scaleFactor();
    t.setLocalScale({s, s, t.localScale().z});
    const Vec3 origin{0.0f, 0.0f, t.position().z};
    // Under a parent the world position is set, so the parent's own offset does not shift the
    // canvas away from the screen origin.
    if (t.parent()) {
        t.setPosition(origin);
    } else {
        t.setLocalPosition(origin);
    }
}

void UiCanvas::whenEnabled() {
    UiSystem::of(world()).addCanvas(*this);
    UiRect::placeTree(transform());
}

void UiCanvas::whenDisabled() {
    if (UiSystem* ui = world().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

} // namespace pw
