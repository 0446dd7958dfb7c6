#pragma once
// A layout group that sets its children out in a grid: the rows and columns come from the number
// of children or from its settings, the cells can be sized to fill the rectangle exactly, and the
// grid fills row by row or column by column. Every pass writes rows, columns, fitX, fitY and
// cellSize back, so the author sees what was used.

#include "engine/math/Vec2.h"
#include "engine/ui/UiLayoutGroup.h"
#include "game/core/Enums.h"

#include <cstdint>

namespace GameAssets::Scripts::GameHelper {

class FlexibleGridHelper : public pw::UiLayoutGroup {
public:
    static void RegisterFields();

    General::Alignment alignment = General::Alignment::Horizontal;
    General::FitType fitType = General::FitType::Uniform;
    /// Rows; at least 1 for FixedRows and FixedBoth.
    std::int32_t rows = 0;
    /// Columns; at least 1 for FixedColumns and FixedBoth.
    std::int32_t columns = 0;
    /// Cell width from the fit instead of cellSize.x.
    bool fitX = false;
    /// Cell height from the fit instead of cellSize.y.
    bool fitY = false;
    /// Canvas units.
    pw::Vec2 cellSize{};
    /// Canvas units between cells.
    pw::Vec2 spacing{};

protected:
    void measureVertical() override;
    void arrangeHorizontal() override {}
    void arrangeVertical() override {}

private:
    /// Rows and columns for the fit type; false where the grid cannot be made (no children, or a
    /// fixed count below 1), and then nothing is written.
    bool FitCounts(int n, std::int32_t& fittedRows, std::int32_t& fittedColumns) const;
    void PlaceChildren();

    pw::Rect _rectParent;
    pw::UiPadding _padding;
    float _cellWidth = 0.0f;
    float _cellHeight = 0.0f;
};

} // namespace GameAssets::Scripts::GameHelper
