#pragma once
// The game's window icon, drawn in code so that it needs no file: a pink badge with a white handle
// circle and a blue target dot, as the game's handles and target pose look.

#include <cstdint>
#include <vector>

namespace pw::app {

struct WindowIcon {
    /// Pixels on a side.
    static constexpr int SIZE = 64;
    /// SIZE x SIZE pixels, RGBA, rows from the top.
    static std::vector<std::uint8_t> pixels();
};

} // namespace pw::app
