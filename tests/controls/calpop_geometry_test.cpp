// The calendar's layout with W = 8 and H = 17, and its place on the screen.
#include <gtest/gtest.h>

#include "calpop_recorder.h"

namespace {

using calpop_test::RectText;
using calpop_test::TestCalendar;
using CalPop::TRect;

// Cells are 3W = 24 wide and H = 17 high, seven by six from (4, 36). Cell 19 is in column 4 and
// row 2, counted from 0: left 4 + 4 x 24 = 100, top 36 + 2 x 17 = 70.
TEST(CalPopGeometry, BoxesGridAndCells) {
    const TestCalendar c(2024, 3, 15);
    EXPECT_EQ(RectText(c.PrevYearRect()), "4,2,20,18");
    EXPECT_EQ(RectText(c.PrevMonthRect()), "20,2,36,18");
    EXPECT_EQ(RectText(c.NextMonthRect()), "140,2,156,18");
    EXPECT_EQ(RectText(c.NextYearRect()), "156,2,172,18");
    EXPECT_EQ(RectText(c.CloseRect()), "156,122,172,138");
    EXPECT_EQ(RectText(c.DaysRect()), "4,36,172,138");
    struct Case {
        int cell;
        const char *rect;
    };
    const Case cells[] = {{1, "4,36,28,53"},     {7, "148,36,172,53"},   {8, "4,53,28,70"},
                          {19, "100,70,124,87"}, {36, "4,121,28,138"},   {42, "148,121,172,138"}};
    for (const Case &cell : cells) EXPECT_EQ(RectText(c.CellRect(cell.cell)), cell.rect) << cell.cell;
}

// A vertical line between cells belongs to the cell on its left, a horizontal one to the cell
// below: (28, 52) is cell 1, but (28, 53) is cell 8. The four outer edges of the grid belong to no
// cell and give -1.
TEST(CalPopGeometry, CellAtOwnsTheLinesBetweenCellsAndNotTheGridsEdge) {
    const TestCalendar c(2024, 3, 15);
    struct Case {
        int x, y, cell;
    };
    const Case cases[] = {
        {5, 37, 1},    {28, 52, 1},    {28, 53, 8},   {29, 53, 9},   {171, 137, 42}, {27, 52, 1},
        {52, 40, 2},   {53, 40, 3},    {100, 70, 18}, {101, 70, 19}, {100, 69, 11}, {171, 37, 7},   {5, 137, 36},
        {4, 50, -1},   {172, 50, -1},  {100, 36, -1}, {100, 138, -1}, {3, 50, -1},   {100, 139, -1},
        {100, 20, -1}, {-5, -5, -1},
    };
    for (const Case &p : cases) EXPECT_EQ(c.CellAt(p.x, p.y), p.cell) << p.x << "," << p.y;
}

TEST(CalPopGeometry, PointInRectCountsEveryEdge) {
    const TRect monthBack{20, 2, 36, 18};
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{20, 10, true},  {36, 10, true},  {28, 2, true},   {28, 18, true}, {20, 2, true},
                          {36, 18, true},  {37, 10, false}, {28, 19, false}, {19, 10, false}, {28, 1, false}};
    for (const Case &p : cases) EXPECT_EQ(CalPop::PointInRect(monthBack, p.x, p.y), p.inside) << p.x << "," << p.y;
    // x = 20 is the right edge of this box and the left edge of the month-back box, so one point
    // lies in both.
    EXPECT_TRUE(CalPop::PointInRect(TRect{4, 2, 20, 18}, 20, 10));  // the year-back box too
}

TEST(CalPopGeometry, PlacedUnderTheOwnerOrMovedAtTheScreenEdges) {
    struct Case {
        const char *name;
        CalPop::TPoint p1, p2;
        int x, y;
    };
    // A 176 x 140 pop-up on a 1024 x 768 screen.
    const Case cases[] = {
        {"under the owner", {100, 200}, {220, 221}, 101, 222},
        {"fits exactly", {847, 200}, {900, 627}, 848, 628},
        {"right edge", {848, 200}, {900, 221}, 847, 222},
        {"bottom edge", {100, 600}, {220, 628}, 101, 460},
        {"both edges", {1000, 700}, {1010, 720}, 847, 560},
        {"left and above the screen", {-50, 100}, {10, 900}, -49, -40},
    };
    for (const Case &c : cases) {
        const CalPop::TPoint at = CalPop::PopupPosition(c.p1, c.p2, 176, 140, 1024, 768);
        EXPECT_EQ(at.X, c.x) << c.name;
        EXPECT_EQ(at.Y, c.y) << c.name;
    }
}

}  // namespace
