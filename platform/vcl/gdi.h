#pragma once
// Owners of GDI objects and device contexts (vcl/handle.h). Each one is
// counted while it lives (vcl/live.h).
#include <windows.h>

#include "vcl/graphics.h"
#include "vcl/handle.h"
#include "vcl/live.h"

namespace vcl {

namespace detail {

// A handle policy whose owners are counted as `What` while they live.
template <class Policy, Counted What>
struct CountedPolicy : Policy {
    static bool Close(typename Policy::Type value) noexcept {
        const bool closed = Policy::Close(value);
        CountDown(What);
        return closed;
    }
    static void Taken() noexcept { CountUp(What); }
};

}  // namespace detail

template <class Handle>
using GdiObject = UniqueAny<detail::CountedPolicy<handle_policy::GdiObject<Handle>, detail::Counted::GdiObject>>;

using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;
using Pen = GdiObject<HPEN>;
using Bitmap = GdiObject<HBITMAP>;

// Raise rtl::Exception when the system cannot create the object. A canvas
// font asks for the system's own character set (DEFAULT_CHARSET).
Font MakeFont(const FontDef &def, BYTE charset = EASTEUROPE_CHARSET);
Brush MakeSolidBrush(TColor color);
Pen MakeSolidPen(TColor color, int width = 1);

// GetDC / ReleaseDC; a null window stands for the screen. With
// `wholeWindow` the DC covers the frame too (GetWindowDC).
class WindowDC {
public:
    explicit WindowDC(HWND window, bool wholeWindow = false);
    HDC get() const { return owner_.get().dc; }

private:
    UniqueAny<detail::CountedPolicy<handle_policy::WindowDc, detail::Counted::DC>> owner_;
};

// CreateCompatibleDC / DeleteDC.
class MemoryDC {
public:
    explicit MemoryDC(HDC compatible);
    HDC get() const { return owner_.get(); }

private:
    UniqueAny<detail::CountedPolicy<handle_policy::MemoryDc, detail::Counted::DC>> owner_;
};

// BeginPaint / EndPaint.
class PaintDC {
public:
    explicit PaintDC(HWND window);
    HDC get() const { return owner_.get().paint.hdc; }

private:
    UniqueAny<detail::CountedPolicy<handle_policy::Paint, detail::Counted::DC>> owner_;
};

// Selects an object into a DC and puts the previous one back.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : owner_(handle_policy::SelectedObject{dc, SelectObject(dc, object)}) {}

private:
    UniqueAny<handle_policy::Selected> owner_;
};

}  // namespace vcl
