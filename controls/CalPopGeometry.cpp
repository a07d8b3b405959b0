// The calendar's layout in W and H: the boxes, the day grid, its cells, the
// cell under a point, and where the pop-up stands on the screen.
#include <cmath>

#include "controls/CalPopCore.h"

namespace CalPop {

bool PointInRect(const TRect &R, int32_t X, int32_t Y) {
    return R.Left <= X && X <= R.Right && R.Top <= Y && Y <= R.Bottom;
}

// The right-edge test counts the one-pixel offset: with P1.X 900, width 176 and a 1024 screen, 901
// + 176 passes the edge, so X becomes 847. The vertical test is independent, so both corrections
// can apply at once.
TPoint PopupPosition(TPoint P1, TPoint P2, int32_t width, int32_t height, int32_t screenWidth,
                     int32_t screenHeight) {
    TPoint at{P1.X + 1, P2.Y + 1};
    if (screenWidth < P1.X + 1 + width) at.X = screenWidth - width - 1;
    if (screenHeight < P2.Y + 1 + height) at.Y = P1.Y - height;
    return at;
}

TRect TCalPopCore::PrevYearRect() const { return {4, 2, 20, 18}; }

TRect TCalPopCore::PrevMonthRect() const { return {20, 2, 36, 18}; }

TRect TCalPopCore::NextMonthRect() const {
    const int32_t x = 21 * FColUnit;
    return {x - 28, 2, x - 12, 18};
}

TRect TCalPopCore::NextYearRect() const {
    const int32_t x = 21 * FColUnit;
    return {x - 12, 2, x + 4, 18};
}

TRect TCalPopCore::CloseRect() const {
    const int32_t x = 21 * FColUnit, bottom = ClientHeight();
    return {x - 12, bottom - 18, x + 4, bottom - 2};
}

TRect TCalPopCore::DaysRect() const {
    return {4, 2 * FRowHeight + 2, 21 * FColUnit + 4, 8 * FRowHeight + 2};
}

// Row 1 starts at 2H + 2, below the title and the weekday names. With W 8 and H 20, cell 9 is row
// 2, column 2: left 28, top 62, right 52, bottom 82.
TRect TCalPopCore::CellRect(int32_t cell) const {
    const int32_t row = (cell - 1) / 7 + 1, column = cell - 7 * (row - 1);
    const int32_t W = FColUnit, H = FRowHeight;
    return {4 + 3 * W * (column - 1), (row + 1) * H + 2, 4 + 3 * W * column, (row + 2) * H + 2};
}

// The grid's outer edges give -1, although PointInRect on DaysRect accepts them. Inside, a shared
// vertical edge belongs to the left cell and a shared horizontal edge to the lower one: with W 8
// and H 20, the point (28, 62) is cell 8.
int32_t TCalPopCore::CellAt(int32_t X, int32_t Y) const {
    const int32_t W = FColUnit, H = FRowHeight;
    if (!(4 < X && X < 21 * W + 4 && 2 * H + 2 < Y && Y < 8 * H + 2)) return -1;
    const int32_t row = static_cast<int32_t>(std::trunc(static_cast<double>(Y - 2) / H - 1));
    int32_t column = 7;
    for (int32_t c = 1; c <= 7; ++c) {
        if (4 + 3 * W * (c - 1) <= X && X <= 4 + 3 * W * c) {
            column = c;
            break;
        }
    }
    return 7 * (row - 1) + column;
}

}  // namespace CalPop
