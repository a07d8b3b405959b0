#pragma once
// Owners of GDI objects and device contexts. Each one is counted while it
// lives (vcl/live.h).
#include <utility>

#include <windows.h>

#include "vcl/graphics.h"
#include "vcl/live.h"

namespace vcl {

template <class Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {
        if (handle_) detail::CountUp(detail::Counted::GdiObject);
    }
    ~GdiObject() { reset(); }
    GdiObject(GdiObject &&other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject &operator=(GdiObject &&other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    GdiObject(const GdiObject &) = delete;
    GdiObject &operator=(const GdiObject &) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset() {
        if (handle_) {
            DeleteObject(handle_);
            detail::CountDown(detail::Counted::GdiObject);
            handle_ = nullptr;
        }
    }

private:
    Handle handle_ = nullptr;
};

using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;
using Pen = GdiObject<HPEN>;

// Raises rtl::Exception when the system cannot create the object. A canvas
// font asks for the system's own character set (DEFAULT_CHARSET).
Font MakeFont(const FontDef &def, BYTE charset = EASTEUROPE_CHARSET);
Brush MakeSolidBrush(TColor color);
Pen MakeSolidPen(TColor color, int width = 1);

// GetDC / ReleaseDC; a null window stands for the screen. With
// `wholeWindow` the DC covers the frame too (GetWindowDC).
class WindowDC {
public:
    explicit WindowDC(HWND window, bool wholeWindow = false);
    ~WindowDC();
    WindowDC(const WindowDC &) = delete;
    WindowDC &operator=(const WindowDC &) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// CreateCompatibleDC / DeleteDC.
class MemoryDC {
public:
    explicit MemoryDC(HDC compatible);
    ~MemoryDC();
    MemoryDC(const MemoryDC &) = delete;
    MemoryDC &operator=(const MemoryDC &) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

using Bitmap = GdiObject<HBITMAP>;

// BeginPaint / EndPaint.
class PaintDC {
public:
    explicit PaintDC(HWND window);
    ~PaintDC();
    PaintDC(const PaintDC &) = delete;
    PaintDC &operator=(const PaintDC &) = delete;
    HDC get() const { return paint_.hdc; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

// Selects an object into a DC and puts the previous one back.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, previous_); }
    Selection(const Selection &) = delete;
    Selection &operator=(const Selection &) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace vcl
