#pragma once
// Drawing on a device context that someone else owns (a paint cycle, a
// printed client area), or on a window at once. Whatever the canvas selects
// into the DC it puts back when it goes.
#include <span>
#include <string>
#include <string_view>

#include <windows.h>

#include "vcl/gdi.h"
#include "vcl/graphics.h"

namespace vcl {

// The canvas's drawing attributes: they stay as set from one call to the next.
struct TPen {
    TColor Color = clBlack;
    int Width = 1;  // solid
};
struct TBrush {
    TColor Color = clWhite;  // solid
};
struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;  // points
    bool Bold = false;
    TColor Color = clWindowText;
};

class TCanvas {
public:
    explicit TCanvas(HDC dc);
    // A window's canvas: each call draws on the window at once, or on the DC
    // of a paint cycle that DrawingOn lends it.
    explicit TCanvas(HWND window);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    HDC Handle() const { return dc_; }

    // While it lives, a window's canvas draws on this DC instead.
    class DrawingOn {
    public:
        DrawingOn(TCanvas &canvas, HDC dc) : canvas_(canvas), previous_(canvas.lent_) { canvas.lent_ = dc; }
        ~DrawingOn() { canvas_.lent_ = previous_; }
        DrawingOn(const DrawingOn &) = delete;
        DrawingOn &operator=(const DrawingOn &) = delete;

    private:
        TCanvas &canvas_;
        HDC previous_;
    };

    // Drawing with the attributes: lines with the pen (the end point not
    // painted), shapes filled with the brush and outlined with the pen, texts
    // in the font, opaque on the brush's colour (Windows-1250, DrawText flags).
    TPen Pen;
    TBrush Brush;
    TFont Font;
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int left, int top, int right, int bottom);
    void Polygon(std::span<const POINT> points);
    void FillRect(const RECT &rect);
    void DrawText(std::string_view text, RECT &rect, UINT flags);
    // The metrics of Font.
    TEXTMETRICW FontMetrics();

    // The calls below draw on the DC of a canvas made for one, with objects of
    // their own. Texts are drawn in this font and colour, on a transparent background.
    void SetFont(const vcl::Font &font, TColor color);

    void FillRect(const RECT &rect, TColor color);
    // A line from `from` up to, not including, `to`.
    void Line(POINT from, POINT to, TColor color);

    // Windows-1250 text; flags as DrawText takes them (DT_CALCRECT measures
    // into rect).
    void DrawTextRect(std::string_view text, RECT &rect, UINT flags);
    SIZE TextExtent(std::string_view text);
    TEXTMETRICW TextMetrics();

private:
    // Runs draw(dc) on the DC at hand with the attributes selected.
    template <class Draw>
    void WithAttributes(Draw draw);
    void Realise(HDC dc);

    HDC dc_;
    int savedState_;
    HWND window_ = nullptr;
    HDC lent_ = nullptr;
    POINT penPos_{};
    // The GDI objects made for the attributes, remade when they change.
    vcl::Pen pen_;
    TPen penMade_;
    vcl::Brush brush_;
    TBrush brushMade_;
    vcl::Font font_;
    TFont fontMade_;
    int fontDpi_ = 0;
};

}  // namespace vcl
