#include "vcl/gdi.h"

#include "rtl/codepage.h"
#include "rtl/errors.h"

namespace vcl {
namespace {

template <class Handle>
GdiObject<Handle> Checked(Handle handle, const char *what) {
    if (!handle) throw rtl::Exception(std::string("Ni mogo\xE8" "e ustvariti ") + what);
    return GdiObject<Handle>(handle);
}

}  // namespace

Font MakeFont(const FontDef &def, BYTE charset) {
    LOGFONTW font{};
    font.lfHeight = -def.height;  // negative: the character height
    font.lfWeight = def.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = rtl::Cp1250ToWide(def.name);
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return Checked(CreateFontIndirectW(&font), "pisave");
}

Brush MakeSolidBrush(TColor color) {
    return Checked(CreateSolidBrush(ColorToRGB(color)), "\xE8opi\xE8" "a");
}

Pen MakeSolidPen(TColor color, int width) {
    return Checked(CreatePen(PS_SOLID, width, ColorToRGB(color)), "peresa");
}

WindowDC::WindowDC(HWND window, bool wholeWindow) {
    const HDC dc = wholeWindow ? GetWindowDC(window) : GetDC(window);
    if (!dc) throw rtl::Exception("Ni mogo\xE8" "e dobiti risalne povr\x9Aine okna");
    owner_ = decltype(owner_)(handle_policy::WindowDcPair{window, dc});
}

MemoryDC::MemoryDC(HDC compatible) {
    const HDC dc = CreateCompatibleDC(compatible);
    if (!dc) throw rtl::Exception("Ni mogo\xE8" "e ustvariti risalne povr\x9Aine v pomnilniku");
    owner_ = decltype(owner_)(dc);
}

PaintDC::PaintDC(HWND window) {
    handle_policy::PaintCycle cycle{window, {}};
    BeginPaint(window, &cycle.paint);
    owner_ = decltype(owner_)(cycle);
}

}  // namespace vcl
