#pragma once
// Draws the interface over the finished picture: every live drawable of the live canvases in the
// interface's own order, images as (filled, tinted, sprite-textured) quads and labels as text laid
// out in their rectangles, word-wrapped to the rectangle's width. Fade-group alpha comes with each
// drawable's draw colour.

#include "app/render/QuadBatch.h"

#include <string>
#include <vector>

namespace pw {
class UiDrawable;
class UiImage;
class UiLabel;
class World;
} // namespace pw

namespace pw::app {

class FontAtlas;
class TextureCache;

class InterfaceDrawer {
public:
    /// Draws into the bound target of `width` x `height` pixels with the given quad batch.
    void draw(pw::World& world, int width, int height, QuadBatch& batch, TextureCache& textures, const FontAtlas& font);
    /// Lines of `text` at `size` that fit `width` (breaking at spaces; "\n" always breaks).
    static std::vector<std::string> wrap(const std::string& text, float size, float width, const FontAtlas& font);

private:
    void addImage(const pw::UiImage& image, QuadBatch& batch, TextureCache& textures);
    void addLabel(const pw::UiLabel& label, QuadBatch& batch, const FontAtlas& font);

    std::vector<pw::UiDrawable*> _order;  // kept between frames, so drawing the interface does not allocate it
};

} // namespace pw::app
