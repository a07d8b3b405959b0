#pragma once
// Drives PelvantoControls.exe from another program as a user would, through
// the window's contract (controls_window.h): it finds the controls by class,
// style and caption, posts keys, characters and clicks to them and reads
// their texts back.
//
// Posted messages are handled in order by the program's one thread; Settle
// posts a marker behind them (a text limit for the value edit, which nobody
// types that far) and waits until the program has taken it, twice, so that
// the characters a key makes are handled as well.
#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace controlsdrive {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window's controls, as the contract names them.
struct ControlsWindow {
    HWND window = nullptr;
    HWND upper = nullptr, lower = nullptr;                 // the read-only EDITs, top to bottom
    HWND upperReadout = nullptr, lowerReadout = nullptr;  // the labels "Text=[...", top to bottom
    HWND value = nullptr;                                  // the writable EDIT
    HWND outcome = nullptr;                                // the label right of "QueryInput"
    HWND dialogType = nullptr;                             // the drop-down list
    HWND events = nullptr;                                 // the list box
};

std::wstring Text(HWND window);
std::string Utf8(const std::wstring &text);
std::wstring ClassOf(HWND window);
// A child by its exact caption; null when there is none.
HWND ChildWithText(HWND parent, const std::wstring &text);

class Driver {
public:
    // Drives the windows of the program with this process id, on the
    // calling thread's desktop.
    explicit Driver(DWORD process);

    // Waits for the window and finds its controls; raises Failure when a
    // control of the contract is missing.
    ControlsWindow FindWindow();
    const ControlsWindow &Window() const { return window_; }

    // A visible top-level window of the program other than its main one, of
    // the given class (#32770 for a message box) or caption; waits for it.
    HWND WaitForWindow(const std::wstring &classOrCaption);
    std::optional<HWND> OtherWindow() const;
    void WaitUntilGone(HWND window);

    // Key down and up, posted to the window.
    void Key(HWND target, UINT virtualKey);
    // Posted key down and up to the window that has the program's focus.
    void KeyToFocus(UINT virtualKey);
    // Typed characters, posted to the window.
    void Type(HWND target, const std::wstring &characters);
    // A push button or check box, clicked.
    void ClickButton(HWND button);
    HWND Button(const std::wstring &caption) const;
    // A left click at a point of the window's client area.
    void Click(HWND target, POINT point);
    // A new text for the value edit: all of it selected, then typed over.
    void EnterValue(const std::wstring &text);
    // Picks an item of the drop-down list by its text.
    void PickDialogType(const std::wstring &name);

    // Everything posted so far has been handled.
    void Settle();

    HWND Focus() const;
    // The edit's selection start and end (EM_GETSEL).
    std::pair<DWORD, DWORD> Selection(HWND edit) const;
    std::vector<std::wstring> Events() const;

private:
    void Post(HWND target, UINT message, WPARAM wParam, LPARAM lParam);

    DWORD process_;
    DWORD thread_ = 0;
    ControlsWindow window_;
    unsigned marker_;
};

}  // namespace controlsdrive
