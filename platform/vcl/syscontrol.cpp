/*
 * Puts a C++ object in front of a system control's own window procedure by subclassing the window.
 * After RouteMessages, SubclassProc passes the messages to HandleMessage, which turns keys,
 * characters, mouse buttons and focus changes into calls of virtuals or of the form and lets
 * DefaultHandler continue down the subclass chain. Key and character handlers get their value by
 * reference, so they can replace it or set it to 0 to stop it. Exceptions are caught in
 * SubclassProc and DialogKey and go to the form through MessageFailed.
 */
#include "vcl/syscontrol.h"

#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <string>
#include <utility>

#include "rtl/codepage.h"
#include "vcl/forms.h"

namespace vcl {
namespace {

// Windows identifies a subclass by procedure and id together, so installing and removing must use
// the same pair.
constexpr UINT_PTR kSubclassId = 1;

}  // namespace

TSystemControl::~TSystemControl() {
    // The subclass holds a raw pointer to this object, so it must come off while the window still
    // exists; a later message would otherwise reach a destroyed object.
    if (Handle()) RemoveWindowSubclass(Handle(), &SubclassProc, kSubclassId);
}

void TSystemControl::RouteMessages() {
    SetWindowSubclass(Handle(), &SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK TSystemControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR, DWORD_PTR self) {
    auto *control = reinterpret_cast<TSystemControl *>(self);
    // The last message a window gets. It bypasses HandleMessage, and the control is not touched
    // again after WindowDestroyed; the rest needs only the window handle.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, &SubclassProc, kSubclassId);
        control->WindowDestroyed();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // No exception may pass into Windows: the form decides what becomes of it.
    try {
        return control->HandleMessage(window, message, wParam, lParam);
    } catch (...) {
        control->MessageFailed(std::current_exception());
    }
    return 0;
}

LRESULT TSystemControl::DefaultHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT TSystemControl::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return KeyMessage(window, message, wParam, lParam);
        case WM_CHAR:
            return CharMessage(window, message, wParam, lParam);
        // Unlike the keys, a focus change goes to the window's class first, and the form hears of
        // it afterwards.
        case WM_SETFOCUS: {
            const LRESULT result = DefaultHandler(window, message, wParam, lParam);
            Form().ActiveControlChanged(this);
            return result;
        }
        case WM_KILLFOCUS: {
            const LRESULT result = DefaultHandler(window, message, wParam, lParam);
            FocusLost(reinterpret_cast<HWND>(wParam));
            return result;
        }
        case WM_LBUTTONDOWN:
            // Remembers where the press began, so a release whose press fell on another window
            // makes no click.
            pressed_ = true;
            break;
        case WM_LBUTTONUP: {
            const LRESULT result = DefaultHandler(window, message, wParam, lParam);
            RECT client{};
            GetClientRect(window, &client);
            const bool inside = PtInRect(&client, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            // The exchange stands first so that the flag is cleared even when the release falls
            // outside. The coordinates are signed: with the mouse captured, a release left of the
            // window may give x = -5, which is not inside.
            if (std::exchange(pressed_, false) && inside) Click();
            return result;
        }
        // The second press of a double click arrives as this message instead of WM_LBUTTONDOWN, so
        // pressed_ stays false and the release after it fires no further Click: the sequence gives
        // one Click and one DblClick.
        case WM_LBUTTONDBLCLK: {
            const LRESULT result = DefaultHandler(window, message, wParam, lParam);
            DblClick();
            return result;
        }
        default:
            break;
    }
    return DefaultHandler(window, message, wParam, lParam);
}

LRESULT TSystemControl::KeyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    uint16_t key = static_cast<uint16_t>(wParam);
    const TShiftState shift = ShiftStateOf(message);
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
        KeyDown(key, shift);
    else
        KeyUp(key, shift);
    if (key == 0) return 0;
    // The class gets the key as the handler left it, so a replaced key code takes effect here.
    return DefaultHandler(window, message, key, lParam);
}

LRESULT TSystemControl::CharMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::u16string typed(1, static_cast<char16_t>(wParam));
    const std::string narrow = rtl::Utf16ToCp1250(typed);
    // A character that converts to nothing is offered to KeyPress as 0 and goes no further unless
    // the handler puts another one in its place.
    char key = narrow.empty() ? '\0' : narrow[0];
    const char before = key;
    KeyPress(key);
    if (key == 0) return 0;
    // Only a changed character is converted back. An untouched one reaches the class as the
    // original UTF-16 unit, whatever the narrowing made of it.
    if (key != before) wParam = rtl::Cp1250ToUtf16(std::string(1, key))[0];
    return DefaultHandler(window, message, wParam, lParam);
}

void TSystemControl::FocusLost(HWND next) {
    // To another top-level window (a pop-up, a dialog, another program) the
    // form's active control stays: coming back is no entry.
    const HWND root = GetAncestor(Handle(), GA_ROOT);
    if (!next || next == Handle() || GetAncestor(next, GA_ROOT) != root) return;
    // The check leaves the form alone if it has already made another control active. When the
    // focus goes to a sibling of this kind, that control's WM_SETFOCUS follows and replaces the
    // null.
    if (Form().ActiveControl() == this) Form().ActiveControlChanged(nullptr);
}

void TSystemControl::DialogKey(uint16_t &key, TShiftState shift) {
    // As for a key message: an error stops the key here.
    try {
        KeyDown(key, shift);
        if (key == 0 || !TypesOnDialogKey(key)) return;
        char character = static_cast<char>(key);
        KeyPress(character);
        // Only a 0 travels back to the caller, as the sign that the key is used up; any other
        // change KeyPress makes to the character stays local.
        if (character == 0) key = 0;
    } catch (...) {
        key = 0;
        MessageFailed(std::current_exception());
    }
}

void TSystemControl::MessageFailed(std::exception_ptr error) noexcept { Form().MessageFailed(error); }

void TSystemControl::KeyDown(uint16_t &key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(key, shift);
}

void TSystemControl::KeyUp(uint16_t &key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(key, shift);
}

void TSystemControl::KeyPress(char &key) {
    if (OnKeyPress) OnKeyPress(key);
}

void TSystemControl::DblClick() {
    if (OnDblClick) OnDblClick();
}

}  // namespace vcl
