#pragma once
// Checks a TrueType file's tables before the rasteriser sees it. The rasteriser trusts every
// offset and count it reads, so a damaged or truncated font would read outside the file; this walks
// the same structures with bounds checks: the table directory, the metrics, the glyph locations,
// the character maps and every glyph outline.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pw::app {

class FontTables {
public:
    /// Nothing when the font can be handed over, else what is wrong ("table glyf ends past the file").
    static std::optional<std::string> check(std::span<const std::uint8_t> font);
};

} // namespace pw::app
