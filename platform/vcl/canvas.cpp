/*
 * Draws on a DC given to the constructor, taking font, colours and rectangles as arguments and not
 * from the canvas's attributes. The DC's state is saved on construction and restored on
 * destruction, so SetFont can leave its choices selected in between.
 */
#include "vcl/canvas.h"

#include <string>

#include "rtl/codepage.h"

namespace vcl {

TCanvas::TCanvas(HDC dc) : dc_(dc), savedState_(SaveDC(dc)) {
    SetBkMode(dc_, TRANSPARENT);
}

TCanvas::TCanvas(HWND window) : dc_(nullptr), savedState_(0), window_(window) {}

TCanvas::~TCanvas() {
    if (dc_) RestoreDC(dc_, savedState_);
}

void TCanvas::SetFont(const vcl::Font &font, TColor color) {
    // The font stays selected until the destructor restores the DC, so it must outlive the canvas
    // or the next SetFont.
    SelectObject(dc_, font.get());
    SetTextColor(dc_, ColorToRGB(color));
}

void TCanvas::FillRect(const RECT &rect, TColor color) {
    const vcl::Brush brush = MakeSolidBrush(color);
    ::FillRect(dc_, &rect, brush.get());
}

void TCanvas::Line(POINT from, POINT to, TColor color) {
    const vcl::Pen pen = MakeSolidPen(color);
    // Declared after the pen and so destroyed before it: the selection ends while the pen still
    // exists.
    const Selection selected(dc_, pen.get());
    MoveToEx(dc_, from.x, from.y, nullptr);
    ::LineTo(dc_, to.x, to.y);
}

void TCanvas::DrawTextRect(std::string_view text, RECT &rect, UINT flags) {
    std::wstring wide = rtl::Cp1250ToWide(text);
    ::DrawTextW(dc_, wide.data(), static_cast<int>(wide.size()), &rect, flags);
}

SIZE TCanvas::TextExtent(std::string_view text) {
    const std::wstring wide = rtl::Cp1250ToWide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.data(), static_cast<int>(wide.size()), &size);
    return size;
}

TEXTMETRICW TCanvas::TextMetrics() {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return metrics;
}

}  // namespace vcl
