/*
 * Runs one layout pass of a grid component over children on a fresh canvas, and checks what the
 * pass writes back to the grid and to the children. A table gives the input and the expected grid,
 * cell and positions; its loop builds a world, copies the row into the grid, calls the layout by
 * hand and compares. The grid and child pointers belong to the current world, so they hold until
 * the next fresh one is made. Two more tests cover the fit flags the square fits turn on, and
 * input on which the pass has to leave everything as it was.
 */
#include "game/ui/FlexibleGridHelper.h"

#include "engine/core/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace GameAssets::Scripts::GameHelper {
namespace {

using General::Alignment;
using General::FitType;

// A mark no placed child can carry: the layouts here give left distances of zero or more, so an x
// of -1 means the pass never touched the child.
constexpr pw::Vec2 UNPLACED{-1.0f, -1.0f};

struct GridCase {
    const char* name;
    int children;
    // Indices of the children switched off, counted from 0 in creation order.
    std::vector<int> inactive;
    FitType fitType;
    Alignment alignment;
    pw::Vec2 size;  // the group's rectangle
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    bool fitX = false;
    bool fitY = false;
    // Input for an axis that is not fitted. With fitX off and fitY on, {150, 7} keeps its 150,
    // while the 7 gives way to the fitted height.
    pw::Vec2 cellSize{};
    pw::Vec2 spacing{};
    pw::UiPadding padding{};
    // Expected after the pass.
    std::int32_t wantRows = 0;
    std::int32_t wantColumns = 0;
    pw::Vec2 wantCell{};          // cellSize as written back
    // Equal to wantCell for Horizontal and swapped for Vertical, where a cell written back as
    // {155, 100} places children 100 wide and 155 high.
    pw::Vec2 wantPlacedSize{};    // width and height each placed child gets
    std::vector<pw::Vec2> wantAt; // left and top distance of each placed child, in layout order
};

class FlexibleGridHelperTest : public ::testing::Test {
protected:
    // Each case gets a world of its own.
    void fresh() {
        // The pointers go first, since the objects they point to die with the old world on the
        // next line.
        cells.clear();
        world = std::make_unique<pw::World>();
    }
    FlexibleGridHelper& makeGrid(pw::Vec2 size, int childCount, const std::vector<int>& inactive) {
        world->setScreenSize({1080, 1920});
        pw::SceneObject& canvas = world->createObject("Canvas");
        canvas.addComponent<pw::UiCanvas>();
        pw::SceneObject& group = world->createObject("Grid", &canvas.transform());
        pw::UiRect& r = group.addComponent<pw::UiRect>();
        // Both anchors sit on one point, so the size delta is the rectangle's whole size and not
        // an addition to a stretched one.
        r.setAnchors({0, 0}, {0, 0});
        r.setSizeDelta(size);
        for (int i = 0; i < childCount; ++i) {
            pw::SceneObject& o = world->createObject("Cell" + std::to_string(i), &group.transform());
            pw::UiRect& cell = o.addComponent<pw::UiRect>();
            cell.setPivot({0, 1});  // anchored position then reads as the left and top distances
            cell.setAnchoredPosition(UNPLACED);
            for (int off : inactive) {
                // An inactive child is still created and kept in cells, so it holds its index
                // among the siblings; placed() filters it out later.
                if (off == i) o.setOwnActive(false);
            }
            cells.push_back(&cell);
        }
        // The grid comes back with its default fields. The tests set these and then call
        // layoutNow() themselves, without stepping the world.
        return group.addComponent<FlexibleGridHelper>();
    }
    std::vector<pw::UiRect*> placed() const {
        std::vector<pw::UiRect*> out;
        for (pw::UiRect* c : cells) {
            if (c->object().active()) out.push_back(c);
        }
        return out;
    }

    std::unique_ptr<pw::World> world = std::make_unique<pw::World>();
    std::vector<pw::UiRect*> cells;
};

TEST_F(FlexibleGridHelperTest, FitTypesChooseTheGridSizeTheCellsAndWhereEachChildGoes) {
    // Worked example for the spacing and padding row: 330 wide less 5 + 5 padding and two gaps of
    // 10 leaves 300, so three columns of 100; 330 high less 10 and one gap of 10 leaves 310, so
    // two rows of 155. In the last row, 330 - 20 - 2 * 10 = 290 over three columns and 400 - 60 -
    // 20 = 320 over two rows give cells of 290/3 by 160, written back swapped.
    const GridCase cases[] = {
        {"seven Uniform: the seventh starts the third row", 7, {}, FitType::Uniform, Alignment::Horizontal, {300, 300},
         0, 0, false, false, {}, {}, {}, 3, 3, {100, 100}, {100, 100},
         {{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}, {200, 100}, {0, 200}}},
        {"five Width: two rows of three", 5, {}, FitType::Width, Alignment::Horizontal, {300, 200}, 0, 0, false, false,
         {}, {}, {}, 2, 3, {100, 100}, {100, 100}, {{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}}},
        {"five Height: three rows of two", 5, {}, FitType::Height, Alignment::Horizontal, {200, 300}, 0, 0, false, false,
         {}, {}, {}, 3, 2, {100, 100}, {100, 100}, {{0, 0}, {100, 0}, {0, 100}, {100, 100}, {0, 200}}},
        // Five children make a grid of three by two, four would make two by two: the one that is off
        // has to count.
        {"an inactive child counts but is not placed: the last cell stays empty", 5, {1}, FitType::Uniform,
         Alignment::Horizontal, {300, 200}, 0, 0, false, false, {}, {}, {}, 2, 3, {100, 100}, {100, 100},
         {{0, 0}, {100, 0}, {200, 0}, {0, 100}}},
        {"fitX off keeps the author's width and overflows", 3, {}, FitType::FixedBoth, Alignment::Horizontal, {300, 100},
         1, 3, false, true, {150, 7}, {}, {}, 1, 3, {150, 100}, {150, 100}, {{0, 0}, {150, 0}, {300, 0}}},
        {"one fixed column is as wide as the rectangle", 3, {}, FitType::FixedColumns, Alignment::Horizontal,
         {250, 300}, 0, 1, true, false, {0, 40}, {}, {}, 3, 1, {250, 40}, {250, 40}, {{0, 0}, {0, 40}, {0, 80}}},
        {"spacing and padding, row by row", 5, {}, FitType::Uniform, Alignment::Horizontal, {330, 330}, 0, 0, false,
         false, {}, {10, 10}, {5, 5, 5, 5}, 2, 3, {100, 155}, {100, 155},
         {{5, 5}, {115, 5}, {225, 5}, {5, 170}, {115, 170}}},
        {"the same Vertical: same cells and grid, column by column", 5, {}, FitType::Uniform, Alignment::Vertical,
         {330, 330}, 0, 0, false, false, {}, {10, 10}, {5, 5, 5, 5}, 2, 3, {155, 100}, {100, 155},
         {{5, 5}, {5, 170}, {115, 5}, {115, 170}, {225, 5}}},
        // Every x value differs from its y value, so an axis the placement swaps the wrong way shows:
        // across, the columns step by spacing.y and the cell's y size from the top padding; down, the
        // rows step by spacing.x and the cell's x size from the left padding.
        {"Vertical with unequal spacing and padding: the axes trade spacing, padding and size", 5, {},
         FitType::Uniform, Alignment::Vertical, {330, 400}, 0, 0, false, false, {}, {10, 20}, {5, 15, 25, 35}, 2, 3,
         {160, 290.0f / 3.0f}, {290.0f / 3.0f, 160},
         {{25, 5}, {25, 175}, {25 + 350.0f / 3.0f, 5}, {25 + 350.0f / 3.0f, 175}, {25 + 700.0f / 3.0f, 5}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        FlexibleGridHelper& grid = makeGrid(c.size, c.children, c.inactive);
        grid.fitType = c.fitType;
        grid.alignment = c.alignment;
        grid.rows = c.rows;
        grid.columns = c.columns;
        grid.fitX = c.fitX;
        grid.fitY = c.fitY;
        grid.cellSize = c.cellSize;
        grid.spacing = c.spacing;
        grid.padding = c.padding;
        grid.layoutNow();

        EXPECT_EQ(grid.rows, c.wantRows);
        EXPECT_EQ(grid.columns, c.wantColumns);
        EXPECT_NEAR(grid.cellSize.x, c.wantCell.x, 1e-3f);
        EXPECT_NEAR(grid.cellSize.y, c.wantCell.y, 1e-3f);
        const std::vector<pw::UiRect*> children = placed();
        // Fatal on a mismatch, because the loop below indexes wantAt with the number of placed
        // children.
        ASSERT_EQ(children.size(), c.wantAt.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            EXPECT_NEAR(children[i]->anchoredPosition().x, c.wantAt[i].x, 1e-3f);
            // Positions count upwards from the top edge, so a child 100 below it stands at y =
            // -100; the sign is turned to compare distances.
            EXPECT_NEAR(-children[i]->anchoredPosition().y, c.wantAt[i].y, 1e-3f);
            EXPECT_NEAR(children[i]->sizeDelta().x, c.wantPlacedSize.x, 1e-3f);
            EXPECT_NEAR(children[i]->sizeDelta().y, c.wantPlacedSize.y, 1e-3f);
        }
    }
}

TEST_F(FlexibleGridHelperTest, TheSquareFitsSwitchTheCellFitOn) {
    for (FitType fit : {FitType::Uniform, FitType::Width, FitType::Height}) {
        fresh();
        FlexibleGridHelper& grid = makeGrid({200, 200}, 4, {});
        grid.fitType = fit;
        // A size far from the result, so the 100 expected below (200 over two columns) can only
        // come from the fit.
        grid.cellSize = {3, 3};
        grid.layoutNow();
        EXPECT_TRUE(grid.fitX && grid.fitY) << static_cast<int>(fit);
        EXPECT_NEAR(grid.cellSize.x, 100.0f, 1e-3f);
    }
}

TEST_F(FlexibleGridHelperTest, OutsideItsLimitsTheGridPlacesAndWritesNothing) {
    struct Limit {
        const char* name;
        int children;
        FitType fitType;
        std::int32_t rows;
        std::int32_t columns;
    };
    // In the first three rows the bad count is the one the fit type uses, or one of the two it
    // uses. In the last three the counts of 4 are usable, and the lack of children alone has to
    // stop the pass.
    const Limit limits[] = {
        {"FixedRows with no rows", 3, FitType::FixedRows, 0, 2},
        {"FixedColumns with negative columns", 3, FitType::FixedColumns, 2, -1},
        {"FixedBoth with no columns", 3, FitType::FixedBoth, 2, 0},
        {"Uniform with no children", 0, FitType::Uniform, 4, 4},
        {"FixedColumns with no children", 0, FitType::FixedColumns, 4, 4},
        {"FixedBoth with no children", 0, FitType::FixedBoth, 4, 4},
    };
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.name);
        fresh();
        FlexibleGridHelper& grid = makeGrid({300, 300}, l.children, {});
        grid.fitType = l.fitType;
        grid.rows = l.rows;
        grid.columns = l.columns;
        // Two different values, so that a swap of the axes would show as well as a new size.
        grid.cellSize = {12, 34};
        grid.layoutNow();
        EXPECT_EQ(grid.rows, l.rows);
        EXPECT_EQ(grid.columns, l.columns);
        // Uniform switches both flags on when it has children to lay out, so the check for no
        // children has to come before that switch.
        EXPECT_FALSE(grid.fitX || grid.fitY);
        EXPECT_EQ(grid.cellSize, pw::Vec2(12, 34));
        for (const pw::UiRect* c : cells) EXPECT_EQ(c->anchoredPosition(), UNPLACED);
    }
}

} // namespace
} // namespace GameAssets::Scripts::GameHelper
