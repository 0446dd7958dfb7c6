/*
 * Turns the interface's draw order into quads for one batch. draw() opens the batch with a
 * pixel-to-clip matrix, hands each drawable to addImage or addLabel, then sets the blend state and
 * flushes. Both helpers work in the rectangle's own units and put every corner through the
 * drawable's transform before adding it. Quads are added in the order the interface system gives,
 * since with depth testing off that order alone decides what covers what.
 */
#include "app/render/InterfaceDrawer.h"

#include "app/render/FontAtlas.h"
#include "app/render/TextureCache.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <sstream>
#include <string>

namespace pw::app {
namespace {

// Maps 0..width and 0..height to -1..1 with y pointing up: at width 800, x = 600 becomes 600 * 2 /
// 800 - 1 = 0.5. The array runs column by column, so its last four numbers are the translation.
pw::Mat4 pixelsToClip(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float m[16] = {2.0f / w, 0, 0, 0, 0, 2.0f / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    return pw::Mat4::fromColumnMajor(m);
}

// Nine alignments as fractions: 0 left/bottom, 0.5 centre, 1 right/top.
pw::Vec2 alignmentFractions(pw::UiTextAlignment alignment) {
    // Relies on the enum listing rows of three, left to right from the top: index 5 gives x = 0.5
    // * 2 = 1 and y = 1 - 0.5 * 1 = 0.5, the middle of the right edge.
    const int index = static_cast<int>(alignment);
    return {0.5f * static_cast<float>(index % 3), 1.0f - 0.5f * static_cast<float>(index / 3)};
}

const std::string TRANSITION_SHADER = "Transition";
const int PROGRESS = pw::Material::propertyId("_Progress");

} // namespace

void InterfaceDrawer::draw(pw::World& world, int width, int height, QuadBatch& batch, TextureCache& textures,
                           const FontAtlas& font) {
    pw::UiSystem* ui = world.findSystem<pw::UiSystem>();
    if (!ui) return;
    batch.begin(pixelsToClip(width, height));
    ui->collectDrawOrder(_order);
    for (const pw::UiDrawable* drawable : _order) {
        // addImage and addLabel dereference the rectangle without a check, so a drawable lacking
        // one must stop here.
        if (!drawable->rect()) continue;
        if (const auto* image = pw::componentAs<pw::UiImage>(drawable)) addImage(*image, batch, textures);
        else if (const auto* label = pw::componentAs<pw::UiLabel>(drawable)) addLabel(*label, batch, font);
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The source factor is one, so colours have to reach the blend already multiplied by their
    // alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch.flush();
    glDisable(GL_BLEND);
}

void InterfaceDrawer::addImage(const pw::UiImage& image, QuadBatch& batch, TextureCache& textures) {
    pw::Color colour = image.drawColor();
    if (colour.a <= 0.0f) return;
    const pw::Rect whole = image.rect()->rect();
    const pw::Rect drawn = image.drawnRect();
    // A fill that leaves no area adds no quad.
    if (drawn.width <= 0.0f || drawn.height <= 0.0f) return;
    pw::Rect uv{0, 0, 1, 1};
    GLuint texture = 0;
    QuadKind kind = QuadKind::Image;
    float progress = 0.0f;
    // The transition is tested before the sprite, so it wins when an image has both, and it keeps
    // the full 0..1 texture range. With neither sprite nor material the texture stays 0.
    if (image.material && image.material->shader == TRANSITION_SHADER) {
        // The picture the transition put into the material, revealed by its progress.
        kind = QuadKind::Transition;
        progress = image.material->getFloat(PROGRESS);
        texture = textures.get(image.material->mainTexture());
    } else if (image.sprite) {
        uv = image.sprite->uvRect();
        texture = textures.get(image.sprite->texture);
    } else if (image.material) {
        texture = textures.get(image.material->mainTexture());
    }
    if (image.material) colour = colour * image.material->color();
    // The fill cuts the picture, not squeezes it: the texture range shrinks with the rectangle.
    const float u0 = uv.xMin() + uv.width * (whole.width > 0 ? (drawn.xMin() - whole.xMin()) / whole.width : 0.0f);
    // A 200-wide rectangle drawn only over its left 50 gets u1 a quarter of the way across the
    // sprite's range. A zero-sized rectangle falls back to the whole range instead of dividing by
    // zero.
    const float u1 = uv.xMin() + uv.width * (whole.width > 0 ? (drawn.xMax() - whole.xMin()) / whole.width : 1.0f);
    const float v0 = uv.yMin() + uv.height * (whole.height > 0 ? (drawn.yMin() - whole.yMin()) / whole.height : 0.0f);
    const float v1 = uv.yMin() + uv.height * (whole.height > 0 ? (drawn.yMax() - whole.yMin()) / whole.height : 1.0f);
    const pw::Transform& t = image.transform();
    batch.add({QuadCorner{t.transformPoint({drawn.xMin(), drawn.yMin(), 0}), {u0, v0}},
               QuadCorner{t.transformPoint({drawn.xMax(), drawn.yMin(), 0}), {u1, v0}},
               QuadCorner{t.transformPoint({drawn.xMax(), drawn.yMax(), 0}), {u1, v1}},
               QuadCorner{t.transformPoint({drawn.xMin(), drawn.yMax(), 0}), {u0, v1}}},
              colour, texture, kind, progress);
}

// Fills each line greedily. Reading words through a stream drops leading spaces and folds runs of
// them into one.
std::vector<std::string> InterfaceDrawer::wrap(const std::string& text, float size, float width, const FontAtlas& font) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::string line;
        std::istringstream words(paragraph);
        std::string word;
        while (words >> word) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            // The empty-line test lets a word wider than the rectangle stand on a line of its own
            // and overflow, rather than push an empty line before it.
            if (!line.empty() && font.lineWidth(candidate, size) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Pushed even when empty, so a blank line in the text keeps its height.
        lines.push_back(line);
    }
    // getline reports no empty last line after a closing newline, so it is added here: "a\n" gives
    // "a" and "".
    if (!text.empty() && text.back() == '\n') lines.emplace_back();
    return lines;
}

void InterfaceDrawer::addLabel(const pw::UiLabel& label, QuadBatch& batch, const FontAtlas& font) {
    const pw::Color colour = label.drawColor();
    // Written as a negated comparison so that a NaN size is refused as well.
    if (colour.a <= 0.0f || label.text.empty() || !font.loaded() || !(label.fontSize > 0.0f)) return;
    // Laid out in the label's own units (canvas units), then placed through its transform, so a
    // scaled or moved label carries its text along.
    const pw::Rect box = label.rect()->rect();
    const float size = label.fontSize;
    const std::vector<std::string> lines = wrap(label.text, size, box.width, font);
    const pw::Vec2 align = alignmentFractions(label.alignment);
    const float lineHeight = font.lineHeight(size);
    // In a box 100 high, two lines of 20 make a block of 40, whose top lies 100 above the box's
    // bottom when aligned to the top and 40 above it when aligned to the bottom.
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Top of the block of lines, then each baseline one ascent below its line's top.
    const float top = box.yMin() + (box.height - blockHeight) * align.y + blockHeight;
    const pw::Transform& t = label.transform();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line is aligned by its own width, so centred lines of different lengths start at
        // different places.
        const float left = box.xMin() + (box.width - font.lineWidth(lines[i], size)) * align.x;
        const float baseline = top - lineHeight * static_cast<float>(i) - font.ascent(size);
        for (const GlyphQuad& g : font.layoutLine(lines[i], size)) {
            const float x0 = left + g.x0, x1 = left + g.x1, y0 = baseline + g.y0, y1 = baseline + g.y1;
            batch.add({QuadCorner{t.transformPoint({x0, y0, 0}), {g.s0, g.t0}},
                       QuadCorner{t.transformPoint({x1, y0, 0}), {g.s1, g.t0}},
                       QuadCorner{t.transformPoint({x1, y1, 0}), {g.s1, g.t1}},
                       QuadCorner{t.transformPoint({x0, y1, 0}), {g.s0, g.t1}}},
                      colour, font.texture(), QuadKind::Text);
        }
    }
}

} // namespace pw::app
