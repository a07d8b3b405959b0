#pragma once
// Drawing on a device context that someone else owns (a paint cycle, a
// printed client area). Whatever the canvas selects into the
// DC it puts back when it goes.
#include <string_view>

#include <windows.h>

#include "vcl/gdi.h"
#include "vcl/graphics.h"

namespace vcl {

class TCanvas {
public:
    explicit TCanvas(HDC dc);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    HDC Handle() const { return dc_; }

    // Texts are drawn in this font and colour, on a transparent background.
    void SetFont(const Font &font, TColor color);

    void FillRect(const RECT &rect, TColor color);
    // A line from `from` up to, not including, `to`.
    void Line(POINT from, POINT to, TColor color);

    // Windows-1250 text; flags as DrawText takes them (DT_CALCRECT measures
    // into rect).
    void DrawTextRect(std::string_view text, RECT &rect, UINT flags);
    SIZE TextExtent(std::string_view text);
    TEXTMETRICW TextMetrics();

private:
    HDC dc_;
    int savedState_;
};

}  // namespace vcl
