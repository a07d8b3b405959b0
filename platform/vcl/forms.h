#pragma once
// Forms: top-level windows built from their stored definitions, shown
// modally, released by a deferred free. A form owns its controls, those of
// its definition and those created in code with the form as their owner.
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

#include "rtl/errors.h"
#include "vcl/canvas.h"
#include "vcl/controls.h"
#include "vcl/definition.h"
#include "vcl/gdi.h"
#include "vcl/window.h"

namespace vcl {

constexpr int mrNone = 0, mrOk = 1, mrCancel = 2;

class TApplication;
class TButton;

class TForm : public MessageTarget {
public:
    // Builds the form and its controls from the definition, which outlives
    // the form, and binds the handlers the definition names; a name without
    // a handler is an error. The window has no owner and stays hidden.
    explicit TForm(const FormDef &def, std::initializer_list<EventBinding> handlers = {});
    // Created in code with the application object as its owner, which frees
    // it at the latest when it goes itself: no controls, no caption, a
    // sizeable frame with all border icons, the default font and colour,
    // hidden. The window's class is the given one.
    explicit TForm(TApplication &owner, const char *className = "TForm");
    virtual ~TForm();
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    HWND Handle() const { return window_.get(); }
    const std::string &Name() const { return name_; }
    std::string Caption() const;
    void SetCaption(std::string_view text);
    bool Visible() const;

    // The outer place on the screen, frame and caption bar included (vcl/formbounds.cpp).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetBounds(int left, int top, int width, int height);
    // The client area's size; setting it sizes the frame around it.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);

    bool KeyPreview;
    KeyEvent OnKeyDown;
    TPosition Position = TPosition::poDesigned;
    // The help topic of the form (vcl/application.h, HelpContext).
    int32_t HelpContext = 0;
    // What becomes of an error raised in a handler of the form or of its
    // controls; at first as the definition says.
    THandlerErrors HandlerErrors;
    // Paints the client area: in a paint cycle, for WM_PRINTCLIENT and on Repaint.
    NotifyEvent OnPaint;
    // Any button; the window keeps the mouse from a press until the last release.
    MouseEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseEvent OnMouseUp;

    // The form's canvas: it draws on the window at once, within OnPaint on
    // the paint cycle's DC.
    TCanvas &Canvas();
    // Paints the whole form now: the background, then OnPaint.
    void Repaint();

    // Setting a result other than mrNone ends the modal state.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // Shows the form and runs the thread's messages until it has a modal
    // result; every other visible, enabled top-level window of the thread is
    // disabled meanwhile. Then the form hides and the result is returned;
    // mrCancel when the modal state ended any other way (a quit message,
    // which is posted again, or the window destroyed). An error raised in a
    // handler ends the modal state and is raised here, unless HandlerErrors
    // says to show it.
    int ShowModal();
    // Shows the form, not modally, and gives the focus to the first control
    // of its tab order.
    void Show();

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

    // The control the form's focus is in, as its controls report it; null
    // when none (or one that does not report it).
    TControl *ActiveControl() const { return activeControl_; }
    // The active control changes: the last one exits, then the next one
    // enters. Unchanged, nothing happens.
    void ActiveControlChanged(TControl *next);
    // What a control placed on the form takes over.
    ParentLook Look() const { return {Handle(), font_, color_}; }

    // Hands WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR... about a control to it.
    bool DispatchToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);
    // The form's keys before dispatch: KeyPreview, Tab, Enter and Escape,
    // and Alt with a button's accelerator, which clicks it. True when the
    // message has been handled.
    bool HandleKey(MSG &message);

    const Font &FontFor(const FontDef &wanted);
    int NextControlId() { return ++lastControlId_; }
    // Ends the modal state with the error or shows it (HandlerErrors).
    void MessageFailed(std::exception_ptr error) noexcept override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class TControl;
    // A control comes into the form's ownership (its constructor) and
    // leaves it (its destructor).
    void Adopt(TControl *control);
    void Disown(TControl *control) noexcept;
    // After the last place of the tab order.
    int NextTabOrder() const;

    // Frees the controls it holds, the last created first.
    struct OwnedControls {
        std::vector<TControl *> list;
        OwnedControls() = default;
        OwnedControls(const OwnedControls &) = delete;
        OwnedControls &operator=(const OwnedControls &) = delete;
        ~OwnedControls() { FreeAll(); }
        void FreeAll() noexcept;
    };

    std::vector<TControl *> TabList() const;
    TControl *FocusedControl() const;
    // The focused control's key handlers see a dialog key before the form
    // acts on it; false when they stopped it (set it to 0).
    static bool OfferedFirst(TControl *focused, uint16_t &key, TShiftState shift);
    // The first enabled button for which flag holds (the default or the cancel button).
    TButton *ButtonWith(bool (TButton::*flag)() const) const;
    // Clicks the first enabled, visible button whose accelerator the character is.
    bool ClickAccelerator(wchar_t character);
    void PlaceOnShow();
    void SelectNext(bool forward);
    void FocusFirst();
    void PaintBackground(HDC dc);
    int RunModalLoop();
    // Paint and mouse messages for OnPaint and the mouse events; true when handled.
    bool HandlePaintOrMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void PaintInto(HDC dc);

    std::vector<std::unique_ptr<Font>> fonts_;
    std::vector<FontDef> fontDefs_;
    Window window_;
    TControl *activeControl_ = nullptr;
    OwnedControls controls_;
    std::string name_;
    TColor color_;
    FontDef font_;
    TBorderStyle borderStyle_;
    TBorderIcons borderIcons_;
    TApplication *owner_ = nullptr;
    int lastControlId_ = 0;
    int modalResult_ = mrNone;
    bool modal_ = false;
    bool releasePending_ = false;
    std::exception_ptr handlerError_;
    HWND lastFocus_ = nullptr;
    std::unique_ptr<TCanvas> canvas_;
};

template <class Control>
Control &TForm::Find(std::string_view name) const {
    auto *control = dynamic_cast<Control *>(FindControl(name));
    if (!control) throw rtl::Exception("Na oknu " + name_ + " ni kontrole " + std::string(name));
    return *control;
}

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
