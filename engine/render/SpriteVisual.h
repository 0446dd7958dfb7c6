#pragma once
// Draws a sprite as a flat picture in the object's xy plane, tinted by a colour: the drag handles'
// icons and other 2D pictures in the 3D scene. Switched off with setEnabled(false).

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Visual.h"

#include <memory>

namespace pw {

class SpriteVisual : public Visual {
public:
    /// The sprite's rectangle in world units around its pivot (mirrored by the flips), zero depth;
    /// an empty box at the origin without a sprite.
    Bounds localBounds() const override;

    std::shared_ptr<Sprite> sprite;
    /// Multiplies the sprite's pixels; channels 0..1.
    Color color = Color::white();
    /// Mirrors the picture left to right about its pivot.
    bool flipX = false;
    /// Mirrors the picture top to bottom about its pivot.
    bool flipY = false;
};

} // namespace pw
