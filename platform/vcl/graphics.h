#pragma once
// Colours and fonts as the forms describe them.
#include <cstdint>

#include <windows.h>

namespace vcl {

// 0x00BBGGRR, or a system colour: 0x80000000 | COLOR_xxx.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNavy = 0x800000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clBtnFace = 0x80000000u | COLOR_BTNFACE;
constexpr TColor clBtnHighlight = 0x80000000u | COLOR_BTNHIGHLIGHT;
constexpr TColor clBtnShadow = 0x80000000u | COLOR_BTNSHADOW;
constexpr TColor clWindow = 0x80000000u | COLOR_WINDOW;
constexpr TColor clWindowText = 0x80000000u | COLOR_WINDOWTEXT;

COLORREF ColorToRGB(TColor color);

// A font: face, character height in pixels (the cell height less the
// internal leading), weight and colour.
struct FontDef {
    const char *name = "MS Sans Serif";
    int height = 11;
    bool bold = false;
    TColor color = clWindowText;
};

}  // namespace vcl
