#pragma once
// Windows of the layer: the owner of a window handle, the registration of
// the layer's own window classes, and the route from a window of such a
// class to the C++ object behind it.
#include <exception>
#include <string>
#include <vector>

#include <windows.h>

namespace vcl {

// The module this code lives in (the DLL or the program).
HINSTANCE ModuleInstance();

// Receives the messages of a window of one of the layer's classes.
class MessageTarget {
public:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // HandleMessage raised an error, which goes no further into Windows.
    virtual void MessageFailed(std::exception_ptr error) noexcept = 0;

protected:
    ~MessageTarget() = default;
};

// The target behind a window of the layer's classes; null for any other window.
MessageTarget *TargetOf(HWND window);

struct WindowParams {
    const wchar_t *className;
    std::wstring text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT bounds{};  // left, top, right, bottom; relative to the parent for a child
    HWND parent = nullptr;
    int id = 0;  // control id of a child
};

// Owns one window and destroys it when it goes. A window with a target is of
// one of the layer's own classes: the class is registered while at least one
// such window lives, so a DLL that is unloaded leaves no class behind, and the
// window is detached from its target before it is destroyed, so no message
// reaches an object that is going away.
class Window {
public:
    Window() = default;
    // Creates the window; raises rtl::Exception when that fails.
    explicit Window(const WindowParams &params, MessageTarget *target = nullptr);
    ~Window() { reset(); }
    Window(Window &&other) noexcept;
    Window &operator=(Window &&other) noexcept;
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    HWND get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset();
    // From now on no message of the window reaches its target.
    void detach() noexcept;
    // The window was destroyed by someone else (its parent, DestroyWindow).
    void forget() noexcept;

private:
    HWND handle_ = nullptr;
    std::wstring ownClass_;  // the layer's class this window holds registered
};

// Every window below `parent` (children, their children, ...), in the order
// EnumChildWindows gives them.
std::vector<HWND> ChildWindows(HWND parent);

// Before this module is unloaded (FreeLibrary, not the end of the process):
// every window of the layer's classes that still exists, with its children,
// gets the system's window procedure, so nothing dispatched later reaches
// code that is gone; those of this thread are destroyed, and the classes are
// unregistered. A window of another thread, which this thread may not
// destroy, lives on inert until its thread destroys it or ends; its class
// stays registered with the system's procedure, and a later load of the
// library takes the class back with its first window.
void RetireWindows() noexcept;

}  // namespace vcl
