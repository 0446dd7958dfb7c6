#pragma once
// A picture cut out of a texture: a rectangle of its pixels, how many pixels make one world unit,
// and the pivot the picture is placed by. Sprites are shared assets drawn by sprite visuals and
// interface images.

#include "engine/core/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <memory>

namespace pw {

class Texture;

class Sprite : public Asset {
public:
    Sprite() = default;
    /// The whole of `source`.
    explicit Sprite(std::shared_ptr<Texture> source);

    /// Size in pixels: the rectangle's size.
    Vec2 size() const { return rect.size(); }
    /// Size in world units.
    Vec2 worldSize() const;
    /// The rectangle in texture coordinates (0..1), for the drawer; the whole range without a texture.
    Rect uvRect() const;

    std::shared_ptr<Texture> texture;
    /// Pixels of `texture`, from its bottom-left corner.
    Rect rect{};
    /// Pixels per world unit, > 0.
    float pixelsPerUnit = 100.0f;
    /// The point the sprite is placed by, as a fraction of its size from the bottom-left (0..1).
    Vec2 pivot{0.5f, 0.5f};
};

} // namespace pw
