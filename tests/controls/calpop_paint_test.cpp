// The painters' calls, their order and the canvas state each leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "calpop_recorder.h"
#include "rtl/settings.h"

namespace {

using calpop_test::ColorName;
using calpop_test::TestCalendar;
using Ops = std::vector<std::string>;

// The painters take month and day names from the system settings, which all tests share. Setting
// the defaults before and after each test gives the expected English names and keeps one test's
// changes away from the next.
class CalPopPaint : public testing::Test {
protected:
    void SetUp() override { rtl::SetSystemSettings(rtl::DefaultSettings()); }
    void TearDown() override { rtl::SetSystemSettings(rtl::DefaultSettings()); }
};

// Keeps the ops that begin with the prefix, in the order they were drawn, so positions in the
// result still tell the drawing order.
Ops Matching(const Ops &ops, const std::string &prefix) {
    Ops found;
    for (const std::string &op : ops)
        if (op.rfind(prefix, 0) == 0) found.push_back(op);
    return found;
}

TEST_F(CalPopPaint, FullPaintIsTheLayersInOrderThenTheSelectionAndNoHotCell) {
    TestCalendar c(2024, 3, 15);
    c.FHotCell = 25;
    c.FPrevCell = 18;
    c.FormPaint();
    const Ops full = c.TakeOps();

    // The same layers one by one, from the same starting state.
    TestCalendar layers(2024, 3, 15);
    // Selecting a cell first repaints the previous one, so both calendars need the same FPrevCell
    // for their ops to agree. FHotCell is left unset here, as a full paint must not depend on it.
    layers.FPrevCell = 18;
    layers.PaintFrame();
    layers.PaintTitle();
    layers.PaintDayNames();
    layers.PaintDays();
    layers.PaintButtons();
    layers.PaintSelectedCell(19);
    EXPECT_EQ(full, layers.TakeOps());

    // The hot cell's edge (white left side at x = 76) is not drawn.
    for (const std::string &op : full) EXPECT_EQ(op.find("line 76,103-76,87 white"), std::string::npos) << op;
    // The recorder starts bold, with a pen 5 wide and odd colours, so these values hold only if
    // the paint set them. They are the state that later cell repaints start from.
    EXPECT_FALSE(c.canvas.fontBold);
    EXPECT_EQ(ColorName(c.canvas.fontColor), "black");
    EXPECT_EQ(ColorName(c.canvas.penColor), "black");
    EXPECT_EQ(c.canvas.penWidth, 1);
    EXPECT_EQ(ColorName(c.canvas.brushColor), "btnface");
}

TEST_F(CalPopPaint, FrameFillsOutlinesAndRaisesTheClientArea) {
    TestCalendar c(2024, 3, 15);
    c.PaintFrame();
    // The lines run on the last pixels, 175 and 139, one less than the size. Each starts where the
    // one before ended, going round from the bottom left corner.
    EXPECT_EQ(c.TakeOps(), (Ops{"rect 0,0,176,140 black/1 btnface", "line 0,139-0,0 white/1",
                                "line 0,0-175,0 white/1", "line 175,0-175,139 shadow/1",
                                "line 175,139-0,139 shadow/1"}));
    EXPECT_EQ(ColorName(c.canvas.penColor), "black");
}

TEST_F(CalPopPaint, TitleAndDayNamesInBoldNavyWithTheEtchedLine) {
    rtl::FormatSettings settings = rtl::DefaultSettings();
    // Index 6 is drawn in the sixth column, at 4 + 24 * 5 = 124, because the names count from
    // Sunday and the columns from Monday.
    settings.ShortDayNames[6] = std::string(1, 'S');  // a one-character Saturday shows whole
    rtl::SetSystemSettings(settings);
    TestCalendar c(2024, 3, 15);
    c.PaintTitle();
    // The title fills the space between the month boxes. Its flags, 45, are DT_SINGLELINE,
    // DT_BOTTOM, DT_VCENTER and DT_CENTER (32 + 8 + 4 + 1), the same set that Expected uses in the
    // window test.
    EXPECT_EQ(c.TakeOps(), (Ops{"fill 36,2,140,17 btnface", "text 'March 2024' 36,2,140,17 45 bold navy on btnface"}));
    c.PaintDayNames();
    // The etched line keeps the recorder's pen width of 5, which shows that this painter does not
    // set the width and takes it from the layer before.
    EXPECT_EQ(c.TakeOps(), (Ops{"text 'Mo' 4,19,28,36 33 bold navy on btnface",
                                "text 'Tu' 28,19,52,36 33 bold navy on btnface",
                                "text 'We' 52,19,76,36 33 bold navy on btnface",
                                "text 'Th' 76,19,100,36 33 bold navy on btnface",
                                "text 'Fr' 100,19,124,36 33 bold navy on btnface",
                                "text 'S' 124,19,148,36 33 bold navy on btnface",
                                "text 'Su' 148,19,172,36 33 bold navy on btnface",
                                "line 4,33-172,33 shadow/5", "line 4,34-172,34 white/5"}));
}

TEST_F(CalPopPaint, DaysAreDrawnPlainAndBlackFromTheFirstDayOn) {
    TestCalendar c(2024, 3, 15);
    // PaintDays does not set the brush, so the test supplies the colour that PaintFrame would have
    // left.
    c.canvas.brushColor = CalPop::clBtnFace;
    c.PaintDays();
    const Ops ops = c.TakeOps();
    // Blank cells are drawn too, so ops[i] is always cell i + 1: the 1st, in cell 5, is ops[4],
    // and the 31st, in cell 35, is ops[34].
    ASSERT_EQ(ops.size(), 42u);
    EXPECT_EQ(ops[0], "text '  ' 4,36,28,53 37 plain #255 on btnface");  // the colour as it was
    EXPECT_EQ(ops[4], "text '1' 100,36,124,53 37 plain black on btnface");
    EXPECT_EQ(ops[34], "text '31' 148,104,172,121 37 plain black on btnface");
    EXPECT_EQ(ops[41], "text '  ' 148,121,172,138 37 plain black on btnface");
}

TEST_F(CalPopPaint, ButtonsEdgesTrianglesAndTheCross) {
    TestCalendar c(2024, 3, 15);
    c.PaintButtons();
    const Ops ops = c.TakeOps();
    const Ops lines = Matching(ops, "line");
    // Five boxes with two light and two dark lines each make 20, and the cross adds 2. A wrong
    // count stops the test before the indexes below run past the end.
    ASSERT_EQ(lines.size(), 22u);
    // The light halves of all five boxes, then the dark halves, in the box order.
    EXPECT_EQ(lines[0], "line 20,17-20,2 white/1");
    EXPECT_EQ(lines[2], "line 140,17-140,2 white/1");
    EXPECT_EQ(lines[4], "line 4,17-4,2 white/1");
    EXPECT_EQ(lines[8], "line 156,137-156,122 white/1");
    EXPECT_EQ(lines[10], "line 35,2-35,17 shadow/1");
    EXPECT_EQ(lines[19], "line 171,137-156,137 shadow/1");
    EXPECT_EQ(lines[20], "line 160,134-168,125 maroon/2");
    EXPECT_EQ(lines[21], "line 160,125-168,134 maroon/3");
    EXPECT_EQ(Matching(ops, "poly"),
              (Ops{"poly 31,5 31,14 23,9 gray/1 black", "poly 144,5 144,14 152,9 gray/1 black",
                   "poly 17,5 17,14 12,9 gray/1 black", "poly 11,5 11,14 6,9 gray/1 black",
                   "poly 164,5 164,14 169,9 gray/1 black", "poly 158,5 158,14 163,9 gray/1 black"}));
    EXPECT_EQ(ColorName(c.canvas.brushColor), "btnface");
    EXPECT_EQ(ColorName(c.canvas.penColor), "black");
    EXPECT_EQ(c.canvas.penWidth, 1);
}

TEST_F(CalPopPaint, SelectedAndHotCellsRepaintTheirPredecessorPlainThenMarkTheCell) {
    TestCalendar c(2024, 3, 15);
    c.FPrevCell = 18;
    c.FHotCell = 25;
    c.PaintSelectedCell(19);
    // The 14th is drawn in the font colour it finds, while the 15th sets black. A sunken cell is
    // dark on the left and top and white on the right and bottom, and a hot cell is the other way
    // round.
    EXPECT_EQ(c.TakeOps(), (Ops{"fill 76,70,100,87 btnface", "text '14' 76,70,100,87 37 plain #255 on btnface",
                                "text '15' 100,70,124,87 37 bold black on btnface",
                                "line 100,86-100,70 shadow/5", "line 100,70-123,70 shadow/5",
                                "line 123,70-123,86 white/5", "line 123,86-100,86 white/5"}));
    EXPECT_FALSE(c.canvas.fontBold);
    EXPECT_EQ(ColorName(c.canvas.penColor), "black");

    // FHotCell is still 25, so the 21st is made plain before the 22nd in cell 26 is raised.
    c.PaintHotCell(26);
    EXPECT_EQ(c.TakeOps(), (Ops{"fill 76,87,100,104 btnface", "text '21' 76,87,100,104 37 plain black on btnface",
                                "text '22' 100,87,124,104 37 bold black on btnface",
                                "line 100,103-100,87 white/5", "line 100,87-123,87 white/5",
                                "line 123,87-123,103 shadow/5", "line 123,103-100,103 shadow/5"}));
}

TEST_F(CalPopPaint, CellPaintersIgnoreCellsTheyDoNotPaint) {
    TestCalendar c(2024, 3, 15);
    c.FPrevCell = 18;
    c.FHotCell = 18;
    // Cells 4 and 36 are the blanks on either side of March's days, and the others lie outside the
    // grid or at its end. The predecessor 18 is a real day, so the empty list also shows that it
    // is not repainted for such a cell.
    for (int cell : {0, 42, 4, 36, -1}) {
        c.PaintSelectedCell(cell);
        c.PaintHotCell(cell);
    }
    c.PaintCell(0);
    c.PaintCell(-1);
    EXPECT_EQ(c.TakeOps(), Ops{});

    TestCalendar august(2021, 8, 31);  // day 1 a Sunday: the 31st in cell 37
    // No month reaches further than cell 37, so a painter with a lower limit would miss this day.
    august.PaintSelectedCell(37);
    EXPECT_FALSE(august.TakeOps().empty());
}

}  // namespace
