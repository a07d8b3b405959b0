#pragma once
// Driving real windows from a test as a user would: find them, post keys
// and clicks to them, read their texts, take screenshots, count windows.
//
// The test's own thread shows the windows (ShowModal); a User plays the
// script on a thread of its own:
//
//   test_gui::User user([&](test_gui::User &u) {
//       HWND box = u.WaitForWindow(L"Pelvanto");
//       u.KeyToFocus(VK_RETURN);
//       u.WaitUntilHidden(box);
//   });
//   const int result = form->ShowModal();
//   EXPECT_EQ(user.Finish(), "");
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "vcl/handle.h"

namespace test_gui {

// A step of a script that could not be done (a window that did not come,
// a thread that did not answer).
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view text);

// --- windows of this process ----------------------------------------------

// The window's text (WM_GETTEXT), also of another thread's window.
std::wstring Text(HWND window);
std::string ClassName(HWND window);
// A visible top-level window of this process whose caption or class is the
// given one; null when there is none.
HWND FindTopLevel(std::wstring_view captionOrClass);
// A descendant by its text, or by its control id; null when there is none.
HWND FindChild(HWND parent, std::wstring_view text);
HWND FindChildById(HWND parent, int id);
// The place of a child on its parent, in the parent's client pixels.
RECT BoundsOnParent(HWND child);
// The focus window of the thread that owns the window (GetGUIThreadInfo).
HWND FocusOf(HWND window);
// The thread's top-level windows and all their descendants.
int CountWindows(DWORD threadId);
// The text of the tooltip that watches the window; none when no tooltip of
// its thread does.
std::optional<std::wstring> TooltipText(HWND tool);
// The start and end of an edit's selection (EM_GETSEL).
std::pair<DWORD, DWORD> EditSelection(HWND edit);

// Saves the window, frame included, as it shows, as
// <build folder>/screenshots/<name>.bmp; returns that path.
std::string SaveScreenshot(HWND window, std::string_view name);
// The colour the window shows at a point of its client area.
COLORREF PixelAt(HWND window, POINT point);

// Puts the calling thread on a desktop of its own, before it creates any
// window, so that focus and activation are not shared with tests running at
// the same time. Under Wine the desktop is a virtual one that draws its own
// window frames. False when that could not be done.
bool UseOwnDesktop();

// Checks the condition every 10 ms until it holds (true) or the patience
// runs out (false).
bool WaitFor(const std::function<bool()> &condition,
             std::chrono::milliseconds patience = std::chrono::seconds(10));

// --- the user -------------------------------------------------------------

constexpr unsigned kShift = 1, kCtrl = 2, kAlt = 4;

class User {
public:
    // Starts the script on its own thread; construct it on the thread that
    // shows the windows.
    explicit User(std::function<void(User &)> script);
    ~User();
    User(const User &) = delete;
    User &operator=(const User &) = delete;

    // Waits for the script to end, handling the window thread's messages
    // meanwhile; returns the failure text, empty when the script succeeded.
    // A failed script closes the thread's windows, so a modal loop ends.
    std::string Finish();

    // For the script. Each step waits until the window thread has handled
    // what it posted; a step that cannot be done raises Failure.
    HWND WaitForWindow(std::wstring_view captionOrClass);
    void WaitUntilShown(HWND window);
    void WaitUntilHidden(HWND window);
    // Key down and up posted to the window, with Shift, Ctrl or Alt held
    // (their key state set for the window's thread for the time). The
    // window's message loop makes the characters, as with a real keyboard.
    void Key(HWND target, UINT virtualKey, unsigned shift = 0);
    // The same to the window thread's focus window.
    void KeyToFocus(UINT virtualKey, unsigned shift = 0);
    // A left click at a point of the window's client area, posted to the
    // window that a real click there would reach (a child of it, perhaps).
    void Click(HWND target, POINT point);
    void ClickCentre(HWND target);
    // One mouse message (WM_MOUSEMOVE, WM_RBUTTONDOWN, ...) at a point of the
    // window's client area, with the MK_ flags of the buttons and keys held.
    void Mouse(HWND target, UINT message, POINT point, WPARAM keys = 0);
    // The focus window of the window thread.
    HWND Focus() const;
    // Everything posted so far has been handled by the window thread.
    void Settle();

private:
    void Run(std::function<void(User &)> script);
    void Post(HWND target, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam);

    DWORD uiThread_;
    HDESK desktop_;
    vcl::UniqueHook hook_;
    vcl::UniqueHandle done_;
    std::mutex mutex_;
    std::condition_variable handled_;
    unsigned long posted_ = 0, seen_ = 0;
    std::string failure_;
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace test_gui
