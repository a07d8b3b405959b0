// The calendar's painters. Each sets what it needs of the canvas's pen,
// brush and font and leaves them for the next one, as the table of each
// painter below says.
#include <string>

#include "controls/CalPopCore.h"
#include "rtl/format.h"
#include "rtl/settings.h"

namespace CalPop {
namespace {

// DrawText flags: single line (0x20), centred (0x01), vertically centred
// (0x04), at the bottom (0x08).
constexpr unsigned kTitleFlags = 45, kDayNameFlags = 33, kDayFlags = 37;

// Moves the pen to a and draws on to b and c.
void Run(TCalCanvas &canvas, TPoint a, TPoint b, TPoint c) {
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(b.X, b.Y);
    canvas.LineTo(c.X, c.Y);
}

// The left and top sides of an edge, then the right and bottom ones.
void LightHalf(TCalCanvas &canvas, const TRect &r) {
    Run(canvas, {r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right - 1, r.Top});
}
void DarkHalf(TCalCanvas &canvas, const TRect &r) {
    Run(canvas, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1});
}

// Raised: white above and left; sunken: the colours exchanged.
void Edge(TCalCanvas &canvas, const TRect &r, bool raised) {
    canvas.SetPenColor(raised ? clWhite : clBtnShadow);
    LightHalf(canvas, r);
    canvas.SetPenColor(raised ? clBtnShadow : clWhite);
    DarkHalf(canvas, r);
}

}  // namespace

bool TCalPopCore::HoldsDay(int32_t cell) const { return FCells[cell] != "  "; }

void TCalPopCore::FormPaint() {
    PaintFrame();
    PaintTitle();
    PaintDayNames();
    PaintDays();
    PaintButtons();
    PaintSelectedCell(FCurrentCell);
}

// Leaves: pen solid, width 1, black; brush btnface.
void TCalPopCore::PaintFrame() {
    TCalCanvas &canvas = PaintTarget();
    canvas.SetPenColor(clBlack);
    canvas.SetPenWidth(1);
    canvas.SetBrushColor(clBtnFace);
    const TRect client{0, 0, ClientWidth(), ClientHeight()};
    canvas.Rectangle(client);
    Edge(canvas, client, true);
    canvas.SetPenColor(clBlack);
}

// Leaves: font bold, navy (the weekday names are drawn in it); brush btnface.
void TCalPopCore::PaintTitle() {
    TCalCanvas &canvas = PaintTarget();
    canvas.SetFontBold(true);
    canvas.SetFontColor(clNavy);
    const std::string title = rtl::FormatDateTime("mmmm yyyy", rtl::EncodeDate(FYear, FMonth, 1));
    canvas.SetBrushColor(clBtnFace);
    const TRect band{36, 2, ClientWidth() - 36, FRowHeight};
    canvas.FillRect(band);
    canvas.DrawTextIn(title, band, kTitleFlags);
}

// Leaves: pen white; the font as it was.
void TCalPopCore::PaintDayNames() {
    TCalCanvas &canvas = PaintTarget();
    const int32_t W = FColUnit, H = FRowHeight;
    const auto &names = rtl::SystemSettings().ShortDayNames;  // Sunday first
    for (int32_t k = 1; k <= 7; ++k) {
        const std::string &name = names[k % 7];
        canvas.DrawTextIn(std::string_view(name).substr(0, 2),
                          {4 + 3 * W * (k - 1), H + 2, 4 + 3 * W * k, 2 * H + 2}, kDayNameFlags);
    }
    canvas.SetPenColor(clBtnShadow);
    canvas.MoveTo(4, 2 * H - 1);
    canvas.LineTo(21 * W + 4, 2 * H - 1);
    canvas.SetPenColor(clWhite);
    canvas.MoveTo(4, 2 * H);
    canvas.LineTo(21 * W + 4, 2 * H);
}

// Leaves: font plain, black. The frame has filled every cell.
void TCalPopCore::PaintDays() {
    TCalCanvas &canvas = PaintTarget();
    canvas.SetFontBold(false);
    canvas.SetBrushColor(clBtnFace);
    for (int32_t i = 1; i <= 42; ++i) {
        if (HoldsDay(i)) canvas.SetFontColor(clBlack);
        canvas.DrawTextIn(FCells[i], CellRect(i), kDayFlags);
    }
}

// Leaves: brush btnface; pen black, width 1.
void TCalPopCore::PaintButtons() {
    TCalCanvas &canvas = PaintTarget();
    const TRect boxes[] = {PrevMonthRect(), NextMonthRect(), PrevYearRect(), NextYearRect(), CloseRect()};
    canvas.SetPenWidth(1);
    canvas.SetPenColor(clWhite);
    for (const TRect &box : boxes) LightHalf(canvas, box);
    canvas.SetPenColor(clBtnShadow);
    for (const TRect &box : boxes) DarkHalf(canvas, box);

    canvas.SetBrushColor(clBlack);
    canvas.SetPenColor(clGray);
    const TRect mb = PrevMonthRect(), mf = NextMonthRect(), yb = PrevYearRect(), yf = NextYearRect();
    const TPoint triangles[6][3] = {
        {{mb.Right - 5, mb.Top + 3}, {mb.Right - 5, mb.Bottom - 4}, {mb.Left + 3, mb.Top + 7}},
        {{mf.Left + 4, mf.Top + 3}, {mf.Left + 4, mf.Bottom - 4}, {mf.Right - 4, mf.Top + 7}},
        {{yb.Right - 3, yb.Top + 3}, {yb.Right - 3, yb.Bottom - 4}, {yb.Right - 8, yb.Top + 7}},
        {{yb.Left + 7, yb.Top + 3}, {yb.Left + 7, yb.Bottom - 4}, {yb.Left + 2, yb.Top + 7}},
        {{yf.Right - 8, yf.Top + 3}, {yf.Right - 8, yf.Bottom - 4}, {yf.Right - 3, yf.Top + 7}},
        {{yf.Left + 2, yf.Top + 3}, {yf.Left + 2, yf.Bottom - 4}, {yf.Left + 7, yf.Top + 7}},
    };
    for (const auto &triangle : triangles) canvas.Polygon(triangle);

    const TRect close = CloseRect();
    canvas.SetPenColor(clMaroon);
    canvas.SetPenWidth(2);
    canvas.MoveTo(close.Left + 4, close.Bottom - 4);
    canvas.LineTo(close.Right - 4, close.Top + 3);
    canvas.SetPenWidth(3);
    canvas.MoveTo(close.Left + 4, close.Top + 3);
    canvas.LineTo(close.Right - 4, close.Bottom - 4);

    canvas.SetBrushColor(clBtnFace);
    canvas.SetPenColor(clBlack);
    canvas.SetPenWidth(1);
}

// Leaves: font plain, its colour unchanged; brush btnface.
void TCalPopCore::PaintCell(int32_t cell) {
    if (cell <= 0) return;
    TCalCanvas &canvas = PaintTarget();
    canvas.SetFontBold(false);
    canvas.SetBrushColor(clBtnFace);
    const TRect rect = CellRect(cell);
    canvas.FillRect(rect);
    canvas.DrawTextIn(FCells[cell], rect, kDayFlags);
}

namespace {

// The selected and the hot cell: bold black text over what stood there, an
// edge; leaves pen black and font plain, black.
void PaintMarkedCell(TCalCanvas &canvas, const std::string &text, const TRect &rect, bool raised) {
    canvas.SetFontBold(true);
    canvas.SetFontColor(clBlack);
    canvas.DrawTextIn(text, rect, kDayFlags);
    Edge(canvas, rect, raised);
    canvas.SetPenColor(clBlack);
    canvas.SetFontBold(false);
}

}  // namespace

void TCalPopCore::PaintSelectedCell(int32_t cell) {
    if (cell < 1 || cell > 41 || !HoldsDay(cell)) return;
    PaintCell(FPrevCell);
    PaintMarkedCell(PaintTarget(), FCells[cell], CellRect(cell), false);
}

void TCalPopCore::PaintHotCell(int32_t cell) {
    if (cell < 1 || cell > 41 || !HoldsDay(cell)) return;
    PaintCell(FHotCell);
    PaintMarkedCell(PaintTarget(), FCells[cell], CellRect(cell), true);
}

}  // namespace CalPop
