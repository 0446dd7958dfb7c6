#include "engine/render/SpriteVisual.h"

#include <utility>

namespace pw {

Bounds SpriteVisual::localBounds() const {
    if (!sprite) return Bounds{};
    const Vec2 size = sprite->worldSize();
    Vec3 lo{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, 0.0f};
    Vec3 hi{lo.x + size.x, lo.y + size.y, 0.0f};
    // A flip mirrors the rectangle about the pivot, the object's origin.
    if (flipX) lo.x = -std::exchange(hi.x, -lo.x);
    if (flipY) lo.y = -std::exchange(hi.y, -lo.y);
    return Bounds::fromMinMax(lo, hi);
}

} // namespace pw
