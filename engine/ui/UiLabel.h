#pragma once
// A line (or lines) of text drawn inside its rectangle at a size in canvas units, tinted and placed
// by one of nine alignments. Measuring and wrapping belong to the drawer, which owns the fonts.

#include "engine/ui/UiDrawable.h"

#include <string>

namespace pw {

enum class UiTextAlignment {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
};

class UiLabel : public UiDrawable {
public:
    using KindOwner = UiLabel;
    static constexpr std::uint8_t kKindBit = ComponentKind::UiLabel;
    UiLabel() { addKindBit(kKindBit); }
    /// The text shown; "\n" breaks a line.
    std::string text;
    /// Height of a line in canvas units, > 0.
    float fontSize = 36.0f;
    /// Where the text sits inside the rectangle.
    UiTextAlignment alignment = UiTextAlignment::Center;
};

} // namespace pw
