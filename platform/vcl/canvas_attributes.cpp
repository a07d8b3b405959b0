// The canvas's drawing with its pen, brush and font, realised into GDI
// objects when they change.
#include <string>

#include "rtl/codepage.h"
#include "vcl/canvas.h"

namespace vcl {
namespace {

bool operator==(const TPen &a, const TPen &b) { return a.Color == b.Color && a.Width == b.Width; }
bool operator==(const TBrush &a, const TBrush &b) { return a.Color == b.Color; }
// Leaves the colour out: it is set on the DC when text is drawn, so a new colour needs no new
// font.
bool SameFace(const TFont &a, const TFont &b) { return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold; }

// Puts the DC's text colour and background back as they were.
class TextLook {
public:
    // Each Set call returns the value it replaces, so the initialisers change the DC and remember
    // its old look in one step.
    TextLook(HDC dc, COLORREF text, COLORREF background)
        : dc_(dc),
          text_(SetTextColor(dc, text)),
          background_(SetBkColor(dc, background)),
          mode_(SetBkMode(dc, OPAQUE)) {}
    ~TextLook() {
        SetTextColor(dc_, text_);
        SetBkColor(dc_, background_);
        SetBkMode(dc_, mode_);
    }
    TextLook(const TextLook &) = delete;
    TextLook &operator=(const TextLook &) = delete;

private:
    HDC dc_;
    COLORREF text_, background_;
    int mode_;
};

}  // namespace

// Runs before anything is selected. A pen, brush or font replaced here is no longer in a DC, since
// the selections of the previous drawing call have ended.
void TCanvas::Realise(HDC dc) {
    if (!pen_ || !(penMade_ == Pen)) {
        pen_ = MakeSolidPen(Pen.Color, Pen.Width);
        penMade_ = Pen;
    }
    if (!brush_ || !(brushMade_ == Brush)) {
        brush_ = MakeSolidBrush(Brush.Color);
        brushMade_ = Brush;
    }
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    // The resolution counts as well, as the same point size needs another pixel height on another
    // device.
    if (!font_ || !SameFace(fontMade_, Font) || fontDpi_ != dpi) {
        FontDef def;
        def.name = Font.Name.c_str();
        // Points are 1/72 inch: 8 points at 96 dpi give 10.67, which MulDiv rounds to 11.
        def.height = MulDiv(Font.Size, dpi, 72);
        def.bold = Font.Bold;
        // The face in the system's character set: it holds the regional names.
        font_ = MakeFont(def, DEFAULT_CHARSET);
        fontMade_ = Font;
        fontDpi_ = dpi;
    }
}

template <class Draw>
void TCanvas::WithAttributes(Draw draw) {
    auto drawOn = [&](HDC dc) {
        Realise(dc);
        const Selection pen(dc, pen_.get()), brush(dc, brush_.get()), font(dc, font_.get());
        draw(dc);
    };
    // The canvas's own DC comes first, then a lent one; only without either is the window's DC
    // taken, for this one call.
    if (HDC dc = dc_ ? dc_ : lent_) {
        drawOn(dc);
        return;
    }
    const WindowDC window(window_);
    drawOn(window.get());
}

// The position is kept here and not in the DC, because a window's canvas may get a different DC
// for each call.
void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
    WithAttributes([&](HDC dc) {
        MoveToEx(dc, penPos_.x, penPos_.y, nullptr);
        ::LineTo(dc, x, y);
    });
    penPos_ = {x, y};
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    WithAttributes([&](HDC dc) { ::Rectangle(dc, left, top, right, bottom); });
}

void TCanvas::Polygon(std::span<const POINT> points) {
    WithAttributes([&](HDC dc) { ::Polygon(dc, points.data(), static_cast<int>(points.size())); });
}

void TCanvas::FillRect(const RECT &rect) {
    // The brush is fetched inside the lambda, after Realise, which may just have replaced it.
    WithAttributes([&](HDC dc) { ::FillRect(dc, &rect, brush_.get()); });
}

void TCanvas::DrawText(std::string_view text, RECT &rect, UINT flags) {
    std::wstring wide = rtl::Cp1250ToWide(text);
    WithAttributes([&](HDC dc) {
        // Lives only inside the lambda, so the DC has its old colours back before the font is
        // deselected.
        const TextLook look(dc, ColorToRGB(Font.Color), ColorToRGB(Brush.Color));
        ::DrawTextW(dc, wide.data(), static_cast<int>(wide.size()), &rect, flags);
    });
}

TEXTMETRICW TCanvas::FontMetrics() {
    TEXTMETRICW metrics{};
    // Goes through the attributes so that Font is the font selected while the DC is measured.
    WithAttributes([&](HDC dc) { GetTextMetricsW(dc, &metrics); });
    return metrics;
}

}  // namespace vcl
