#pragma once
// Controls over a system window class (EDIT, ...). The window's messages
// come to the object first: HandleMessage sees each one and hands what it
// does not take to DefaultHandler, the class's own processing. Keys, clicks
// and the focus arrive at the per-message virtuals, which run before the
// class's own processing; the versions here fire the control's events.
#include <cstdint>
#include <exception>

#include "vcl/controls.h"

namespace vcl {

class TSystemControl : public TControl {
public:
    using TControl::TControl;
    ~TSystemControl() override;

    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    KeyPressEvent OnKeyPress;
    NotifyEvent OnDblClick;

    // KeyDown, then for a key that types on the control KeyPress with its
    // character (Tab, Enter and Escape type the character of their own code).
    void DialogKey(uint16_t &key, TShiftState shift) override;

protected:
    // From now on the window's messages come to HandleMessage; call it once
    // the window is created.
    void RouteMessages();

    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // A key or character set to 0 goes no further: the window's class never
    // sees it.
    virtual void KeyDown(uint16_t &key, TShiftState shift);
    virtual void KeyUp(uint16_t &key, TShiftState shift);
    virtual void KeyPress(char &key);
    virtual void DblClick();
    // Whether a dialog key also reaches KeyPress; none does here.
    virtual bool TypesOnDialogKey(uint16_t) const { return false; }
    // An error raised in one of the control's message handlers; the form
    // decides what becomes of it.
    virtual void MessageFailed(std::exception_ptr error) noexcept;

private:
    LRESULT KeyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CharMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The focus goes from the window to `next`: within the form that is a
    // change of its active control; to another top-level window it is not.
    void FocusLost(HWND next);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    bool pressed_ = false;  // the left button went down in the window
};

}  // namespace vcl
