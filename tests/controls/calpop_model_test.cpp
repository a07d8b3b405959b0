// The calendar model: metrics, start date, day cells, the moves.
#include <gtest/gtest.h>

#include "calpop_recorder.h"
#include "rtl/dateparse.h"
#include "rtl/datetime.h"
#include "../rtl/settings_fixture.h"

namespace {

using calpop_test::Shown;
using calpop_test::TestCalendar;

// The cells that hold a day, as "first-last"; every other cell must be two blanks.
std::string FilledCells(const CalPop::TCalPopCore &c) {
    // Zero in first means no filled cell was met yet, so a grid of blanks gives "0-0". The wanted
    // text follows from the distance to the first filled cell: with day 1 in cell 5, cell 19 must
    // read 19 - 5 + 1 = "15". The first wrong cell ends the scan and comes back as the result, so
    // a failed comparison names it.
    int first = 0, last = 0;
    for (int i = 1; i <= 42; ++i) {
        if (c.FCells[i] == "  ") continue;
        if (!first) first = i;
        last = i;
        if (c.FCells[i] != std::to_string(i - first + 1)) return "cell " + std::to_string(i) + " is " + c.FCells[i];
    }
    return std::to_string(first) + "-" + std::to_string(last);
}

TEST(CalPopModel, MetricsFromTheFontGiveTheSize) {
    struct Case {
        int average, height, W, H, width, formHeight;
    };
    // The expected sizes fit 21 * W + 8 across and 8 * H + 4 down: W = 8 and H = 17 give 176 and
    // 140, W = 11 and H = 20 give 239 and 164. The pixel tests count on the first row.
    const Case cases[] = {{5, 13, 8, 17, 176, 140}, {6, 16, 10, 21, 218, 172}, {7, 15, 11, 20, 239, 164}};
    for (const Case &c : cases) {
        TestCalendar calendar(2024, 3, 15);
        calendar.SetMetrics(c.average, c.height);
        EXPECT_EQ(calendar.FColUnit, c.W) << c.average;
        EXPECT_EQ(calendar.FRowHeight, c.H) << c.height;
        EXPECT_EQ(calendar.FormWidth(), c.width);
        EXPECT_EQ(calendar.FormHeight(), c.formHeight);
    }
}

TEST(CalPopModel, StartsOnTheParsedOwnerText) {
    const auto date = rtl::TryStrToDate("15.03.2024", rtl_test::Settings("d/m/yyyy", '.'));
    ASSERT_TRUE(date);
    TestCalendar calendar(2000, 1, 1);
    // Leftovers of an earlier run, set so that the zeros expected below can only come from
    // StartAt, which has to clear the previous cell, the hot cell and the mouse state.
    calendar.FHotCell = calendar.FPrevCell = 7;
    calendar.FMouseDown = -1;
    calendar.StartAt(*date);
    EXPECT_EQ(Shown(calendar), "15.3.2024");
    // 1 March 2024 is a Friday, the fifth column of a grid that starts on Monday. The 15th is then
    // in cell 5 + 15 - 1 = 19 and the 31st in cell 35.
    EXPECT_EQ(calendar.FirstDayCell(), 5);
    EXPECT_EQ(calendar.FCurrentCell, 19);
    EXPECT_EQ(FilledCells(calendar), "5-35");
    EXPECT_EQ(calendar.FPrevCell, 0);
    EXPECT_EQ(calendar.FHotCell, 0);
    EXPECT_EQ(calendar.FMouseDown, 0);
}

TEST(CalPopModel, MonthsFillTheirCells) {
    struct Case {
        int year, month;
        const char *cells;
    };
    // The cases take in the least and the greatest first cell: February 2021 starts on a Monday
    // (cell 1) and August 2021 on a Sunday (cell 7, so its last day is in 7 + 31 - 1 = 37). The
    // last two are the months at the ends of the date range.
    const Case cases[] = {{2021, 2, "1-28"}, {2021, 8, "7-37"}, {2024, 2, "4-32"}, {2023, 12, "5-35"},
                          {1, 1, "1-31"}, {9999, 12, "3-33"}};
    for (const Case &c : cases) {
        TestCalendar calendar(c.year, c.month, 1);
        EXPECT_EQ(FilledCells(calendar), c.cells) << c.year << "-" << c.month;
        EXPECT_EQ(calendar.FCurrentCell, calendar.FirstDayCell());
    }
}

TEST(CalPopModel, DaysInMonthAndLeapYearsFollowTheShownYear) {
    struct Case {
        int year, month, days;
        bool leap;
    };
    // 1900 divides by 100 but not by 400 and so has no 29 February, while 2000 divides by 400 and
    // has one.
    const Case cases[] = {{2000, 2, 29, true}, {2024, 2, 29, true},  {1900, 2, 28, false},
                          {2023, 2, 28, false}, {2023, 12, 31, false}, {2024, 12, 31, true},
                          {2024, 4, 30, true},  {2023, 1, 31, false}};
    for (const Case &c : cases) {
        TestCalendar calendar(c.year, 6, 1);  // the month shown does not matter
        EXPECT_EQ(calendar.DaysInMonth(c.month), c.days) << c.year << "-" << c.month;
        EXPECT_EQ(calendar.IsLeapYear(), c.leap) << c.year;
    }
}

using Move = void (CalPop::TCalPopCore::*)();

TEST(CalPopModel, NamedMovesAndTheirMonthAndYearRules) {
    using C = CalPop::TCalPopCore;
    struct Case {
        const char *name;
        Move move;
        int year, month, day;
        const char *to;
    };
    // A month or year move adds or takes off a number of days and does not cut the day to fit the
    // new month. NextMonth goes on by the length of the month it leaves: 31 January 2023 plus 31
    // days is 3 March. PrevMonth goes back by the length of the month before: 31 March 2023 less
    // 28 days is 3 March. A year is 365 or 366 days, depending on whether a 29 February is
    // crossed, so 29 February 2024 itself lands on 1 March either way.
    const Case cases[] = {
        {"PrevDay", &C::PrevDay, 2024, 3, 1, "29.2.2024"},
        {"NextDay", &C::NextDay, 2023, 12, 31, "1.1.2024"},
        {"PrevWeek", &C::PrevWeek, 2024, 3, 3, "25.2.2024"},
        {"NextWeek", &C::NextWeek, 2023, 12, 28, "4.1.2024"},
        {"NextMonth", &C::NextMonth, 2023, 1, 31, "3.3.2023"},
        {"NextMonth", &C::NextMonth, 2024, 1, 31, "2.3.2024"},
        {"NextMonth", &C::NextMonth, 2024, 12, 15, "15.1.2025"},
        {"PrevMonth", &C::PrevMonth, 2024, 1, 15, "15.12.2023"},
        {"PrevMonth", &C::PrevMonth, 2023, 3, 31, "3.3.2023"},
        {"PrevMonth", &C::PrevMonth, 2024, 3, 31, "2.3.2024"},
        {"PrevMonth", &C::PrevMonth, 2023, 5, 31, "1.5.2023"},
        {"NextYear", &C::NextYear, 2023, 3, 15, "15.3.2024"},
        {"NextYear", &C::NextYear, 2023, 3, 1, "1.3.2024"},
        {"NextYear", &C::NextYear, 2023, 4, 1, "1.4.2024"},
        {"NextYear", &C::NextYear, 2024, 2, 28, "28.2.2025"},
        {"NextYear", &C::NextYear, 2024, 2, 29, "1.3.2025"},
        {"NextYear", &C::NextYear, 2023, 2, 28, "28.2.2024"},
        {"PrevYear", &C::PrevYear, 2024, 3, 15, "15.3.2023"},
        {"PrevYear", &C::PrevYear, 2024, 3, 1, "1.3.2023"},
        {"PrevYear", &C::PrevYear, 2025, 2, 28, "28.2.2024"},
        {"PrevYear", &C::PrevYear, 2024, 2, 29, "1.3.2023"},
        {"PrevYear", &C::PrevYear, 2025, 3, 1, "1.3.2024"},
    };
    for (const Case &c : cases) {
        TestCalendar calendar(c.year, c.month, c.day);
        (calendar.*c.move)();
        EXPECT_EQ(Shown(calendar), c.to) << c.name << " from " << c.day << "." << c.month << "." << c.year;
        // The invariants hold after every move.
        const rtl::DateParts parts = rtl::DecodeDate(calendar.FDate);
        // FDate must hold a whole day with no time part, and the separate day, month and year
        // fields must agree with it.
        EXPECT_EQ(calendar.FDate, rtl::DateOf(calendar.FDate));
        EXPECT_EQ(parts.day, calendar.FDay);
        EXPECT_EQ(parts.month, calendar.FMonth);
        EXPECT_EQ(parts.year, calendar.FYear);
        EXPECT_EQ(calendar.FCurrentCell, calendar.FirstDayCell() + calendar.FDay - 1);
        // A calendar started directly on the new date gives the cells to compare with, so a day
        // left over from the old month after a move shows up.
        TestCalendar fresh(calendar.FYear, calendar.FMonth, calendar.FDay);
        EXPECT_EQ(calendar.FCells, fresh.FCells) << c.name;
    }
}

TEST(CalPopModel, MoveKeepsTheCellsWithinTheMonthAndNotesTheCellItLeft) {
    TestCalendar calendar(2024, 3, 14);
    // Cell 40 is blank in March 2024, whose days end in cell 35. The mark put there would be lost
    // if a move inside the month filled the grid again.
    calendar.FCells[40] = "xx";  // not refilled within the month
    calendar.NextDay();
    EXPECT_EQ(Shown(calendar), "15.3.2024");
    EXPECT_EQ(calendar.FCells[40], "xx");
    EXPECT_EQ(calendar.FPrevCell, 18);
    EXPECT_EQ(calendar.FHotCell, 18);
    EXPECT_EQ(calendar.FCurrentCell, 19);
    EXPECT_EQ(calendar.FOldDay, 14);
    EXPECT_EQ(calendar.FOldMonth, 3);
    EXPECT_EQ(calendar.FOldYear, 2024);

    // A move by no days still counts as a move: the date stays, but the current cell 19 is noted
    // as the previous and the hot cell.
    calendar.MoveDate(0);
    EXPECT_EQ(Shown(calendar), "15.3.2024");
    EXPECT_EQ(calendar.FPrevCell, 19);
    EXPECT_EQ(calendar.FHotCell, 19);
}

TEST(CalPopModel, MovesPastTheRangeEndsLeaveEverything) {
    using C = CalPop::TCalPopCore;
    struct Case {
        const char *name;
        Move move;
        int year, month, day;
    };
    // Each move would land just outside the years 1 to 9999. 3 January of year 1 less 7 days falls
    // before the first day, and 1 January 9999 plus 365 days falls in year 10000.
    const Case cases[] = {
        {"PrevDay", &C::PrevDay, 1, 1, 1},       {"PrevWeek", &C::PrevWeek, 1, 1, 3},
        {"PrevMonth", &C::PrevMonth, 1, 1, 1},   {"PrevYear", &C::PrevYear, 1, 1, 1},
        {"PrevYear", &C::PrevYear, 1, 12, 31},   {"NextDay", &C::NextDay, 9999, 12, 31},
        {"NextWeek", &C::NextWeek, 9999, 12, 28}, {"NextMonth", &C::NextMonth, 9999, 12, 31},
        {"NextYear", &C::NextYear, 9999, 12, 31}, {"NextYear", &C::NextYear, 9999, 1, 1},
    };
    for (const Case &c : cases) {
        TestCalendar calendar(c.year, c.month, c.day);
        // Two different values that match no cell the move could note, so a refused move that
        // still wrote to either field would be seen.
        calendar.FPrevCell = 3;
        calendar.FHotCell = 4;
        const TestCalendar before = calendar;
        (calendar.*c.move)();
        EXPECT_EQ(Shown(calendar), Shown(before)) << c.name;
        EXPECT_EQ(calendar.FDate, before.FDate) << c.name;
        EXPECT_EQ(calendar.FCells, before.FCells) << c.name;
        EXPECT_EQ(calendar.FCurrentCell, before.FCurrentCell) << c.name;
        EXPECT_EQ(calendar.FPrevCell, 3) << c.name;
        EXPECT_EQ(calendar.FHotCell, 4) << c.name;
    }
    // One step inside the range still moves.
    TestCalendar last(9999, 12, 30);
    last.NextDay();
    EXPECT_EQ(Shown(last), "31.12.9999");
    TestCalendar first(1, 1, 2);
    first.PrevDay();
    EXPECT_EQ(Shown(first), "1.1.1");
}

}  // namespace
