#pragma once
// One TrueType font baked once into a single-channel GL texture with stb_truetype, and laid out
// into textured quads at any pixel size. The font file is looked up in the game's assets first
// (assets/fonts/Interface.ttf), then at Debian's fonts-dejavu-core path.

#include "app/render/GlApi.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pw::app {

struct GlyphQuad {
    /// Pixels, y up, relative to the pen's start on the baseline.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    /// Atlas coordinates at (x0, y0) and at (x1, y1).
    float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
};

class FontAtlas {
public:
    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The first candidate that exists, or the last one (so the error names a real place to look).
    static std::filesystem::path locate(const std::filesystem::path& assetDir);
    /// Bakes the font; on failure logs one line naming the path and leaves the atlas empty.
    bool load(const std::filesystem::path& fontFile) { return prepare(fontFile) && upload(); }
    /// The part of load() without GL (reading and baking), so it may run on another thread.
    bool prepare(const std::filesystem::path& fontFile);
    /// The part of load() with GL: the prepared atlas becomes the texture (false: nothing prepared).
    bool upload();
    bool loaded() const { return _texture != 0; }
    GLuint texture() const { return _texture; }

    /// Width of the widest line of the text at that size (size = ascent - descent of the font).
    float lineWidth(std::string_view utf8, float pixelSize) const;
    /// Distance between baselines at that pixel size.
    float lineHeight(float pixelSize) const { return (_ascent - _descent + _lineGap) * pixelSize; }
    /// Baseline to the top of the tallest glyphs, per pixel of size.
    float ascent(float pixelSize) const { return _ascent * pixelSize; }
    float descent(float pixelSize) const { return _descent * pixelSize; }
    /// Quads of one line (no line breaks inside), pen starting at 0 on the baseline.
    std::vector<GlyphQuad> layoutLine(std::string_view utf8, float pixelSize) const;

    /// Size the glyphs are baked at, pixels; other sizes scale these.
    static constexpr float BAKE_SIZE = 64.0f;

    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // offsets from the pen at BAKE_SIZE, y down
        float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
        float advance = 0;
    };
    /// A font baked into atlas pixels, before it reaches GL.
    struct Baked {
        std::vector<unsigned char> pixels;
        std::vector<Glyph> glyphs;
        float ascent = 0, descent = 0, lineGap = 0;
    };
    /// Checks the font's tables, then rasterises its glyphs; why not, when it cannot.
    static std::optional<std::string> bake(std::span<const unsigned char> font, Baked& out);

private:
    const Glyph* find(char32_t codepoint) const;

    GLuint _texture = 0;
    std::optional<Baked> _prepared;
    std::vector<Glyph> _glyphs; // codepoints FIRST..LAST
    // Per pixel of size: ascent positive, descent negative.
    float _ascent = 0.8f;
    float _descent = -0.2f;
    float _lineGap = 0.0f;
};

/// Decodes UTF-8 into code points; a broken sequence yields U+FFFD and moves on one byte.
std::vector<char32_t> decodeUtf8(std::string_view text);

} // namespace pw::app
