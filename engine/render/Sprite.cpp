/*
 * Converts a sprite's pixel rectangle into world units and texture coordinates, with a fixed
 * fallback wherever a divisor would be zero or missing.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace pw {

Sprite::Sprite(std::shared_ptr<Texture> source) : texture(std::move(source)) {
    if (texture) {
        rect = Rect{0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        name = texture->name;
    }
}

Vec2 Sprite::worldSize() const {
    // Written as a negation so that NaN is turned away along with zero and negatives.
    if (!(pixelsPerUnit > 0.0f)) return {};
    return rect.size() / pixelsPerUnit;
}

Rect Sprite::uvRect() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    // In a texture 128 pixels wide, a rectangle at x 64 and 32 wide gives x 0.5 and width 0.25.
    return Rect{rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

} // namespace pw
