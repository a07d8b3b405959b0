#pragma once
// A calendar without a window for the tests: its canvas writes down every
// drawing call with the canvas state it was made in, and it notes the full
// repaints, the modal result and what it wrote into its owner.
#include <string>
#include <vector>

#include "controls/CalPopCore.h"

namespace calpop_test {

std::string ColorName(CalPop::TColor color);
std::string RectText(const CalPop::TRect &r);
// The shown date as "d.m.yyyy".
std::string Shown(const CalPop::TCalPopCore &calendar);

class RecordingCanvas : public CalPop::TCalCanvas {
public:
    // Starts with a state no painter sets, so what a painter leaves shows.
    RecordingCanvas();

    void SetPenColor(CalPop::TColor color) override { penColor = color; }
    void SetPenWidth(int width) override { penWidth = width; }
    void SetBrushColor(CalPop::TColor color) override { brushColor = color; }
    void SetFontBold(bool bold) override { fontBold = bold; }
    void SetFontColor(CalPop::TColor color) override { fontColor = color; }
    void MoveTo(int32_t x, int32_t y) override { pen = {x, y}; }
    void LineTo(int32_t x, int32_t y) override;
    void Rectangle(const CalPop::TRect &rect) override;
    void Polygon(std::span<const CalPop::TPoint> points) override;
    void FillRect(const CalPop::TRect &rect) override;
    void DrawTextIn(std::string_view text, const CalPop::TRect &rect, unsigned flags) override;

    // "line 0,139-0,0 white/1", "fill 4,36,28,53 btnface",
    // "text '5' 4,36,28,53 37 bold black on btnface", ...
    std::vector<std::string> ops;
    CalPop::TColor penColor, brushColor, fontColor;
    int penWidth;
    bool fontBold;
    CalPop::TPoint pen{};

private:
    std::string PenText() const;
};

class TestCalendar : public CalPop::TCalPopCore {
public:
    // W = 8, H = 17 (a font of 5 by 13 pixels), showing the given day.
    TestCalendar(int year, int month, int day);

    RecordingCanvas canvas;
    int repaints = 0;
    int modalResult = 0;
    bool twoDigitYears = false;
    std::vector<std::string> written;

    // The ops since the last call.
    std::vector<std::string> TakeOps();

protected:
    CalPop::TCalCanvas &PaintTarget() override { return canvas; }
    void Repaint() override;
    void SetModalResult(int32_t result) override { modalResult = result; }
    bool OwnerHasTwoDigitYears() const override { return twoDigitYears; }
    void WriteOwnerText(const std::string &text) override { written.push_back(text); }
};

}  // namespace calpop_test
