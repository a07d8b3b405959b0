/*
 * Turns each drawing call into one line of text that carries the pen, brush or font state the call
 * depends on, so tests can compare whole paintings as lists of strings. State setters and MoveTo
 * leave no line of their own and show only in the next drawing call. TestCalendar paints into this
 * canvas, and TakeOps hands over the lines gathered so far.
 */
#include "calpop_recorder.h"

#include <sstream>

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
        default: {
            std::ostringstream text;
            // A colour without a name is written in decimal: the recorder's starting 0x0000FF
            // reads "#255".
            text << '#' << color;
            return text.str();
        }
    }
}

std::string RectText(const TRect &r) {
    std::ostringstream text;
    text << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom;
    return text.str();
}

std::string Shown(const TCalPopCore &c) {
    std::ostringstream text;
    // Read from the three fields and not from FDate, so tests that care about FDate must check it
    // as well.
    text << c.FDay << '.' << c.FMonth << '.' << c.FYear;
    return text.str();
}

namespace {
std::string PointText(TPoint p) {
    std::ostringstream text;
    text << p.X << ',' << p.Y;
    return text.str();
}
}  // namespace

RecordingCanvas::RecordingCanvas()
    : penColor(0x0000FF), brushColor(0x0000FF), fontColor(0x0000FF), penWidth(5), fontBold(true) {}

std::string RecordingCanvas::PenText() const {
    std::ostringstream text;
    text << ColorName(penColor) << '/' << penWidth;
    return text.str();
}

void RecordingCanvas::LineTo(int32_t x, int32_t y) {
    std::ostringstream op;
    op << "line " << PointText(pen) << '-' << PointText({x, y}) << ' ' << PenText();
    ops.push_back(op.str());
    // The end becomes the next start only after the text is made, so LineTo calls can be chained.
    pen = {x, y};
}

void RecordingCanvas::Rectangle(const TRect &rect) {
    std::ostringstream op;
    op << "rect " << RectText(rect) << ' ' << PenText() << ' ' << ColorName(brushColor);
    ops.push_back(op.str());
}

void RecordingCanvas::Polygon(std::span<const TPoint> points) {
    std::ostringstream op;
    op << "poly";
    for (TPoint p : points) op << ' ' << PointText(p);
    op << ' ' << PenText() << ' ' << ColorName(brushColor);
    ops.push_back(op.str());
}

void RecordingCanvas::FillRect(const TRect &rect) {
    std::ostringstream op;
    op << "fill " << RectText(rect) << ' ' << ColorName(brushColor);
    ops.push_back(op.str());
}

void RecordingCanvas::DrawTextIn(std::string_view text, const TRect &rect, unsigned flags) {
    std::ostringstream op;
    op << "text '" << text << "' " << RectText(rect) << ' ' << flags << ' ' << (fontBold ? "bold " : "plain ")
       << ColorName(fontColor) << " on " << ColorName(brushColor);
    ops.push_back(op.str());
}

TestCalendar::TestCalendar(int year, int month, int day) {
    // Neither call may draw, as tests compare TakeOps with a single painter's ops.
    SetMetrics(5, 13);
    StartAt(rtl::EncodeDate(year, month, day));
}

void TestCalendar::Repaint() {
    ++repaints;
    FormPaint();
}

std::vector<std::string> TestCalendar::TakeOps() {
    std::vector<std::string> taken;
    // The swap empties the list but leaves the canvas state, so the next painter starts from what
    // the last one left.
    taken.swap(canvas.ops);
    return taken;
}

}  // namespace calpop_test
