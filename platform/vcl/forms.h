#pragma once
// Forms: top-level windows built from their stored definitions, shown
// modally, released by a deferred free.
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

#include "rtl/errors.h"
#include "vcl/controls.h"
#include "vcl/definition.h"
#include "vcl/gdi.h"
#include "vcl/window.h"

namespace vcl {

constexpr int mrNone = 0, mrOk = 1, mrCancel = 2;

class TButton;

class TForm : public MessageTarget {
public:
    // Builds the form and its controls from the definition, which outlives
    // the form, and binds the handlers the definition names; a name without
    // a handler is an error. The window has no owner and stays hidden.
    explicit TForm(const FormDef &def, std::initializer_list<EventBinding> handlers = {});
    virtual ~TForm();
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    HWND Handle() const { return window_.get(); }
    const std::string &Name() const { return name_; }
    std::string Caption() const;
    void SetCaption(std::string_view text);
    bool Visible() const;

    bool KeyPreview;
    KeyEvent OnKeyDown;

    // Setting a result other than mrNone ends the modal state.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // Shows the form and runs the thread's messages until it has a modal
    // result; every other visible, enabled top-level window of the thread is
    // disabled meanwhile. Then the form hides and the result is returned;
    // mrCancel when the modal state ended any other way (a quit message,
    // which is posted again, or the window destroyed). An error raised in a
    // handler ends the modal state and is raised here.
    int ShowModal();

    // Deferred free: the window and this object are destroyed when the
    // thread's message loop handles the release message (once the modal
    // state has ended, if it is shown). Call it once.
    void Release() noexcept;

    TControl *FindControl(std::string_view name) const;
    // The named control; raises rtl::Exception when there is none of that class.
    template <class Control>
    Control &Find(std::string_view name) const;

    // The control whose window this is, or null.
    TControl *ControlOf(HWND window) const;
    // Hands WM_COMMAND and WM_NOTIFY about a control to it.
    bool DispatchToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);
    // The form's keys before dispatch: KeyPreview, Tab, Enter and Escape.
    // True when the message has been handled.
    bool HandleKey(MSG &message);

    const Font &FontFor(const FontDef &wanted);
    int NextControlId() { return ++lastControlId_; }
    void MessageFailed(std::exception_ptr error) noexcept override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<TControl *> TabList() const;
    TControl *FocusedControl() const;
    // The first enabled button for which flag holds (the default or the cancel button).
    TButton *ButtonWith(bool (TButton::*flag)() const) const;
    void SelectNext(bool forward);
    void FocusFirst();
    void PaintBackground(HDC dc);
    int RunModalLoop();

    std::vector<std::unique_ptr<Font>> fonts_;
    std::vector<FontDef> fontDefs_;
    Window window_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::string name_;
    TColor color_;
    FontDef font_;
    int lastControlId_ = 0;
    int modalResult_ = mrNone;
    bool modal_ = false;
    bool releasePending_ = false;
    std::exception_ptr handlerError_;
    HWND lastFocus_ = nullptr;
};

template <class Control>
Control &TForm::Find(std::string_view name) const {
    auto *control = dynamic_cast<Control *>(FindControl(name));
    if (!control) throw rtl::Exception("Na oknu " + name_ + " ni kontrole " + std::string(name));
    return *control;
}

// Hands a key message to the form it is meant for, if any (see
// TForm::HandleKey). Message loops of the layer call it before dispatch.
bool IsFormMessage(MSG &message);

// Frees at once the released forms of this thread that still await their
// release message, and those whose window is gone; for a module that is
// about to be unloaded. A form of another thread is left to RetireWindows.
void FreeReleasedForms() noexcept;

// Owns a form for one call and releases it on every way out.
struct ReleaseForm {
    void operator()(TForm *form) const noexcept { form->Release(); }
};
template <class Form>
using FormPtr = std::unique_ptr<Form, ReleaseForm>;

template <class Form, class... Args>
FormPtr<Form> CreateForm(Args &&...args) {
    return FormPtr<Form>(new Form(std::forward<Args>(args)...));
}

}  // namespace vcl
