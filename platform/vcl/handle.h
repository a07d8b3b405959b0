#pragma once
// Owners of Win32 handles: one move-only template, and for each kind of
// handle a small policy that names its type, its invalid value and how it is
// given back. Header-only, so programs that do not link the form layer use
// it too.
//
// A policy:
//   using Type = ...;                      // the handle, or a small struct
//   static Type Invalid() noexcept;        // optional: the value that owns
//                                          // nothing, else Type{}
//   static bool Close(Type) noexcept;      // gives it back; false on failure
//   static void Taken() noexcept;          // optional: one more owner lives
#include <utility>

#include <windows.h>

namespace vcl {

template <class Policy>
class UniqueAny {
public:
    using Type = typename Policy::Type;

    UniqueAny() noexcept = default;
    explicit UniqueAny(Type value) noexcept : value_(value) {
        if constexpr (requires { Policy::Taken(); }) {
            if (valid()) Policy::Taken();
        }
    }
    ~UniqueAny() { reset(); }
    UniqueAny(UniqueAny &&other) noexcept : value_(std::exchange(other.value_, Invalid())) {}
    UniqueAny &operator=(UniqueAny &&other) noexcept {
        if (this != &other) {
            reset();
            value_ = std::exchange(other.value_, Invalid());
        }
        return *this;
    }
    UniqueAny(const UniqueAny &) = delete;
    UniqueAny &operator=(const UniqueAny &) = delete;

    const Type &get() const noexcept { return value_; }
    bool valid() const noexcept { return !(value_ == Invalid()); }
    explicit operator bool() const noexcept { return valid(); }

    // Gives the handle back now; false when there was none or the system
    // reported a failure (GetLastError tells which).
    bool close() noexcept {
        if (!valid()) return false;
        return Policy::Close(std::exchange(value_, Invalid()));
    }
    void reset() noexcept { close(); }
    // Gives up ownership without closing (never for a counted owner: its
    // count would stay up).
    Type release() noexcept
        requires(!requires { Policy::Taken(); })
    {
        return std::exchange(value_, Invalid());
    }

private:
    static Type Invalid() noexcept {
        if constexpr (requires { Policy::Invalid(); }) {
            return Policy::Invalid();
        } else {
            return Type{};
        }
    }

    Type value_ = Invalid();
};

namespace handle_policy {

// A handle that is null when it owns nothing, given back by one call that
// returns nonzero on success.
template <class Handle, auto CloseFunction>
struct NullInvalid {
    using Type = Handle;
    static bool Close(Type handle) noexcept { return CloseFunction(handle) != 0; }
};

// A kernel handle whose failure value is INVALID_HANDLE_VALUE (files).
struct File {
    using Type = HANDLE;
    static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static bool Close(Type handle) noexcept { return CloseHandle(handle) != FALSE; }
};

// A GDI object (a font, brush, pen or bitmap) and a DC of its own
// (CreateCompatibleDC).
template <class Handle>
using GdiObject = NullInvalid<Handle, DeleteObject>;
using MemoryDc = NullInvalid<HDC, DeleteDC>;

// A DC of a window (GetDC / GetWindowDC), given back with ReleaseDC.
struct WindowDcPair {
    HWND window = nullptr;
    HDC dc = nullptr;
    friend bool operator==(const WindowDcPair &, const WindowDcPair &) = default;
};

struct WindowDc {
    using Type = WindowDcPair;
    static bool Close(Type pair) noexcept { return ReleaseDC(pair.window, pair.dc) != 0; }
};

// A paint cycle of a window (BeginPaint / EndPaint).
struct PaintCycle {
    HWND window = nullptr;
    PAINTSTRUCT paint{};
    friend bool operator==(const PaintCycle &a, const PaintCycle &b) { return a.window == b.window; }
};

struct Paint {
    using Type = PaintCycle;
    static bool Close(Type cycle) noexcept { return EndPaint(cycle.window, &cycle.paint) != FALSE; }
};

// An object selected into a DC; closing selects the previous one again.
struct SelectedObject {
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
    friend bool operator==(const SelectedObject &, const SelectedObject &) = default;
};

struct Selected {
    using Type = SelectedObject;
    static bool Close(Type selected) noexcept { return SelectObject(selected.dc, selected.previous) != nullptr; }
};

}  // namespace handle_policy

// Process, thread, event and other kernel handles whose failure value is null.
using UniqueHandle = UniqueAny<handle_policy::NullInvalid<HANDLE, CloseHandle>>;
using UniqueFile = UniqueAny<handle_policy::File>;
using UniqueDesktop = UniqueAny<handle_policy::NullInvalid<HDESK, CloseDesktop>>;
using UniqueHook = UniqueAny<handle_policy::NullInvalid<HHOOK, UnhookWindowsHookEx>>;
using UniqueModule = UniqueAny<handle_policy::NullInvalid<HMODULE, FreeLibrary>>;

// The two handles of a started process.
struct UniqueProcess {
    UniqueHandle process;
    UniqueHandle thread;
    DWORD id = 0;

    UniqueProcess() noexcept = default;
    explicit UniqueProcess(const PROCESS_INFORMATION &started) noexcept
        : process(started.hProcess), thread(started.hThread), id(started.dwProcessId) {}
};

}  // namespace vcl
