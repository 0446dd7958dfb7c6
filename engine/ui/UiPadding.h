#pragma once
// Space kept free inside a layout group's rectangle, in whole canvas units per side.

namespace pw {

struct UiPadding {
    /// Canvas units, normally >= 0.
    int left = 0;
    /// Canvas units, normally >= 0.
    int right = 0;
    /// Canvas units, normally >= 0.
    int top = 0;
    /// Canvas units, normally >= 0.
    int bottom = 0;

    friend bool operator==(const UiPadding&, const UiPadding&) = default;
};

} // namespace pw
