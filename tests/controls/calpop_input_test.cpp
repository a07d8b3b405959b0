// Keys and the mouse on the calendar: moves, repaints, the write-back.
#include <gtest/gtest.h>

#include "calpop_recorder.h"
#include "rtl/settings.h"

namespace {

using calpop_test::Shown;
using calpop_test::TestCalendar;
using Ops = std::vector<std::string>;
using namespace CalPop;

// The last op that drew on the cell's rectangle.
std::string LastOnCell(const Ops &ops, const TCalPopCore &c, int cell) {
    // The spaces around the rectangle keep it from matching inside longer numbers. The search runs
    // backwards because a later op paints over an earlier one; with no match the result is empty.
    const std::string rect = calpop_test::RectText(c.CellRect(cell));
    for (auto op = ops.rbegin(); op != ops.rend(); ++op)
        if (op->find(" " + rect + " ") != std::string::npos) return *op;
    return "";
}

// As the form stands once shown: painted in full.
void PaintOnce(TestCalendar &calendar) {
    // Throws away the ops of the full paint, so a test sees just what its own steps draw.
    calendar.FormPaint();
    calendar.TakeOps();
}

class CalPopInput : public testing::Test {
protected:
    // The settings are shared by the whole program and the Enter test changes them, so each test
    // starts from the defaults.
    void SetUp() override { rtl::SetSystemSettings(rtl::DefaultSettings()); }
};

TEST_F(CalPopInput, KeysMoveAndRepaintAsTheirTableSays) {
    struct Case {
        uint16_t key;
        TShiftState shift;
        int year, month, day;
        const char *to;
        int fullRepaints;
    };
    constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;
    // A move into another month costs one full repaint, a move within the month none. Days past a
    // month's end run over: 31 January 2023 plus a month is 31 February, three days past the 28th,
    // so 3 March. In January of year 1 there is no month before, so the date stays, yet the
    // repaint is still counted.
    const Case cases[] = {
        {vkRight, 0, 2024, 3, 14, "15.3.2024", 0},   {vkRight, 0, 2024, 1, 31, "1.2.2024", 1},
        {vkLeft, ssShift, 2024, 3, 14, "13.3.2024", 0}, {vkLeft, 0, 2024, 3, 1, "29.2.2024", 1},
        {vkUp, 0, 2024, 3, 3, "25.2.2024", 1},       {vkUp, 0, 2024, 3, 14, "7.3.2024", 0},
        {vkDown, 0, 2023, 12, 28, "4.1.2024", 1},    {vkDown, ssCtrl, 2024, 3, 14, "21.3.2024", 0},
        {vkPageDown, 0, 2023, 1, 31, "3.3.2023", 1}, {vkPageUp, ssCtrl, 2024, 3, 15, "15.2.2024", 1},
        {vkEnd, 0, 2024, 2, 29, "1.3.2023", 1},      {vkHome, ssAlt, 2023, 3, 15, "15.3.2024", 1},
        {vkPageUp, 0, 1, 1, 10, "10.1.1", 1},        {'A', 0, 2024, 3, 14, "14.3.2024", 0},
        {45, 0, 2024, 3, 14, "14.3.2024", 0},        {112, ssShift, 2024, 3, 14, "14.3.2024", 0},
    };
    for (const Case &c : cases) {
        TestCalendar calendar(c.year, c.month, c.day);
        uint16_t key = c.key;
        calendar.FormKeyDown(key, c.shift);
        EXPECT_EQ(key, c.key) << "the key is left as it came";
        EXPECT_EQ(Shown(calendar), c.to) << "key " << c.key;
        EXPECT_EQ(calendar.repaints, c.fullRepaints) << "key " << c.key;
        EXPECT_EQ(calendar.modalResult, 0);
        EXPECT_TRUE(calendar.written.empty());
    }
}

TEST_F(CalPopInput, DayMoveWithinTheMonthRepaintsTwoCellsOnly) {
    TestCalendar calendar(2024, 3, 14);
    PaintOnce(calendar);
    uint16_t key = vkRight;
    calendar.FormKeyDown(key, 0);
    const Ops ops = calendar.TakeOps();
    // 14 March (cell 18) plain, 15 March (cell 19) selected: nothing else.
    const std::string cell18 = calpop_test::RectText(calendar.CellRect(18));
    const std::string cell19 = calpop_test::RectText(calendar.CellRect(19));
    ASSERT_FALSE(ops.empty());
    for (const std::string &op : ops) {
        // Edge lines are recorded by their end points and not by a rectangle, so they are matched
        // by their first x: 100 is the left side of cell 19 and 123 its last column.
        const bool onCell = op.find(cell18) != std::string::npos || op.find(cell19) != std::string::npos ||
                            op.rfind("line 100,", 0) == 0 || op.rfind("line 123,", 0) == 0;
        EXPECT_TRUE(onCell) << op;
    }
    EXPECT_EQ(LastOnCell(ops, calendar, 18), "text '14' 76,70,100,87 37 plain black on btnface");
}

TEST_F(CalPopInput, EnterWritesTheDateWithFullStopsAndEscapeCancels) {
    struct Case {
        bool twoDigit;
        char separator;
        const char *written;
    };
    // The separator from the settings has no effect on the written date; only the number of year
    // digits varies.
    const Case cases[] = {{false, '.', "05.03.2024"}, {true, '.', "05.03.24"}, {false, '/', "05.03.2024"},
                          {true, '-', "05.03.24"}};
    for (const Case &c : cases) {
        rtl::FormatSettings settings = rtl::DefaultSettings();
        settings.DateSeparator = c.separator;
        rtl::SetSystemSettings(settings);
        TestCalendar calendar(2024, 3, 5);
        calendar.twoDigitYears = c.twoDigit;
        uint16_t key = vkEnter;
        calendar.FormKeyDown(key, 4);
        EXPECT_EQ(calendar.written, std::vector<std::string>{c.written});
        EXPECT_EQ(calendar.modalResult, 1);
    }
    TestCalendar calendar(2024, 3, 5);
    // Set as if a day were being pressed, so that the check below shows Escape clearing it.
    calendar.FMouseDown = -1;
    uint16_t key = vkEscape;
    calendar.FormKeyDown(key, 0);
    EXPECT_TRUE(calendar.written.empty());
    EXPECT_EQ(calendar.modalResult, 2);
    EXPECT_EQ(calendar.FMouseDown, 0);
}

TEST_F(CalPopInput, BoxesActAsTheirKeysAndASharedEdgeForBoth) {
    struct Case {
        int x, y;
        const char *to;
        int result;
    };
    const Case cases[] = {
        {28, 10, "15.2.2024", 0},  {20, 10, "15.2.2023", 0}, {4, 2, "15.3.2023", 0}, {148, 10, "15.4.2024", 0},
        {156, 18, "15.4.2025", 0}, {172, 10, "15.3.2025", 0}, {164, 130, "15.3.2024", 2},
        {37, 10, "15.3.2024", 0},  {100, 19, "15.3.2024", 0},
    };
    for (const Case &c : cases) {
        TestCalendar calendar(2024, 3, 15);
        calendar.FormMouseDown(0, c.x, c.y);
        EXPECT_EQ(Shown(calendar), c.to) << c.x << "," << c.y;
        EXPECT_EQ(calendar.modalResult, c.result) << c.x << "," << c.y;
        EXPECT_EQ(calendar.FMouseDown, 0);
        // A release after a press on a box must write nothing, since FMouseDown is 0.
        calendar.FormMouseUp();
        EXPECT_TRUE(calendar.written.empty());
    }
}

TEST_F(CalPopInput, PressOnADayPicksItOnReleaseAnywhere) {
    TestCalendar calendar(2024, 3, 15);
    // Column (64 - 4) / 24 = 2 and row (62 - 36) / 17 = 1, counted from 0, make cell 7 + 2 + 1 =
    // 10. 1 March 2024 is a Friday and stands in cell 5, so the day is the cell less 4.
    calendar.FormMouseDown(0, 64, 62);  // cell 10: 6 March
    EXPECT_EQ(Shown(calendar), "6.3.2024");
    EXPECT_EQ(calendar.FMouseDown, -1);
    EXPECT_EQ(calendar.modalResult, 0);
    calendar.FormMouseMove(0, 88, 62);   // 7 March
    calendar.FormMouseMove(0, 112, 62);  // 8 March
    // Leaving the grid keeps the last day passed over. The release takes no position, so that day
    // is the one written.
    calendar.FormMouseMove(0, 80, 10);   // the title row
    EXPECT_EQ(Shown(calendar), "8.3.2024");
    calendar.FormMouseUp();
    EXPECT_EQ(calendar.written, std::vector<std::string>{"08.03.2024"});
    EXPECT_EQ(calendar.modalResult, 1);
    EXPECT_EQ(calendar.FMouseDown, 0);
}

TEST_F(CalPopInput, PressOnABlankCellPicksNothingAndHoverPaintsHot) {
    TestCalendar calendar(2024, 3, 15);
    PaintOnce(calendar);
    // Set beforehand so that the press on a blank cell has to clear it; left at -1, the release
    // further down would write a date.
    calendar.FMouseDown = -1;
    calendar.FormMouseDown(0, 10, 40);  // cell 1, blank in March 2024
    EXPECT_EQ(calendar.FMouseDown, 0);
    calendar.TakeOps();
    calendar.FormMouseMove(0, 64, 62);  // onto 6 March: hot
    EXPECT_EQ(calendar.FHotCell, 10);
    const Ops hot = calendar.TakeOps();
    EXPECT_EQ(LastOnCell(hot, calendar, 10), "text '6' 52,53,76,70 37 bold black on btnface");
    EXPECT_EQ(hot.back(), "line 75,69-52,69 shadow/1");  // the raised edge's last run
    // Moves inside the hot cell draw nothing, which avoids repainting on every mouse message.
    calendar.FormMouseMove(0, 65, 63);  // the same cell: nothing
    EXPECT_TRUE(calendar.TakeOps().empty());
    calendar.FormMouseUp();
    EXPECT_TRUE(calendar.written.empty());
    EXPECT_EQ(calendar.modalResult, 0);

    // Onto the selected cell, a blank cell or off the grid: plain again.
    for (CalPop::TPoint away : {TPoint{112, 79}, TPoint{10, 40}, TPoint{100, 150}}) {
        // Makes cell 10 hot again in each round, and the ops of that are dropped so that only the
        // move away is judged.
        calendar.FormMouseMove(0, 64, 62);
        calendar.TakeOps();
        calendar.FormMouseMove(0, away.X, away.Y);
        EXPECT_EQ(calendar.FHotCell, 0);
        EXPECT_EQ(LastOnCell(calendar.TakeOps(), calendar, 10), "text '6' 52,53,76,70 37 plain black on btnface");
    }
}

TEST_F(CalPopInput, TheCellLeftHotBeforeAKeyMoveIsPaintedPlain) {
    TestCalendar calendar(2024, 3, 15);  // cell 19 selected
    PaintOnce(calendar);
    // Column 3 and row 3, counted from 0: cell 21 + 3 + 1 = 25.
    calendar.FormMouseMove(0, 88, 96);  // 21 March, cell 25: hot
    ASSERT_EQ(calendar.FHotCell, 25);
    uint16_t key = vkRight;
    // This move stays within March and repaints just the two cells of the selection, so cell 25 is
    // still drawn hot afterwards. FHotCell has to survive the key, or the next mouse move would
    // not know which cell to paint plain.
    calendar.FormKeyDown(key, 0);
    calendar.FormMouseMove(0, 88, 10);  // off the grid
    const Ops ops = calendar.TakeOps();
    EXPECT_EQ(LastOnCell(ops, calendar, 25), "text '21' 76,87,100,104 37 plain black on btnface");
}

}  // namespace
