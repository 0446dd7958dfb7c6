/*
 * Lays the children out in a single step: measureVertical counts, sizes and places them, and both
 * arrange passes are left empty. FitCounts turns the child count into rows and columns, the parent
 * rectangle is divided among those, and PlaceChildren gives each child an offset and an extent on
 * both axes. The counts must be in the rows and columns fields before PlaceChildren runs, because
 * it divides child indexes by them.
 */
#include "game/ui/FlexibleGridHelper.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace GameAssets::Scripts::GameHelper {

using General::Alignment;
using General::FitType;

void FlexibleGridHelper::RegisterFields() {
    pw::ComponentTypes::global()
        .add<FlexibleGridHelper>("FlexibleGridHelper")
        .field("padding", [](FlexibleGridHelper& grid, const pw::Json& j, pw::FieldContext& context) -> pw::FieldError {
            // Read into a local array first, so a bad entry returns its error with the grid's
            // padding still unchanged.
            int sides[4] = {0, 0, 0, 0};
            if (!j.is_array() || j.size() != 4) return "expected a list of 4 whole numbers (left, right, top, bottom)";
            for (std::size_t i = 0; i < 4; ++i) {
                if (pw::FieldError e = pw::FieldCodec<int>::read(j[i], sides[i], context)) return e;
            }
            grid.padding = {sides[0], sides[1], sides[2], sides[3]};
            return std::nullopt;
        })
        .field("alignment", &FlexibleGridHelper::alignment)
        .field("fitType", &FlexibleGridHelper::fitType)
        .field("rows", &FlexibleGridHelper::rows)
        .field("columns", &FlexibleGridHelper::columns)
        .field("fitX", &FlexibleGridHelper::fitX)
        .field("fitY", &FlexibleGridHelper::fitY)
        .field("cellSize", &FlexibleGridHelper::cellSize)
        .field("spacing", &FlexibleGridHelper::spacing);
}

bool FlexibleGridHelper::FitCounts(int n, std::int32_t& fittedRows, std::int32_t& fittedColumns) const {
    if (n <= 0) return false;
    fittedRows = rows;
    fittedColumns = columns;
    const bool square = fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height;
    if (square) {
        // Side of the smallest square that holds n children: 5 children give ceil(2.24) = 3.
        const auto s = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<float>(n))));
        fittedRows = fittedColumns = s;
    }
    // The fixed counts divide below; with none of them set there is no grid to make.
    if ((fitType == FitType::FixedRows || fitType == FitType::FixedBoth) && fittedRows < 1) return false;
    if ((fitType == FitType::FixedColumns || fitType == FitType::FixedBoth) && fittedColumns < 1) return false;
    // The square is then trimmed. For 5 children, Uniform and Width get ceil(5 / 3) = 2 rows with
    // 3 columns, while Height keeps 3 rows and gets 2 columns. Uniform goes through both steps, so
    // its columns are divided by the rows just trimmed.
    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::FixedColumns)
        fittedRows = static_cast<std::int32_t>(std::ceil(static_cast<float>(n) / static_cast<float>(fittedColumns)));
    if (fitType == FitType::Uniform || fitType == FitType::Height || fitType == FitType::FixedRows)
        fittedColumns = static_cast<std::int32_t>(std::ceil(static_cast<float>(n) / static_cast<float>(fittedRows)));
    return true;
}

void FlexibleGridHelper::measureVertical() {
    UiLayoutGroup::measureHorizontal();
    _rectParent = rect();
    _padding = padding;
    const int n = static_cast<int>(transform().childCount());  // inactive children count too

    std::int32_t fittedRows = 0;
    std::int32_t fittedColumns = 0;
    // Leaving here keeps rows, columns and cellSize as they were and places no child.
    if (!FitCounts(n, fittedRows, fittedColumns)) return;
    // These flags stay on in the fields, so a later change to a fixed fit type still sizes the
    // cells from the rectangle until they are cleared.
    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height) fitX = fitY = true;
    rows = fittedRows;
    columns = fittedColumns;

    const auto c = static_cast<float>(columns);
    const auto r = static_cast<float>(rows);
    const auto left = static_cast<float>(_padding.left);
    const auto right = static_cast<float>(_padding.right);
    const auto top = static_cast<float>(_padding.top);
    const auto bottom = static_cast<float>(_padding.bottom);
    // The gaps and both paddings are shared out over the cells: width 340, 3 columns, spacing 10
    // and padding 10 on each side give (340 - 20 - 20) / 3 = 100.
    const float w = _rectParent.width / c - (spacing.x / c) * (c - 1.0f) - left / c - right / c;
    const float h = _rectParent.height / r - (spacing.y / r) * (r - 1.0f) - top / r - bottom / r;
    // When filling column by column, the height goes into cellSize.x and the width into
    // cellSize.y, because PlaceChildren then reads cellSize.y as the horizontal extent.
    _cellWidth = alignment == Alignment::Horizontal ? w : h;
    _cellHeight = alignment == Alignment::Horizontal ? h : w;
    if (fitX) cellSize.x = _cellWidth;
    if (fitY) cellSize.y = _cellHeight;
    PlaceChildren();
}

// Column-by-column filling swaps the roles of the two axes, spacing and padding included.
void FlexibleGridHelper::PlaceChildren() {
    const std::vector<pw::UiRect*> children = layoutChildren();
    const auto left = static_cast<float>(_padding.left);
    const auto top = static_cast<float>(_padding.top);
    for (std::size_t index = 0; index < children.size(); ++index) {
        const auto i = static_cast<std::int32_t>(index);
        pw::UiRect& child = *children[index];
        if (alignment == Alignment::Horizontal) {
            // With 3 columns, index 5 lands in column 2 of row 1; cells 100 wide, spacing 10 and
            // left padding 10 put it at 230.
            const auto c = static_cast<float>(i % columns);
            const auto r = static_cast<float>(i / columns);
            setChildAlongAxis(child, pw::UiAxis::Horizontal, cellSize.x * c + spacing.x * c + left, cellSize.x);
            setChildAlongAxis(child, pw::UiAxis::Vertical, spacing.y * r + cellSize.y * r + top, cellSize.y);
        } else {
            const auto c = static_cast<float>(i / rows);
            const auto r = static_cast<float>(i % rows);
            setChildAlongAxis(child, pw::UiAxis::Horizontal, spacing.y * c + cellSize.y * c + top, cellSize.y);
            setChildAlongAxis(child, pw::UiAxis::Vertical, cellSize.x * r + spacing.x * r + left, cellSize.x);
        }
    }
}

} // namespace GameAssets::Scripts::GameHelper
