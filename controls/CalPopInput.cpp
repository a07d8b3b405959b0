// What keys and the mouse do on the calendar, and the write-back of the
// picked date into the owner.
#include "controls/CalPopCore.h"
#include "rtl/format.h"

namespace CalPop {

bool TCalPopCore::IsDayOfMonth(int32_t cell) const {
    const int32_t first = FirstDayCell();
    return first <= cell && cell < first + DaysInMonth(FMonth);
}

void TCalPopCore::WriteBack() {
    // Full stops whatever the system's date separator is.
    WriteOwnerText(rtl::FormatDateTime(OwnerHasTwoDigitYears() ? "dd.mm.yy" : "dd.mm.yyyy", FDate));
    SetModalResult(mrPicked);
}

// After a day or week move: two cells within the month, the whole form when
// the month or the year changed.
void TCalPopCore::RepaintAfterStep() {
    if (FMonth != FOldMonth || FYear != FOldYear)
        Repaint();
    else
        PaintSelectedCell(FCurrentCell);
}

void TCalPopCore::FormKeyDown(uint16_t &key, TShiftState) {
    if (key >= vkPageUp && key <= vkDown) {
        // A move takes FHotCell to the cell selected before it; the cell that
        // the pointer left painted hot goes plain first.
        if (FHotCell != FCurrentCell) PaintCell(FHotCell);
    }
    switch (key) {
        case vkEnter: WriteBack(); break;
        case vkEscape: FormCancel(); break;
        case vkPageUp: PrevMonth(); Repaint(); break;
        case vkPageDown: NextMonth(); Repaint(); break;
        case vkEnd: PrevYear(); Repaint(); break;
        case vkHome: NextYear(); Repaint(); break;
        case vkLeft: PrevDay(); RepaintAfterStep(); break;
        case vkUp: PrevWeek(); RepaintAfterStep(); break;
        case vkRight: NextDay(); RepaintAfterStep(); break;
        case vkDown: NextWeek(); RepaintAfterStep(); break;
        default: break;
    }
}

void TCalPopCore::FormCancel() {
    FMouseDown = 0;
    SetModalResult(mrCancelled);
}

void TCalPopCore::FormMouseDown(TShiftState shift, int32_t X, int32_t Y) {
    struct Box {
        TRect rect;
        uint16_t key;
    };
    // Every box is tried, so a point on an edge two boxes share acts for both.
    const Box boxes[] = {{PrevMonthRect(), vkPageUp},
                         {NextMonthRect(), vkPageDown},
                         {PrevYearRect(), vkEnd},
                         {NextYearRect(), vkHome},
                         {CloseRect(), vkEscape}};
    for (const Box &box : boxes) {
        if (!PointInRect(box.rect, X, Y)) continue;
        uint16_t key = box.key;
        FormKeyDown(key, shift);
    }
    if (!PointInRect(DaysRect(), X, Y)) return;
    FMouseDown = -1;
    const int32_t cell = CellAt(X, Y);
    if (IsDayOfMonth(cell)) {
        MoveDate(cell - FCurrentCell);
        PaintSelectedCell(cell);
    } else {
        FMouseDown = 0;
    }
}

void TCalPopCore::FormMouseMove(TShiftState, int32_t X, int32_t Y) {
    const int32_t cell = PointInRect(DaysRect(), X, Y) ? CellAt(X, Y) : -1;
    if (IsDayOfMonth(cell) && cell != FCurrentCell) {
        if (FMouseDown) {
            // The selection follows the pointer; FHotCell now holds the cell
            // selected before the move.
            MoveDate(cell - FCurrentCell);
            PaintSelectedCell(cell);
            PaintCell(FHotCell);
        } else if (cell != FHotCell) {
            PaintHotCell(cell);
            FHotCell = cell;
        }
        return;
    }
    PaintCell(FHotCell);
    FHotCell = 0;
}

void TCalPopCore::FormMouseUp() {
    if (!FMouseDown) return;
    FMouseDown = 0;
    WriteBack();
}

}  // namespace CalPop
