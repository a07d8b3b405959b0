#include "test_gui.h"

#include <chrono>

namespace test_gui {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

// A thread message that marks a point in the window thread's queue; the
// hook sees it when the thread's loop takes it, which is after everything
// posted before it has been handled.
const UINT kSyncMessage = RegisterWindowMessageW(L"test_gui.sync");

thread_local User *t_user = nullptr;  // the User whose hook runs on this (window) thread

LPARAM KeyData(UINT virtualKey, bool up, bool alt) {
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    return static_cast<LPARAM>(1u | (scan << 16) | (alt ? (1u << 29) : 0u) | (up ? (3u << 30) : 0u));
}

const UINT kModifierKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};


// The window that a real click at this point of the target's client area
// reaches: the deepest visible child under it, unless that lets clicks
// through to its parent. The point becomes one of that window's.
HWND WindowAt(HWND target, POINT &point) {
    for (;;) {
        const HWND child = ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE);
        if (!child || child == target) return target;
        POINT screen = point;
        ClientToScreen(target, &screen);
        DWORD_PTR hit = HTCLIENT;
        SendMessageTimeoutW(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y), SMTO_ABORTIFHUNG, 5000, &hit);
        if (static_cast<LRESULT>(hit) == HTTRANSPARENT) return target;
        MapWindowPoints(target, child, &point, 1);
        target = child;
    }
}

BOOL CALLBACK CloseVisible(HWND window, LPARAM) noexcept {
    if (IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

}  // namespace

bool WaitFor(const std::function<bool()> &condition, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        Sleep(10);
    }
}

User::User(std::function<void(User &)> script)
    : uiThread_(GetCurrentThreadId()), desktop_(GetThreadDesktop(GetCurrentThreadId())) {
    done_ = vcl::UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    t_user = this;
    hook_ = vcl::UniqueHook(SetWindowsHookExW(WH_GETMESSAGE, &MessageHook, nullptr, uiThread_));
    thread_ = std::thread([this, script = std::move(script)]() mutable { Run(std::move(script)); });
}

User::~User() {
    Finish();
    hook_.reset();
    if (t_user == this) t_user = nullptr;
}

void User::Run(std::function<void(User &)> script) {
    std::string failure;
    try {
        if (!SetThreadDesktop(desktop_)) throw Failure("the user could not join the windows' desktop");
        script(*this);
    } catch (const std::exception &e) {
        failure = e.what();
    } catch (...) {
        failure = "the script failed";
    }
    if (!failure.empty()) EnumThreadWindows(uiThread_, &CloseVisible, 0);  // ends the modal loop that waits
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        failure_ = failure;
    }
    SetEvent(done_.get());
}

std::string User::Finish() {
    if (!finished_) {
        // The script may still wait for this thread to handle its messages.
        // A quit message is kept for the test to see.
        bool quit = false;
        WPARAM quitCode = 0;
        const HANDLE done = done_.get();
        while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    quit = true;
                    quitCode = message.wParam;
                    continue;
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        if (quit) PostQuitMessage(static_cast<int>(quitCode));
        thread_.join();
        finished_ = true;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

LRESULT CALLBACK User::MessageHook(int code, WPARAM wParam, LPARAM lParam) {
    try {
        const auto *message = reinterpret_cast<const MSG *>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && message->hwnd == nullptr &&
            message->message == kSyncMessage && t_user) {
            const std::lock_guard<std::mutex> lock(t_user->mutex_);
            t_user->seen_ = static_cast<unsigned long>(message->wParam);
            t_user->handled_.notify_all();
        }
    } catch (...) {
        // A hook lets nothing pass into Windows.
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void User::Settle() {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned long mark = ++posted_;
    if (!PostThreadMessageW(uiThread_, kSyncMessage, mark, 0)) throw Failure("cannot post to the window thread");
    if (!handled_.wait_for(lock, kPatience, [&] { return seen_ >= mark; }))
        throw Failure("the window thread did not handle its messages");
}

void User::Post(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PostMessageW(target, message, wParam, lParam)) throw Failure("cannot post to the window");
}

HWND User::WaitForWindow(std::wstring_view captionOrClass) {
    HWND window = nullptr;
    if (!WaitFor([&] { return (window = FindTopLevel(captionOrClass)) != nullptr; }))
        throw Failure("no window " + Utf8(captionOrClass) + " came");
    Settle();
    return window;
}

void User::WaitUntilShown(HWND window) {
    if (!WaitFor([&] { return IsWindowVisible(window) != FALSE; }))
        throw Failure("the window " + Utf8(Text(window)) + " was not shown");
    Settle();
}

void User::WaitUntilHidden(HWND window) {
    if (!WaitFor([&] { return !IsWindowVisible(window); }))
        throw Failure("the window " + Utf8(Text(window)) + " stayed open");
}

namespace {

// Holds modifier keys down in another thread's key state while it lives,
// and gives that thread its key state back on every way out.
class HeldModifiers {
public:
    HeldModifiers(DWORD thread, const std::vector<UINT> &keys)
        : thread_(thread), attached_(!keys.empty() && AttachThreadInput(GetCurrentThreadId(), thread, TRUE)) {
        if (!attached_) return;
        GetKeyboardState(saved_);
        BYTE state[256];
        std::copy(std::begin(saved_), std::end(saved_), state);
        for (UINT key : keys) state[key] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldModifiers() {
        if (!attached_) return;
        SetKeyboardState(saved_);
        AttachThreadInput(GetCurrentThreadId(), thread_, FALSE);
    }
    HeldModifiers(const HeldModifiers &) = delete;
    HeldModifiers &operator=(const HeldModifiers &) = delete;

private:
    DWORD thread_;
    bool attached_;
    BYTE saved_[256] = {};
};

}  // namespace

void User::Key(HWND target, UINT virtualKey, unsigned shift) {
    std::vector<UINT> held;
    for (unsigned i = 0; i < 3; ++i)
        if (shift & (1u << i)) held.push_back(kModifierKeys[i]);
    // The receiving thread reads the modifiers from its key state.
    const HeldModifiers modifiers(uiThread_, held);
    const bool alt = (shift & kAlt) != 0;
    const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
    for (UINT key : held) Post(target, down, key, KeyData(key, false, alt));
    Post(target, down, virtualKey, KeyData(virtualKey, false, alt));
    Post(target, up, virtualKey, KeyData(virtualKey, true, alt));
    for (auto key = held.rbegin(); key != held.rend(); ++key) Post(target, up, *key, KeyData(*key, true, alt));
    Settle();
}

HWND User::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(uiThread_, &info)) return nullptr;
    return info.hwndFocus;
}

void User::KeyToFocus(UINT virtualKey, unsigned shift) {
    // A window just shown may not have taken the focus yet: wait for a
    // focus window that lives in a shown window.
    HWND focus = nullptr;
    if (!WaitFor([&] {
            focus = Focus();
            return focus && IsWindow(focus) && IsWindowVisible(GetAncestor(focus, GA_ROOT));
        }))
        throw Failure("no window has the focus");
    Key(focus, virtualKey, shift);
}

void User::Click(HWND target, POINT point) {
    target = WindowAt(target, point);
    const LPARAM at = MAKELPARAM(point.x, point.y);
    Post(target, WM_MOUSEMOVE, 0, at);
    Post(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Post(target, WM_LBUTTONUP, 0, at);
    Settle();
}

void User::Mouse(HWND target, UINT message, POINT point, WPARAM keys) {
    Post(target, message, keys, MAKELPARAM(point.x, point.y));
    Settle();
}

void User::ClickCentre(HWND target) {
    RECT client{};
    GetClientRect(target, &client);
    Click(target, {client.right / 2, client.bottom / 2});
}

}  // namespace test_gui
