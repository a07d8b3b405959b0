#pragma once
// What the calendar's painters draw on: a canvas whose pen, brush and font
// attributes stay as a painter leaves them, for the next one. The form's
// canvas adapts to it on Windows; tests record what is drawn.
#include <cstdint>
#include <span>
#include <string_view>

#include "controls/CalPopRect.h"

namespace CalPop {

// 0x00BBGGRR, or a system colour: 0x80000000 | the system colour's index.
using TColor = uint32_t;

constexpr TColor clBtnFace = 0x80000000u | 15;    // COLOR_BTNFACE
constexpr TColor clBtnShadow = 0x80000000u | 16;  // COLOR_BTNSHADOW
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clMaroon = 0x000080;

class TCalCanvas {
public:
    virtual ~TCalCanvas() = default;

    // The pen is always solid, the brush always solid.
    virtual void SetPenColor(TColor color) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetBrushColor(TColor color) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetFontColor(TColor color) = 0;

    virtual void MoveTo(int32_t x, int32_t y) = 0;
    // A line from the pen's position to the point, the point itself not painted.
    virtual void LineTo(int32_t x, int32_t y) = 0;
    // Filled with the brush, outlined with the pen.
    virtual void Rectangle(const TRect &rect) = 0;
    virtual void Polygon(std::span<const TPoint> points) = 0;
    // Filled with the brush, no outline.
    virtual void FillRect(const TRect &rect) = 0;
    // In the font, opaque on the brush's colour. Text in Windows-1250. (Not
    // named DrawText, which <windows.h> turns into a macro.)
    virtual void DrawTextIn(std::string_view text, const TRect &rect, unsigned flags) = 0;
};

}  // namespace CalPop
