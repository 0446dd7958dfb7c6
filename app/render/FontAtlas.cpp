/*
 * Bakes a font's glyphs into one texture and lays out text from it. prepare reads and bakes on the
 * CPU without touching GL and parks the result in _prepared; upload, which needs a current GL
 * context, moves that into the texture and the glyph table. Measuring and layout read only the
 * glyph table, so before the first upload they find no glyphs and give zero width and no quads.
 * Glyph sizes are kept at BAKE_SIZE and scaled to the size asked for.
 */
#include "app/render/FontAtlas.h"

#include "app/render/FontTables.h"
#include "engine/core/Log.h"
#include "engine/storage/RegularFile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <optional>
#include <string>

namespace pw::app {
namespace {

// Printable ASCII and Latin-1: every text the game shows.
constexpr char32_t FIRST = 32;
// Inclusive, so the table has 224 entries and a character's index is its code minus FIRST: 'A'
// (65) is entry 33.
constexpr char32_t LAST = 255;
constexpr int ATLAS_SIZE = 1024;

// The font the game falls back on when its own cannot be read (Debian's fonts-dejavu-core).
const std::filesystem::path FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Fonts are read whole; the fallback is under 1 MB.
constexpr std::size_t LARGEST_FONT_FILE = 32u * 1024 * 1024;

// Returns the error text, or nothing on success; data is replaced only on success.
std::optional<std::string> readFont(const std::filesystem::path& path, std::vector<unsigned char>& data) {
    std::string bytes;
    bool missing = false;
    if (auto error = pw::RegularFile::read(path, LARGEST_FONT_FILE, bytes, missing)) return error;
    data.assign(bytes.begin(), bytes.end());
    return std::nullopt;
}

} // namespace

// Each malformed byte yields one U+FFFD and decoding resumes at the next byte, so damage does not
// swallow the text after it: C3 41 gives U+FFFD and then 'A'.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        bool good = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            good = (next & 0xC0u) == 0x80u;
            // Each following byte adds six bits: for C3 A9 the lead leaves 3, and 3 x 64 + 0x29
            // gives 0xE9, é.
            code = (code << 6) | (next & 0x3Fu);
        }
        out.push_back(good ? code : U'\uFFFD');
        i += good ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

FontAtlas::~FontAtlas() {
    if (_texture != 0) glDeleteTextures(1, &_texture);
}

std::filesystem::path FontAtlas::locate(const std::filesystem::path& assetDir) {
    const std::filesystem::path candidates[] = {
        assetDir / "fonts" / "Interface.ttf",
        FALLBACK_FONT,
    };
    for (const auto& candidate : candidates) {
        // The error_code form does not throw on a path that cannot be examined; such a candidate
        // just counts as no file.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    // The fallback's path is returned even when it is absent too, leaving prepare to report the
    // failure.
    return candidates[std::size(candidates) - 1];
}

// Returns the reason for a failure, or nothing. The pixels and glyphs are reset on the way, so
// prepare can pass the same Baked again after a font has failed.
std::optional<std::string> FontAtlas::bake(std::span<const unsigned char> font, Baked& out) {
    // stb_truetype follows the offsets in a font without range checks, so the tables are checked
    // before it sees them.
    if (auto damage = FontTables::check(font)) return "damaged font: " + *damage;
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, font.data(), 0) == 0) return "no outlines";
    out.pixels.assign(static_cast<std::size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    std::vector<stbtt_packedchar> packed(LAST - FIRST + 1);
    stbtt_pack_context pack;
    // Padding keeps neighbours apart in the smaller mipmap levels.
    stbtt_PackBegin(&pack, out.pixels.data(), ATLAS_SIZE, ATLAS_SIZE, 0, 4, nullptr);
    // Gives 0 when even one glyph found no room, and the whole font is then refused.
    const int ok = stbtt_PackFontRange(&pack, font.data(), 0, BAKE_SIZE, static_cast<int>(FIRST),
                                       static_cast<int>(packed.size()), packed.data());
    stbtt_PackEnd(&pack);
    if (ok == 0) return "glyphs do not fit the atlas";

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Per pixel of size, the way stbtt_ScaleForPixelHeight measures (ascent - descent = size).
    const float unit = 1.0f / static_cast<float>(ascent - descent);
    // With an ascent of 1900 and a descent of -500 the unit is 1/2400, giving about 0.79 and
    // -0.21; descent stays negative. Multiply by a pixel size to use them.
    out.ascent = static_cast<float>(ascent) * unit;
    out.descent = static_cast<float>(descent) * unit;
    out.lineGap = static_cast<float>(lineGap) * unit;

    out.glyphs.clear();
    for (std::size_t i = 0; i < packed.size(); ++i) {
        // Starting every glyph at 0 makes its quad relative to its own pen position. The last
        // argument below turns off snapping to whole pixels, which would show once the quad is
        // scaled.
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), ATLAS_SIZE, ATLAS_SIZE, static_cast<int>(i), &x, &y, &q, 0);
        out.glyphs.push_back({q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, packed[i].xadvance});
    }
    return std::nullopt;
}

// Tries the given font, then the fallback unless that was the one given. On failure _prepared
// keeps what it held before.
bool FontAtlas::prepare(const std::filesystem::path& fontFile) {
    std::vector<unsigned char> data;
    Baked baked;
    std::filesystem::path used = fontFile;
    std::optional<std::string> error = readFont(fontFile, data);
    if (!error) error = bake(data, baked);
    if (error && fontFile != FALLBACK_FONT) {
        pw::Log::warning("render: [font " + fontFile.string() + "] cannot be used (" + *error + "); using " +
                         FALLBACK_FONT.string());
        used = FALLBACK_FONT;
        error = readFont(FALLBACK_FONT, data);
        if (!error) error = bake(data, baked);
    }
    if (error) {
        pw::Log::error("render: [font " + used.string() + "] cannot read the font (" + *error +
                       "; Debian: install fonts-dejavu-core); text is not drawn");
        return false;
    }
    _prepared = std::move(baked);
    return true;
}

bool FontAtlas::upload() {
    if (!_prepared) return false;
    Baked baked = std::move(*_prepared);
    // The result is used up, so another upload needs another prepare first.
    _prepared.reset();
    _ascent = baked.ascent;
    _descent = baked.descent;
    _lineGap = baked.lineGap;
    _glyphs = std::move(baked.glyphs);
    const std::vector<unsigned char>& pixels = baked.pixels;

    // A later upload refills the same texture name, so a name a caller already holds stays valid.
    if (_texture == 0) glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // The rows are single bytes without padding. This is global GL state and is not put back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    // Interface text is mostly drawn well below the baked size; mipmaps keep it from shimmering.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const FontAtlas::Glyph* FontAtlas::find(char32_t codepoint) const {
    if (_glyphs.empty()) return nullptr;
    // Characters outside the table, U+FFFD among them, show as a question mark.
    if (codepoint < FIRST || codepoint > LAST) codepoint = U'?';
    return &_glyphs[codepoint - FIRST];
}

float FontAtlas::lineWidth(std::string_view utf8, float pixelSize) const {
    const float scale = pixelSize / BAKE_SIZE;
    float widest = 0, pen = 0;
    for (const char32_t c : decodeUtf8(utf8)) {
        if (c == U'\n') {
            widest = std::max(widest, pen);
            pen = 0;
        } else if (const Glyph* g = find(c)) {
            pen += g->advance * scale;
        }
    }
    return std::max(widest, pen);
}

// Takes one line only: a newline is not treated as a break here but falls to find's question mark.
// Quads start from a pen at 0 on the baseline.
std::vector<GlyphQuad> FontAtlas::layoutLine(std::string_view utf8, float pixelSize) const {
    const float scale = pixelSize / BAKE_SIZE;
    std::vector<GlyphQuad> quads;
    float pen = 0;
    for (const char32_t c : decodeUtf8(utf8)) {
        const Glyph* g = find(c);
        if (!g) continue;
        // A space draws nothing but still moves the pen. For the others the flip swaps top and
        // bottom, and the texture rows with them: y0 = -30 and y1 = 5 at half scale become -2.5 to
        // 15, with t1 at the lower edge.
        if (c != U' ') {
            // Baked offsets grow downwards; the interface's y grows upwards.
            quads.push_back({pen + g->x0 * scale, -g->y1 * scale, pen + g->x1 * scale, -g->y0 * scale,
                             g->s0, g->t1, g->s1, g->t0});
        }
        pen += g->advance * scale;
    }
    return quads;
}

} // namespace pw::app
