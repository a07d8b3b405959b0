// The show of a form, modal or not.
#include <utility>
#include <vector>

#include "vcl/forms.h"
#include "vcl/message_pump.h"

namespace vcl {
namespace {

// Disables every visible, enabled top-level window of the thread but one,
// and enables them again when it goes.
class ThreadWindowsDisabled {
public:
    explicit ThreadWindowsDisabled(HWND except) : except_(except) {
        EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        for (HWND window : windows_) EnableWindow(window, FALSE);
    }
    ~ThreadWindowsDisabled() {
        for (HWND window : windows_)
            if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    ThreadWindowsDisabled(const ThreadWindowsDisabled &) = delete;
    ThreadWindowsDisabled &operator=(const ThreadWindowsDisabled &) = delete;

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM self) noexcept {
        auto *disabled = reinterpret_cast<ThreadWindowsDisabled *>(self);
        try {
            if (window != disabled->except_ && IsWindowVisible(window) && IsWindowEnabled(window))
                disabled->windows_.push_back(window);
            return TRUE;
        } catch (...) {
            return FALSE;
        }
    }

    HWND except_;
    std::vector<HWND> windows_;
};

}  // namespace

int TForm::ShowModal() {
    if (!Handle()) throw rtl::Exception("Okna " + name_ + " ni ve\xE8");
    if (modal_ || Visible()) throw rtl::Exception("Vidnega okna " + name_ + " ni mogo\xE8" "e prikazati modalno");
    const HWND previousActive = GetActiveWindow();
    modalResult_ = mrNone;
    handlerError_ = nullptr;
    lastFocus_ = nullptr;
    int result = mrCancel;
    {
        // The others are enabled again before the form hides, so the
        // activation can go back to one of them.
        struct Hide {
            TForm &form;
            ~Hide() {
                form.modal_ = false;
                if (form.Handle()) ShowWindow(form.Handle(), SW_HIDE);
            }
        } hide{*this};
        const ThreadWindowsDisabled disabled(Handle());
        modal_ = true;
        Show();
        result = RunModalLoop();
    }
    if (previousActive && IsWindow(previousActive) && IsWindowVisible(previousActive))
        SetActiveWindow(previousActive);
    const std::exception_ptr error = std::exchange(handlerError_, nullptr);
    if (releasePending_) {
        releasePending_ = false;
        Release();  // may free this form now; nothing of it is used below
    }
    if (error) std::rethrow_exception(error);
    return result;
}

void TForm::Show() {
    PlaceOnShow();
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    FocusFirst();
}

int TForm::RunModalLoop() {
    while (modalResult_ == mrNone && !handlerError_) {
        int quitCode = 0;
        const Pumped pumped = PumpNext(quitCode);
        if (pumped == Pumped::Quit) {
            PostQuitMessage(quitCode);  // for the loop that waits for it
            return mrCancel;
        }
        if (pumped == Pumped::Failed) return mrCancel;
        if (!Handle()) return mrCancel;  // destroyed meanwhile
    }
    return handlerError_ ? mrCancel : modalResult_;
}

}  // namespace vcl
