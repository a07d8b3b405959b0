#pragma once
// Labels, buttons and edits.
#include "vcl/controls.h"

namespace vcl {

// Text on its parent's colour. Without a stored size it takes the size of
// its text and follows every change of it; with one it clips the text.
// An ampersand underlines the next character ("&&" shows one). With
// WordWrap the text breaks into lines at word boundaries to fit the width.
class TLabel : public TCustomControl {
public:
    static const ControlClass Class;
    TLabel(TForm &form, const ParentLook &parent, const ControlDef &def);
    // Created in code: on its owner, taking the size of its text, not in the tab order.
    explicit TLabel(TForm &owner);

    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);

protected:
    void Paint(TCanvas &canvas, const RECT &client) override;
    void TextChanged() override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT DrawFlags() const;
    void AdjustBounds();

    bool autoSize_;
    bool wordWrap_ = false;
    TAlignment alignment_;
};

// A push button. Its click sets the form's modal result when it has one,
// then runs OnClick. Space presses it when it has the focus (the system
// button does that), Enter likewise (the form's keys, vcl/forms.h).
class TButton : public TControl {
public:
    static const ControlClass Class;
    TButton(TForm &form, const ParentLook &parent, const ControlDef &def);
    // Created in code: 75 x 25, neither default nor cancel, no modal result.
    explicit TButton(TForm &owner);

    bool IsDefault() const { return default_; }
    bool IsCancel() const { return cancel_; }
    int ModalResult() const { return modalResult_; }
    // The default button shows the heavier frame.
    void SetDefault(bool isDefault);
    void SetCancel(bool isCancel) { cancel_ = isCancel; }
    void SetModalResult(int result) { modalResult_ = result; }

    void Click() override;
    void Command(WORD code) override;

private:
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
};

// A one-line edit; its text is its caption.
class TEdit : public TControl {
public:
    static const ControlClass Class;
    TEdit(TForm &form, const ParentLook &parent, const ControlDef &def);

    std::string Text() const { return Caption(); }
    void SetText(std::string_view text) { SetCaption(text); }
};

}  // namespace vcl
