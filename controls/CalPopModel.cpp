// The calendar model: the shown date, its parts, the day cells and the moves.
#include <cmath>
#include <string>

#include "controls/CalPopCore.h"

namespace CalPop {

// The division by 10.0 keeps the fraction until the rounding: a width of 7 gives 11.2, so 11.
int32_t ColUnitFor(int32_t averageCharWidth) {
    return static_cast<int32_t>(std::lround(averageCharWidth + (6 * averageCharWidth) / 10.0));
}

int32_t RowHeightFor(int32_t charHeight) {
    return static_cast<int32_t>(std::lround(charHeight + charHeight / 3.0));
}

void TCalPopCore::SetMetrics(int32_t averageCharWidth, int32_t charHeight) {
    FColUnit = ColUnitFor(averageCharWidth);
    FRowHeight = RowHeightFor(charHeight);
}

void TCalPopCore::SetParts() {
    const rtl::DateParts parts = rtl::DecodeDate(FDate);
    FDay = static_cast<uint16_t>(parts.day);
    FMonth = static_cast<uint16_t>(parts.month);
    FYear = static_cast<uint16_t>(parts.year);
    // FirstDayCell reads FYear and FMonth, so they must be set first. The 15th of a month whose
    // first day is in cell 3 falls in cell 17.
    FCurrentCell = FirstDayCell() + FDay - 1;
}

void TCalPopCore::StartAt(rtl::TDateTime date) {
    FDate = date;
    SetParts();
    FPrevCell = 0;
    FHotCell = 0;
    FillDays();
    FMouseDown = 0;
}

int32_t TCalPopCore::DaysInMonth(int32_t month) const {
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1] + (month == 2 && IsLeapYear() ? 1 : 0);
}

bool TCalPopCore::IsLeapYear() const { return rtl::IsLeapYear(FYear); }

int32_t TCalPopCore::FirstDayCell() const {
    return rtl::DayOfTheWeek(rtl::EncodeDate(FYear, FMonth, 1));
}

// The first day is at most in cell 7, so 31 days end by cell 37 and always fit. Two spaces mark a
// cell without a day; HoldsDay compares with exactly that text.
void TCalPopCore::FillDays() {
    const int32_t first = FirstDayCell();
    const int32_t last = first + DaysInMonth(FMonth) - 1;
    for (int32_t i = 1; i <= 42; ++i)
        FCells[i] = first <= i && i <= last ? std::to_string(i - first + 1) : std::string("  ");
}

// The range check comes before any change. The old cell and parts are saved before SetParts
// overwrites them, because the painters and RepaintAfterStep compare against them.
void TCalPopCore::MoveDate(int32_t days) {
    const rtl::TDateTime moved = FDate + days;
    if (!rtl::IsInDateRange(moved)) return;
    FPrevCell = FCurrentCell;
    FHotCell = FCurrentCell;
    FOldDay = FDay;
    FOldMonth = FMonth;
    FOldYear = FYear;
    FDate = moved;
    SetParts();
    if (FMonth != FOldMonth || FYear != FOldYear) FillDays();
}

void TCalPopCore::PrevDay() { MoveDate(-1); }
void TCalPopCore::NextDay() { MoveDate(1); }
void TCalPopCore::PrevWeek() { MoveDate(-7); }
void TCalPopCore::NextWeek() { MoveDate(7); }

// Going back by the previous month's length keeps the day number where that month has it;
// otherwise the date runs over, as 31 March 2023 less 28 days is 3 March.
void TCalPopCore::PrevMonth() { MoveDate(-(FMonth == 1 ? 31 : DaysInMonth(FMonth - 1))); }

void TCalPopCore::NextMonth() { MoveDate(DaysInMonth(FMonth)); }

// A 29 February on the way needs a 366th day. From 10 January 2024 it is stepped over first; from
// 10 March 2023, 365 days reach 9 March 2024 and the last line adds one.
void TCalPopCore::NextYear() {
    if (IsLeapYear() && FMonth <= 2) MoveDate(1);
    MoveDate(365);
    if (IsLeapYear() && (FMonth >= 3 || (FMonth == 2 && FDay == 29))) MoveDate(1);
}

// The mirror of NextYear: 10 March 2024 steps to 9 March, then to 10 March 2023, while 10 January
// 2025 reaches 11 January 2024 and needs one more day back.
void TCalPopCore::PrevYear() {
    if (IsLeapYear() && FMonth >= 3) MoveDate(-1);
    MoveDate(-365);
    if (IsLeapYear() && FMonth <= 2) MoveDate(-1);
}

}  // namespace CalPop
