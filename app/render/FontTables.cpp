/*
 * Follows the reads the rasteriser makes for the baked glyphs, keeps them inside the file, and
 * returns the first fault found as text, or nothing. Checker::run sets the order: the directory
 * fills the table slots, the metrics supply the counts and the location format, the character map
 * step picks the map, and the baked code points and glyph 0 are then walked one by one. Later
 * steps rely on sizes proved by earlier ones. Reads go through Bytes, whose failure flag stays
 * set, so several reads can share one test. Outlines are rebuilt as points, recursing through
 * composites, and compared with the glyph's box.
 */
#include "app/render/FontTables.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace pw::app {
namespace {

// The code points the atlas bakes; only their glyphs are ever read.
constexpr int FIRST_BAKED = 32;
// Inclusive, so 255 - 32 + 1 = 224 code points are checked. The range has to cover everything the
// atlas bakes, or a glyph outside it would reach the rasteriser unchecked.
constexpr int LAST_BAKED = 255;
// Composite glyphs name other glyphs; real fonts nest two or three deep, a cycle would never end.
constexpr int DEEPEST_COMPOSITE = 8;

struct Point {
    float x = 0, y = 0;
};

// The offset counts from the start of the file. The found flag tells a missing table from one that
// is present with length 0.
struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool found = false;
};

// Every read is checked against the end of the file; a failed read leaves `bad` set and yields 0.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> data) : _data(data) {}
    // Subtracting instead of adding offset and count avoids wrap-around on huge values. With 100
    // bytes, offset 98 passes for a count of 2 and fails for 4; offset 100 passes only for a count
    // of 0.
    bool inside(std::size_t offset, std::size_t count) const {
        return offset <= _data.size() && count <= _data.size() - offset;
    }
    std::uint8_t u8(std::size_t offset) {
        if (!inside(offset, 1)) return fail();
        return _data[offset];
    }
    // TrueType numbers are big-endian: the bytes 0x01 0x02 give 258.
    std::uint16_t u16(std::size_t offset) {
        if (!inside(offset, 2)) return fail();
        return static_cast<std::uint16_t>(_data[offset] << 8 | _data[offset + 1]);
    }
    std::int16_t s16(std::size_t offset) { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(std::size_t offset) {
        // All four bytes are tested first, so the two inner reads cannot fail halfway. The high
        // half is widened before the shift, because shifting it as an int could overflow.
        if (!inside(offset, 4)) return fail();
        return std::uint32_t{u16(offset)} << 16 | u16(offset + 2);
    }
    std::size_t size() const { return _data.size(); }
    bool bad = false;

private:
    // The flag is never cleared except by the caller, so a failed read in a long run of reads
    // still shows at the end. The 0 it yields may be a valid value, so results count only once the
    // flag has been tested.
    std::uint8_t fail() {
        bad = true;
        return 0;
    }
    std::span<const std::uint8_t> _data;
};

class Checker {
public:
    explicit Checker(std::span<const std::uint8_t> font) : _bytes(font) {}

    std::optional<std::string> run() {
        if (auto e = directory()) return e;
        if (auto e = metrics()) return e;
        if (auto e = locations()) return e;
        if (auto e = characterMaps()) return e;
        for (int codepoint = FIRST_BAKED; codepoint <= LAST_BAKED; ++codepoint) {
            if (auto e = glyphFor(codepoint)) return e;
        }
        if (auto e = glyph(0)) return e;  // the missing-glyph box is baked too
        return std::nullopt;
    }

private:
    // Fills the table slots and proves that each listed table, needed or not, lies inside the
    // file. Later steps can therefore compare a position with the table's length alone.
    std::optional<std::string> directory() {
        const std::uint32_t version = _bytes.u32(0);
        if (_bytes.bad || (version != 0x00010000u && version != 0x74727565u /* "true" */))
            return "not a TrueType font with outlines";
        const std::uint16_t tables = _bytes.u16(4);
        // The header takes 12 bytes and each entry 16, so 10 tables need 172 bytes. A file shorter
        // than 12 bytes fails here even when its count reads as 0.
        if (!_bytes.inside(12, std::size_t{tables} * 16)) return "the table directory ends past the file";
        for (std::size_t i = 0; i < tables; ++i) {
            const std::size_t entry = 12 + 16 * i;
            char tag[5] = {};
            for (std::size_t k = 0; k < 4; ++k) tag[k] = static_cast<char>(_bytes.u8(entry + k));
            Table table{_bytes.u32(entry + 8), _bytes.u32(entry + 12), true};
            if (!_bytes.inside(table.offset, table.length))
                return std::string("table ") + tag + " ends past the file";
            for (auto& [name, slot] : named()) {
                // The first of a name is the one the rasteriser finds.
                if (std::strcmp(name, tag) == 0 && !slot->found) *slot = table;
            }
        }
        for (auto& [name, slot] : named()) {
            if (!slot->found) return std::string("no table ") + name;
        }
        return std::nullopt;
    }

    // Pairs each required tag with the member it fills. The pointers refer to the Checker's own
    // members, so writes through a temporary list persist. The order also decides which missing
    // table is reported first.
    std::vector<std::pair<const char*, Table*>> named() {
        return {{"cmap", &_cmap}, {"head", &_head}, {"hhea", &_hhea}, {"hmtx", &_hmtx},
                {"loca", &_loca}, {"glyf", &_glyf}, {"maxp", &_maxp}};
    }

    // The length tests come first because the fixed positions read below, up to byte 51 of head
    // and byte 35 of hhea, must exist before they are used.
    std::optional<std::string> metrics() {
        if (_head.length < 54) return "table head is too short";
        if (_maxp.length < 6) return "table maxp is too short";
        if (_hhea.length < 36) return "table hhea is too short";
        _locFormat = _bytes.u16(_head.offset + 50);
        if (_locFormat > 1) return "unknown glyph location format";
        _glyphs = _bytes.u16(_maxp.offset + 4);
        _longMetrics = _bytes.u16(_hhea.offset + 34);
        if (_longMetrics == 0) return "no horizontal metrics";
        // A long entry is 4 bytes, an advance and a bearing, so 3 entries need 12 bytes. Glyphs
        // past that count have only a 2-byte bearing, which is checked for each glyph in glyph().
        if (std::size_t{_longMetrics} * 4 > _hmtx.length) return "table hmtx is shorter than its count";
        const int ascent = _bytes.s16(_hhea.offset + 4);
        const int descent = _bytes.s16(_hhea.offset + 6);
        // Pixel size is measured as ascent minus descent, so a difference of zero or less would
        // leave no usable scale.
        if (ascent <= descent) return "the ascent is not above the descent";
        return std::nullopt;
    }

    // The table holds one entry more than there are glyphs, since a glyph ends where the next one
    // starts. Three glyphs need 8 bytes in the short format and 16 in the long one. This is what
    // lets glyphRange read entry index + 1 without a test of its own.
    std::optional<std::string> locations() {
        const std::size_t entry = _locFormat == 0 ? 2 : 4;
        if ((std::size_t{_glyphs} + 1) * entry > _loca.length) return "table loca is shorter than the glyph count";
        return std::nullopt;
    }

    // The glyph's bytes inside glyf, or nothing for an empty glyph (the rasteriser skips those).
    std::optional<std::pair<std::size_t, std::size_t>> glyphRange(int index, std::string& error) {
        // An index past the glyph count is treated as an empty glyph, not as an error, and this
        // test keeps the reads below inside loca.
        if (index >= _glyphs) return std::nullopt;
        std::size_t start, end;
        if (_locFormat == 0) {
            // The short format stores half the byte offset: a stored 50 means byte 100.
            start = std::size_t{_bytes.u16(_loca.offset + 2 * index)} * 2;
            end = std::size_t{_bytes.u16(_loca.offset + 2 * index + 2)} * 2;
        } else {
            start = _bytes.u32(_loca.offset + 4 * index);
            end = _bytes.u32(_loca.offset + 4 * index + 4);
        }
        if (start == end) return std::nullopt;
        // Both results come back as no range, so callers must look at the error text to tell a
        // damaged glyph from an empty one.
        if (start > end || end > _glyf.length) {
            error = "glyph " + std::to_string(index) + " lies outside table glyf";
            return std::nullopt;
        }
        return std::pair{_glyf.offset + start, _glyf.offset + end};
    }

    // Chooses the map that glyphIndex reads and accepts only the formats handled there. Just the
    // format number is proved readable here; the look-ups check the rest as they go.
    std::optional<std::string> characterMaps() {
        if (_cmap.length < 4) return "table cmap is too short";
        const std::uint16_t count = _bytes.u16(_cmap.offset + 2);
        if (std::size_t{count} * 8 + 4 > _cmap.length) return "table cmap is shorter than its count";
        // Like the rasteriser: the last Unicode map in the list is the one used.
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t record = _cmap.offset + 4 + 8 * i;
            const std::uint16_t platform = _bytes.u16(record);
            const std::uint16_t encoding = _bytes.u16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
                _map = _cmap.offset + _bytes.u32(record + 4);
        }
        if (_map == 0) return "no Unicode character map";
        const std::uint16_t format = _bytes.u16(_map);
        if (_bytes.bad) return "the character map lies outside the file";
        if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
            return "character map format " + std::to_string(format) + " is not read";
        return std::nullopt;
    }

    // The same reads as the rasteriser's look-up, each one checked.
    long long glyphIndex(int codepoint) {
        const std::uint16_t format = _bytes.u16(_map);
        if (format == 0) {
            // The length includes the 6-byte header, so a length of 262 covers codes 0 to 255.
            // Codes beyond it get glyph 0, the missing-glyph box.
            const int bytes = _bytes.u16(_map + 2);
            return codepoint < bytes - 6 ? _bytes.u8(_map + 6 + static_cast<std::size_t>(codepoint)) : 0;
        }
        if (format == 6) {
            const std::uint32_t first = _bytes.u16(_map + 6);
            const std::uint32_t count = _bytes.u16(_map + 8);
            const auto c = static_cast<std::uint32_t>(codepoint);
            // With first 32 and count 224, code 65 is entry 33 and is read at byte 10 + 66 = 76 of
            // the map.
            return c >= first && c < first + count ? _bytes.u16(_map + 10 + (c - first) * 2) : 0;
        }
        if (format == 4) return segmentIndex(codepoint);
        const std::uint32_t groups = _bytes.u32(_map + 12);
        // Formats 12 and 13 share this layout of 12-byte groups: start, end, glyph. The whole
        // array is tested before the search starts.
        if (!_bytes.inside(_map + 16, std::size_t{groups} * 12)) {
            _bytes.bad = true;
            return 0;
        }
        // Binary search over the half-open range low to high, which needs the groups sorted by
        // code. Each pass shrinks the range, so it ends even when they are not.
        long long low = 0, high = groups;
        while (low < high) {
            const long long mid = low + ((high - low) >> 1);
            const std::size_t group = _map + 16 + static_cast<std::size_t>(mid) * 12;
            const std::uint32_t start = _bytes.u32(group), end = _bytes.u32(group + 4);
            const auto c = static_cast<std::uint32_t>(codepoint);
            if (c < start) {
                high = mid;
            } else if (c > end) {
                low = mid + 1;
            } else {
                // As the rasteriser computes it: in an int.
                const std::uint32_t glyph = _bytes.u32(group + 8);
                // Format 12 numbers glyphs onward from the group's first: start 32 with glyph 3
                // maps code 65 to 36. Format 13 gives the whole group one glyph. Values above the
                // int range turn negative, and glyphFor rejects them.
                return static_cast<std::int32_t>(format == 12 ? glyph + (c - start) : glyph);
            }
        }
        return 0;
    }

    // Format 4 keeps parallel arrays after a 14-byte header: segment ends, 2 bytes of padding,
    // starts, deltas and range offsets. The search finds the segment whose end is the first not
    // below the code, using the step sizes stored in the map itself. Those byte counts are halved
    // here to count entries and doubled again for each read.
    long long segmentIndex(int codepoint) {
        const std::uint16_t segments = static_cast<std::uint16_t>(_bytes.u16(_map + 6) >> 1);
        std::uint16_t searchRange = static_cast<std::uint16_t>(_bytes.u16(_map + 8) >> 1);
        std::uint16_t selector = _bytes.u16(_map + 10);
        const std::uint16_t rangeShift = static_cast<std::uint16_t>(_bytes.u16(_map + 12) >> 1);
        const std::size_t endCount = _map + 14;
        std::size_t search = endCount;
        if (codepoint >= _bytes.u16(search + std::size_t{rangeShift} * 2)) search += std::size_t{rangeShift} * 2;
        // Begins one entry before the candidates, so that the step forward after the loop lands on
        // the first end not below the code.
        search -= 2;
        // The selector comes from the file, so a failed read also ends the loop.
        while (selector && !_bytes.bad) {
            searchRange = static_cast<std::uint16_t>(searchRange >> 1);
            if (codepoint > _bytes.u16(search + std::size_t{searchRange} * 2)) search += std::size_t{searchRange} * 2;
            --selector;
        }
        search += 2;
        const auto item = static_cast<std::uint16_t>((search - endCount) >> 1);
        const std::uint16_t start = _bytes.u16(_map + 14 + std::size_t{segments} * 2 + 2 + 2 * std::size_t{item});
        const std::uint16_t last = _bytes.u16(endCount + 2 * std::size_t{item});
        // A code in a gap between segments gets glyph 0. The upper bound is tested too, because
        // the search followed numbers from the file and may have stopped at an unsuitable segment.
        if (codepoint < start || codepoint > last) return 0;
        const std::size_t rangeAt = _map + 14 + std::size_t{segments} * 6 + 2 + 2 * std::size_t{item};
        const std::uint16_t offset = _bytes.u16(rangeAt);
        if (offset == 0)
            return static_cast<std::uint16_t>(codepoint + _bytes.s16(_map + 14 + std::size_t{segments} * 4 + 2 + 2 * std::size_t{item}));
        // The range offset counts from its own position in the file, which is why rangeAt is part
        // of the sum.
        return _bytes.u16(offset + static_cast<std::size_t>(codepoint - start) * 2 + rangeAt);
    }

    std::optional<std::string> glyphFor(int codepoint) {
        const long long index = glyphIndex(codepoint);
        // Tested before the index is used, since a failed read yields 0 and would pass for the
        // missing glyph.
        if (_bytes.bad) return "the character map for U+" + std::to_string(codepoint) + " reads past the file";
        if (index < 0 || index > 0xFFFF) return "the character map names glyph " + std::to_string(index);
        return glyph(static_cast<int>(index));
    }

    std::optional<std::string> glyph(int index) {
        // Advance and bearing, read for every baked glyph whatever its index.
        const std::size_t metric =
            index < _longMetrics ? std::size_t(4) * index + 4 : std::size_t{_longMetrics} * 4 + 2 * std::size_t(index - _longMetrics) + 2;
        // The metric value is the byte where the glyph's entry ends. With 3 long metrics, glyph 1
        // needs 4 + 4 = 8 bytes and glyph 5 needs 12 + 4 + 2 = 18.
        if (metric > _hmtx.length) return "glyph " + std::to_string(index) + " has no horizontal metrics";
        std::string error;
        const auto range = glyphRange(index, error);
        if (!error.empty()) return error;
        if (!range) return std::nullopt;
        // The header is 10 bytes: the contour count and the four sides of the box.
        if (range->second - range->first < 10) return "glyph " + std::to_string(index) + " is too short";
        const float xMin = _bytes.s16(range->first + 2), yMin = _bytes.s16(range->first + 4);
        const float xMax = _bytes.s16(range->first + 6), yMax = _bytes.s16(range->first + 8);
        // An inverted box gives a bitmap of negative size, which the atlas packer walks past.
        if (xMin > xMax || yMin > yMax) return "glyph " + std::to_string(index) + " has an inverted box";
        std::vector<Point> points;
        if (!outline(index, 0, points, error)) return error.empty() ? "glyph " + std::to_string(index) + " is damaged" : error;
        // The bitmap is sized from the box; outlines outside it would be drawn outside the bitmap.
        for (const Point& p : points) {
            // The margin of one unit allows for composite points, which lose their fraction and so
            // shift by less than one unit.
            if (p.x < xMin - 1 || p.x > xMax + 1 || p.y < yMin - 1 || p.y > yMax + 1)
                return "glyph " + std::to_string(index) + " reaches outside its box";
        }
        return std::nullopt;
    }

    // The glyph's points as the rasteriser would make them, or false where it would read outside
    // the glyph, loop for ever or overflow a coordinate.
    bool outline(int index, int depth, std::vector<Point>& points, std::string& error) {
        // The top glyph has depth 0, so eight levels of parts below it are accepted. A glyph that
        // names itself ends here instead of recursing for ever.
        if (depth > DEEPEST_COMPOSITE) {
            error = "glyph " + std::to_string(index) + " nests composites too deep";
            return false;
        }
        const auto range = glyphRange(index, error);
        if (!error.empty()) return false;
        if (!range) return true;
        const std::size_t g = range->first, end = range->second;
        if (end - g < 10) return false;
        const std::int16_t contours = _bytes.s16(g);
        if (contours > 0) return simpleOutline(g, end, contours, points);
        if (contours < 0) return compositeOutline(g, end, depth, points, error);
        return true;
    }

    // Reads the contour ends, instructions, flags, all x values and then all y values, in that
    // file order. Reads are held to the glyph's own end, not just the file's, so a damaged glyph
    // cannot borrow bytes from its neighbour.
    bool simpleOutline(std::size_t g, std::size_t end, int contours, std::vector<Point>& points) {
        auto within = [&](std::size_t at, std::size_t count) { return at <= end && count <= end - at; };
        const std::size_t ends = g + 10;
        if (!within(ends, std::size_t(contours) * 2 + 2)) return false;
        int previous = -1;
        std::vector<int> contourStart;
        for (int c = 0; c < contours; ++c) {
            const int last = _bytes.u16(ends + 2 * std::size_t(c));
            // Ends must rise strictly. Ends 3 and 7 give contours starting at points 0 and 4, and
            // 8 points in all.
            if (last <= previous) return false;
            contourStart.push_back(previous + 1);
            previous = last;
        }
        const std::size_t n = std::size_t(previous) + 1;
        const std::size_t instructions = _bytes.u16(ends + std::size_t(contours) * 2);
        // The instruction length may carry this past the glyph's end; the first flag test below
        // then fails.
        std::size_t at = ends + std::size_t(contours) * 2 + 2 + instructions;
        std::vector<std::uint8_t> flags(n);
        for (std::size_t i = 0; i < n;) {
            if (!within(at, 1)) return false;
            const std::uint8_t f = _bytes.u8(at++);
            std::size_t repeat = 1;
            if (f & 8) {
                if (!within(at, 1)) return false;
                repeat += _bytes.u8(at++);
            }
            // A repeat count adds to the flag itself, so 3 means four points. The bound on i drops
            // repeats beyond the last point.
            for (std::size_t k = 0; k < repeat && i < n; ++k) flags[i++] = f;
        }
        std::vector<Point> own(n);
        for (int axis = 0; axis < 2; ++axis) {
            // The second bit has two meanings. For a one-byte step it is the sign, set for plus;
            // otherwise, when set, the coordinate repeats and no bytes follow. Steps add up: +5
            // and then -3 give 5 and 2.
            const std::uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
            int value = 0;
            for (std::size_t i = 0; i < n; ++i) {
                if (flags[i] & shortBit) {
                    if (!within(at, 1)) return false;
                    const int d = _bytes.u8(at++);
                    value += (flags[i] & sameBit) ? d : -d;
                } else if (!(flags[i] & sameBit)) {
                    if (!within(at, 2)) return false;
                    value += _bytes.s16(at);
                    at += 2;
                }
                (axis == 0 ? own[i].x : own[i].y) = static_cast<float>(static_cast<std::int16_t>(value));
            }
        }
        // A contour that starts off the curve looks at its next point: there must be one.
        for (std::size_t c = 0; c < contourStart.size(); ++c) {
            const std::size_t first = std::size_t(contourStart[c]);
            if (!(flags[first] & 1) && first + 1 >= n) return false;
        }
        points.insert(points.end(), own.begin(), own.end());
        return !_bytes.bad;
    }

    // Each part brings its own flags, glyph index, offset and optional scale. Its points are built
    // by outline(), transformed and appended to the caller's list. A pass uses at least 6 bytes,
    // so the loop ends at the glyph's end even if every part announces another.
    bool compositeOutline(std::size_t g, std::size_t end, int depth, std::vector<Point>& points, std::string& error) {
        auto within = [&](std::size_t at, std::size_t count) { return at <= end && count <= end - at; };
        std::size_t at = g + 10;
        for (bool more = true; more;) {
            if (!within(at, 4)) return false;
            const std::uint16_t flags = _bytes.u16(at);
            const std::uint16_t part = _bytes.u16(at + 2);
            at += 4;
            if (!(flags & 2)) return false;  // placed by matching points: not read
            float m[6] = {1, 0, 0, 1, 0, 0};
            const std::size_t argBytes = (flags & 1) ? 4 : 2;
            if (!within(at, argBytes)) return false;
            if (flags & 1) {
                m[4] = _bytes.s16(at);
                m[5] = _bytes.s16(at + 2);
            } else {
                m[4] = static_cast<std::int8_t>(_bytes.u8(at));
                m[5] = static_cast<std::int8_t>(_bytes.u8(at + 1));
            }
            at += argBytes;
            const std::size_t scaleWords = (flags & 8) ? 1 : (flags & 64) ? 2 : (flags & 128) ? 4 : 0;
            if (!within(at, scaleWords * 2)) return false;
            // Scales are fixed-point with 14 fraction bits: 8192 means 0.5.
            auto word = [&](std::size_t k) { return static_cast<float>(_bytes.s16(at + 2 * k)) / 16384.0f; };
            if (scaleWords == 1) {
                m[0] = m[3] = word(0);
            } else if (scaleWords == 2) {
                m[0] = word(0);
                m[3] = word(1);
            } else if (scaleWords == 4) {
                m[0] = word(0), m[1] = word(1), m[2] = word(2), m[3] = word(3);
            }
            at += scaleWords * 2;
            // A separate list per part, so the transform touches this part's points and not those
            // already placed.
            std::vector<Point> inner;
            if (!outline(part, depth + 1, inner, error)) return false;
            // Without a scale both lengths are 1 and the part only moves: point (10, 20) with
            // offset (5, -3) becomes (15, 17).
            const float sx = std::sqrt(m[0] * m[0] + m[1] * m[1]), sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
            for (const Point& p : inner) {
                const float x = sx * (m[0] * p.x + m[2] * p.y + m[4]);
                const float y = sy * (m[1] * p.x + m[3] * p.y + m[5]);
                // Coordinates are stored back as 16-bit numbers.
                if (!(std::fabs(x) < 32767.0f && std::fabs(y) < 32767.0f)) return false;
                points.push_back({std::trunc(x), std::trunc(y)});
            }
            more = (flags & 32) != 0;
        }
        return !_bytes.bad;
    }

    Bytes _bytes;
    Table _cmap, _head, _hhea, _hmtx, _loca, _glyf, _maxp;
    std::uint16_t _locFormat = 0;
    std::uint16_t _glyphs = 0;
    std::uint16_t _longMetrics = 0;
    // Position of the chosen map from the start of the file; 0 means none has been chosen.
    std::size_t _map = 0;
};

} // namespace

// A new Checker for each call starts with a clear failure flag and empty slots. The font bytes are
// only borrowed until the call returns.
std::optional<std::string> FontTables::check(std::span<const std::uint8_t> font) { return Checker(font).run(); }

} // namespace pw::app
