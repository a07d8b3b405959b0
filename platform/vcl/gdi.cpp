/*
 * Creates fonts, brushes, pens and device contexts and puts each under an owner that gives it back
 * and keeps the live counts. The GDI objects pass through Checked, while the DC classes build a
 * temporary owner and move it into owner_. Only the building counts, since a move does not call
 * Taken.
 */
#include "vcl/gdi.h"

#include "rtl/codepage.h"
#include "vcl/last_error.h"

namespace vcl {
namespace {

template <class Handle>
GdiObject<Handle> Checked(Handle handle, const char *call, const std::string &what) {
    if (!handle) RaiseLastError(call, what);
    return GdiObject<Handle>(handle);
}

}  // namespace

Font MakeFont(const FontDef &def, BYTE charset) {
    LOGFONTW font{};
    // A height of 11 gives -11; a positive value would mean the cell height, internal leading
    // included.
    font.lfHeight = -def.height;  // negative: the character height
    font.lfWeight = def.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = rtl::Cp1250ToWide(def.name);
    // At most 31 characters are copied, and the zeroed struct supplies the terminator.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return Checked(CreateFontIndirectW(&font), "CreateFontIndirectW",
                   std::string("font ") + def.name + ", height " + std::to_string(def.height));
}

Brush MakeSolidBrush(TColor color) {
    return Checked(CreateSolidBrush(ColorToRGB(color)), "CreateSolidBrush", "colour " + std::to_string(color));
}

Pen MakeSolidPen(TColor color, int width) {
    return Checked(CreatePen(PS_SOLID, width, ColorToRGB(color)), "CreatePen",
                   "colour " + std::to_string(color) + ", width " + std::to_string(width));
}

WindowDC::WindowDC(HWND window, bool wholeWindow) {
    const HDC dc = wholeWindow ? GetWindowDC(window) : GetDC(window);
    if (!dc) RaiseLastError(wholeWindow ? "GetWindowDC" : "GetDC", "DC of a window");
    // ReleaseDC needs the window as well as the DC, so the owner keeps both.
    owner_ = decltype(owner_)(handle_policy::WindowDcPair{window, dc});
}

MemoryDC::MemoryDC(HDC compatible) {
    const HDC dc = CreateCompatibleDC(compatible);
    if (!dc) RaiseLastError("CreateCompatibleDC", "memory DC");
    owner_ = decltype(owner_)(dc);
}

PaintDC::PaintDC(HWND window) {
    handle_policy::PaintCycle cycle{window, {}};
    BeginPaint(window, &cycle.paint);
    // EndPaint needs the PAINTSTRUCT that BeginPaint filled, so the whole cycle is kept.
    owner_ = decltype(owner_)(cycle);
}

}  // namespace vcl
