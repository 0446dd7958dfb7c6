#pragma once
// What the program asks of its window: size, title, whether it is shown. The browser's canvas takes
// its size from the page instead.

#include <string>

namespace pw::app {

struct WindowSettings {
    /// Screen coordinates, >= 1; portrait like a phone by default.
    int width = 540;
    int height = 960;
    std::string title = "Posewise";
    /// false keeps the window off screen (tests, benchmarks); it still has a context.
    bool visible = true;
};

} // namespace pw::app
