#include "calpop_recorder.h"

#include "rtl/datetime.h"

namespace calpop_test {

using namespace CalPop;

std::string ColorName(TColor color) {
    switch (color) {
        case clBtnFace: return "btnface";
        case clBtnShadow: return "shadow";
        case clWhite: return "white";
        case clBlack: return "black";
        case clNavy: return "navy";
        case clGray: return "gray";
        case clMaroon: return "maroon";
        default: return "#" + std::to_string(color);
    }
}

std::string RectText(const TRect &r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

std::string Shown(const TCalPopCore &c) {
    return std::to_string(c.FDay) + "." + std::to_string(c.FMonth) + "." + std::to_string(c.FYear);
}

namespace {
std::string PointText(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }
}  // namespace

RecordingCanvas::RecordingCanvas()
    : penColor(0x0000FF), brushColor(0x0000FF), fontColor(0x0000FF), penWidth(5), fontBold(true) {}

std::string RecordingCanvas::PenText() const { return ColorName(penColor) + "/" + std::to_string(penWidth); }

void RecordingCanvas::LineTo(int32_t x, int32_t y) {
    ops.push_back("line " + PointText(pen) + "-" + PointText({x, y}) + " " + PenText());
    pen = {x, y};
}

void RecordingCanvas::Rectangle(const TRect &rect) {
    ops.push_back("rect " + RectText(rect) + " " + PenText() + " " + ColorName(brushColor));
}

void RecordingCanvas::Polygon(std::span<const TPoint> points) {
    std::string op = "poly";
    for (TPoint p : points) op += " " + PointText(p);
    ops.push_back(op + " " + PenText() + " " + ColorName(brushColor));
}

void RecordingCanvas::FillRect(const TRect &rect) {
    ops.push_back("fill " + RectText(rect) + " " + ColorName(brushColor));
}

void RecordingCanvas::DrawText(std::string_view text, const TRect &rect, unsigned flags) {
    ops.push_back("text '" + std::string(text) + "' " + RectText(rect) + " " + std::to_string(flags) + " " +
                  (fontBold ? "bold " : "plain ") + ColorName(fontColor) + " on " + ColorName(brushColor));
}

TestCalendar::TestCalendar(int year, int month, int day) {
    SetMetrics(5, 13);
    StartAt(rtl::EncodeDate(year, month, day));
}

void TestCalendar::Repaint() {
    ++repaints;
    FormPaint();
}

std::vector<std::string> TestCalendar::TakeOps() {
    std::vector<std::string> taken;
    taken.swap(canvas.ops);
    return taken;
}

}  // namespace calpop_test
