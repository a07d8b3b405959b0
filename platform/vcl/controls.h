#pragma once
// The base of every control: a real child window whose window text is its
// caption, owned by its form. A control is created in code with its owner
// and placed by SetParent and SetBounds, or built from one line of a form's
// definition, which places it through the same calls.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <windows.h>

#include "vcl/canvas.h"
#include "vcl/definition.h"
#include "vcl/gdi.h"
#include "vcl/window.h"

namespace vcl {

class Tooltip;

class TControl {
public:
    // Built from a definition's line, on the given parent.
    TControl(TForm &form, const ParentLook &parent, const ControlDef &def, TColor defaultColor);
    // Created in code: the owner frees the control. It lies on the owner at
    // first, with the owner's font and the next place in its tab order.
    TControl(TForm &owner, TColor defaultColor);
    virtual ~TControl();
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    HWND Handle() const { return window_.get(); }
    const std::string &Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TForm &Form() const { return form_; }

    std::string Caption() const;
    void SetCaption(std::string_view text);

    // Moves the control onto the form's client area or onto a control
    // (a panel); it takes over the new parent's font.
    void SetParent(TForm &parent);
    void SetParent(const TControl &parent);
    // The place on the parent, in the parent's client pixels.
    RECT BoundsRect() const;
    void SetBounds(int left, int top, int width, int height);
    // Places a control created in code as a definition's line says: name,
    // parent, place (a width or height of 0 keeps the current one), tab
    // order, font, colour and, when not empty, the text.
    void ApplyDefinition(const ParentLook &parent, const ControlDef &def);

    int TabOrder() const { return tabOrder_; }
    // -1 takes the control out of the tab order.
    void SetTabOrder(int order);
    // In the tab order, visible and enabled.
    bool CanFocus() const;
    void SetFocus();
    // What a control placed on this one takes over.
    ParentLook Look() const { return {Handle(), fontDef_, color_}; }

    // The hint shows as a tooltip over the control while ShowHint is on.
    const std::string &Hint() const { return hint_; }
    void SetHint(std::string text);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    // Paints the control at once, frame and children included.
    void Repaint();

    NotifyEvent OnClick;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    virtual void Click();

    // The form's active control changed to this control (Enter) or from it
    // (Exit): the platform's own steps, then DoEnter or DoExit.
    virtual void Enter() { DoEnter(); }
    void Exit() { DoExit(); }

    // The form is about to take the key as a dialog key (Tab, Enter,
    // Escape); the control with the focus sees it first and may set it to 0,
    // which stops the form's action.
    virtual void DialogKey(uint16_t &, TShiftState) {}

    // A stored property of the control's own class, through its writer;
    // raises rtl::Exception for a property the class does not have.
    virtual void SetProperty(const PropertyDef &property);

    // What the parent window hears about this control (WM_COMMAND, WM_NOTIFY).
    virtual void Command(WORD code);
    virtual LRESULT Notify(const NMHDR &header);
    // The brush a system control's background is painted with, its colours
    // set into the DC (WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC); null: the class's own.
    virtual HBRUSH BackgroundBrush(HDC) { return nullptr; }

    // The window was destroyed with its parent.
    void WindowDestroyed() noexcept { window_.forget(); }

protected:
    // Fire OnEnter and OnExit.
    virtual void DoEnter();
    virtual void DoExit();

    // Creates the control's window at its stored place; `defaultSize` stands
    // in for a width or height of 0. A target is given for the layer's own
    // window classes; the others get the control's font.
    void CreateControlWindow(const ControlDef &def, const wchar_t *className, DWORD style, DWORD exStyle,
                             SIZE defaultSize, MessageTarget *target = nullptr);
    // The same for a control created in code: at (0, 0) on its parent, of
    // the given size, with no text.
    void CreateControlWindow(const wchar_t *className, DWORD style, DWORD exStyle, SIZE size,
                             MessageTarget *target = nullptr);

    const FontDef &FontDefOf() const { return fontDef_; }
    const Font &GdiFont() const { return *font_; }
    TColor Color() const { return color_; }

    Window window_;

private:
    void CreateWindowWith(WindowParams &params, MessageTarget *target);
    void UseParent(const ParentLook &parent);
    void UseFont(const FontDef &font);

    TForm &form_;
    std::string name_;
    int tabOrder_;
    HWND parent_;
    FontDef fontDef_;
    TColor color_;
    const Font *font_;
    bool systemClass_ = true;  // a system window class: it takes WM_SETFONT
    std::string hint_;
    bool showHint_ = false;
    std::unique_ptr<Tooltip> tooltip_;  // goes before the window it watches
};

// The key state of the moment; Alt also for a system key message.
TShiftState ShiftStateOf(UINT keyMessage);

// A control of the layer's own window class: its messages come to the object.
class TCustomControl : public TControl, public MessageTarget {
public:
    using TControl::TControl;

    void MessageFailed(std::exception_ptr error) noexcept override;

protected:
    // Paints the whole client area (also for WM_PRINTCLIENT); the canvas
    // holds the control's font and font colour.
    virtual void Paint(TCanvas &canvas, const RECT &client) = 0;
    // The caption changed (its window text was set).
    virtual void TextChanged() {}
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintInto(HWND window, HDC dc);
};

// The builder of every control class: ControlClass::create. The form owns
// the new control from its constructor on.
template <class Control>
TControl &MakeControl(TForm &form, const ParentLook &parent, const ControlDef &def) {
    return *new Control(form, parent, def);
}

// The same for a class that is created with its owner alone: the
// definition's line places it as code would.
template <class Control>
TControl &MakeOwnedControl(TForm &form, const ParentLook &parent, const ControlDef &def) {
    Control &control = *new Control(form);
    control.ApplyDefinition(parent, def);
    return control;
}

}  // namespace vcl
