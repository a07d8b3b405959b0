#pragma once
// The base of every control: a real child window whose window text is its
// caption, built from one line of a form's definition.
#include <string>
#include <string_view>

#include <windows.h>

#include "vcl/canvas.h"
#include "vcl/definition.h"
#include "vcl/gdi.h"
#include "vcl/window.h"

namespace vcl {

class TControl {
public:
    TControl(TForm &form, const ParentLook &parent, const ControlDef &def, TColor defaultColor);
    virtual ~TControl() = default;
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    HWND Handle() const { return window_.get(); }
    const std::string &Name() const { return name_; }
    TForm &Form() const { return form_; }

    std::string Caption() const;
    void SetCaption(std::string_view text);

    // The place on the parent, in the parent's client pixels.
    RECT BoundsRect() const;
    int TabOrder() const { return tabOrder_; }
    // In the tab order, visible and enabled.
    bool CanFocus() const;
    // What a control placed on this one takes over.
    ParentLook Look() const { return {Handle(), fontDef_, color_}; }

    NotifyEvent OnClick;
    virtual void Click();

    // What the parent window hears about this control (WM_COMMAND, WM_NOTIFY).
    virtual void Command(WORD code);
    virtual LRESULT Notify(const NMHDR &header);

    // The window was destroyed with its parent.
    void WindowDestroyed() noexcept { window_.forget(); }

protected:
    // Creates the control's window at its stored place; `defaultSize` stands
    // in for a width or height of 0. A target is given for the layer's own
    // window classes; the others get the control's font.
    void CreateControlWindow(const ControlDef &def, const wchar_t *className, DWORD style, DWORD exStyle,
                             SIZE defaultSize, MessageTarget *target = nullptr);

    const FontDef &FontDefOf() const { return fontDef_; }
    const Font &GdiFont() const { return *font_; }
    TColor Color() const { return color_; }

    Window window_;

private:
    TForm &form_;
    std::string name_;
    int tabOrder_;
    HWND parent_;
    FontDef fontDef_;
    TColor color_;
    const Font *font_;
};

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

}  // namespace vcl

namespace vcl {

// The builder of every control class: ControlClass::create.
template <class Control>
std::unique_ptr<TControl> MakeControl(TForm &form, const ParentLook &parent, const ControlDef &def) {
    return std::make_unique<Control>(form, parent, def);
}

}  // namespace vcl
