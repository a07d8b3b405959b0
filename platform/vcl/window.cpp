/*
 * Connects windows to C++ message targets and keeps the window classes they need registered. A
 * Window passes its target through CreateWindowExW, TargetWndProc stores it in the window's user
 * data, and messages then find it through TargetOf. g_classUsers counts the users of each class
 * and g_ownWindows lists the windows for RetireWindows; g_classesMutex guards both. The class is
 * acquired before the window is created and released after it is gone, because Windows refuses to
 * unregister a class that still has windows.
 */
#include "vcl/window.h"

#include <map>
#include <mutex>
#include <utility>

#include "rtl/codepage.h"
#include "vcl/last_error.h"
#include "vcl/live.h"

namespace vcl {
namespace {

LRESULT CALLBACK TargetWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The target arrives with this message. A message sent even earlier, such as WM_GETMINMAXINFO,
    // finds no target and gets the default processing.
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    MessageTarget *target = TargetOf(window);
    // The target was read just above, so it still receives this last message, while the window no
    // longer points to it.
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (!target) return DefWindowProcW(window, message, wParam, lParam);
    // No exception may pass into Windows: it is handed to the target here.
    try {
        return target->HandleMessage(window, message, wParam, lParam);
    } catch (...) {
        target->MessageFailed(std::current_exception());
    }
    // A message whose handler failed counts as answered with 0. For WM_NCCREATE that makes
    // CreateWindowExW fail; for WM_CREATE the creation goes on.
    return 0;
}

std::mutex g_classesMutex;
std::map<std::wstring, int> g_classUsers;
// Every live window of the layer's classes, by the class it holds.
std::map<HWND, std::wstring> g_ownWindows;

void AcquireClass(const std::wstring &name) {
    const std::lock_guard<std::mutex> lock(g_classesMutex);
    // Looking up a new name inserts it with a count of 0, which is why a failed registration
    // erases the entry before raising.
    int &users = g_classUsers[name];
    if (users == 0) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &TargetWndProc;
        windowClass.hInstance = ModuleInstance();
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = name.c_str();
        if (!RegisterClassExW(&windowClass)) {
            const DWORD error = GetLastError();
            // A class left from an earlier load of the module is accepted; the Window constructor
            // then checks which procedure it runs.
            if (error != ERROR_CLASS_ALREADY_EXISTS) {
                g_classUsers.erase(name);
                RaiseSystemError("RegisterClassExW", "window class " + rtl::WideToCp1250(name), error);
            }
        }
    }
    ++users;
}

void ReleaseClass(const std::wstring &name) noexcept {
    const std::lock_guard<std::mutex> lock(g_classesMutex);
    auto found = g_classUsers.find(name);
    // After RetireWindows has emptied the map there is nothing to give back, and a Window that
    // goes later ends here.
    if (found == g_classUsers.end()) return;
    // With two windows of a class the first release takes the count from 2 to 1 and keeps it
    // registered; the second reaches 0 and unregisters it.
    if (--found->second == 0) {
        UnregisterClassW(name.c_str(), ModuleInstance());
        g_classUsers.erase(found);
    }
}

BOOL CALLBACK AddChild(HWND child, LPARAM list) noexcept {
    try {
        reinterpret_cast<std::vector<HWND> *>(list)->push_back(child);
        return TRUE;
    } catch (...) {
        return FALSE;  // out of memory: the list ends here
    }
}

}  // namespace

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, &AddChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

HINSTANCE ModuleInstance() {
    HMODULE module = nullptr;
    // The address of a function in this code finds the right module even inside a DLL, where
    // GetModuleHandle(nullptr) would give the program. The reference count stays unchanged, so the
    // handle needs no FreeLibrary.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&TargetWndProc), &module);
    return module;
}

// The procedure is compared first because other classes may keep data of their own in the user
// data, which must not be read as a target. A detached window also gives null.
MessageTarget *TargetOf(HWND window) {
    if (!window || reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) != &TargetWndProc)
        return nullptr;
    return reinterpret_cast<MessageTarget *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

Window::Window(const WindowParams &params, MessageTarget *target) {
    if (target) {
        AcquireClass(params.className);
        ownClass_ = params.className;
    }
    handle_ = CreateWindowExW(params.exStyle, params.className, params.text.c_str(), params.style,
                              params.bounds.left, params.bounds.top,
                              params.bounds.right - params.bounds.left,
                              params.bounds.bottom - params.bounds.top, params.parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.id)), ModuleInstance(),
                              target);
    if (!handle_) {
        // Read before ReleaseClass, whose own system calls could overwrite the error code.
        const DWORD error = GetLastError();
        if (target) ReleaseClass(ownClass_);
        RaiseSystemError("CreateWindowExW", "window of class " + rtl::WideToCp1250(params.className), error);
    }
    detail::CountUp(detail::Counted::Window);
    if (!target) return;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle_, GWLP_WNDPROC)) != &TargetWndProc) {
        // The class outlived an earlier load of this library (see
        // RetireWindows) and runs the system's procedure: take it back.
        SetClassLongPtrW(handle_, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TargetWndProc));
        // The creation messages have already gone to the system's procedure, so the target is
        // stored by hand, and before the procedure that looks it up is installed. The window needs
        // its own GWLP_WNDPROC, since the class setting affects only windows created later.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TargetWndProc));
    }
    try {
        const std::lock_guard<std::mutex> lock(g_classesMutex);
        g_ownWindows[handle_] = ownClass_;
    } catch (...) {
        // A constructor that throws runs no destructor, so the window is destroyed here. Leaving
        // the try block has released the mutex, which forget() locks again.
        reset();
        throw;
    }
}

Window::Window(Window &&other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), ownClass_(std::move(other.ownClass_)) {
    // A moved-from string may still hold text, and a name left here would stand for a class this
    // object no longer holds.
    other.ownClass_.clear();
}

Window &Window::operator=(Window &&other) noexcept {
    if (this != &other) {
        reset();
        handle_ = std::exchange(other.handle_, nullptr);
        ownClass_ = std::move(other.ownClass_);
        other.ownClass_.clear();
    }
    return *this;
}

// forget() comes last: it drops the handle that DestroyWindow needs, and its release of the class
// can unregister it only once the window is gone.
void Window::reset() {
    if (!handle_) return;
    detach();
    DestroyWindow(handle_);
    forget();
}

void Window::detach() noexcept {
    if (TargetOf(handle_)) SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

// Without a handle it does nothing, so a second call neither lowers the live count nor releases
// the class twice. The lock is held only around the erase, because ReleaseClass takes the same
// non-recursive mutex.
void Window::forget() noexcept {
    if (!handle_) return;
    if (!ownClass_.empty()) {
        const std::lock_guard<std::mutex> lock(g_classesMutex);
        g_ownWindows.erase(handle_);
    }
    handle_ = nullptr;
    detail::CountDown(detail::Counted::Window);
    if (!ownClass_.empty()) {
        ReleaseClass(ownClass_);
        ownClass_.clear();
    }
}

namespace {

BOOL CALLBACK RetireChild(HWND window, LPARAM) noexcept {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    return TRUE;
}

bool OfThisThread(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

}  // namespace

// Every listed window is switched to the system's procedure before the first one is destroyed, so
// the messages that DestroyWindow sends run no code of this module. IsWindow is asked again at
// each later step, since destroying a parent also takes its children on the list.
void RetireWindows() noexcept {
    std::map<HWND, std::wstring> windows;
    std::map<std::wstring, int> classes;
    {
        const std::lock_guard<std::mutex> lock(g_classesMutex);
        // Both maps move into locals under the lock, so the window calls below run without holding
        // it.
        windows.swap(g_ownWindows);
        classes.swap(g_classUsers);
    }
    // No window may run this module's code any more, its children included
    // (a system control subclassed by a procedure of the layer, for one).
    for (const auto &[window, className] : windows) {
        if (!IsWindow(window)) continue;
        EnumChildWindows(window, &RetireChild, 0);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    }
    // Only the window's own thread may destroy it.
    for (const auto &[window, className] : windows)
        if (IsWindow(window) && OfThisThread(window)) DestroyWindow(window);
    const HINSTANCE module = ModuleInstance();
    for (const auto &[className, users] : classes) {
        // This fails while a window of the class still exists.
        if (UnregisterClassW(className.c_str(), module)) continue;
        // Windows of another thread hold the class: from now on it makes
        // windows with the system's procedure.
        for (const auto &[window, name] : windows) {
            if (name != className || !IsWindow(window)) continue;
            // The class is reached through one of its windows, so the first live one is enough.
            SetClassLongPtrW(window, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
            break;
        }
    }
}

}  // namespace vcl
