/*
 * Implements labels that paint themselves and buttons and edits that wrap the system's BUTTON and
 * EDIT windows. Each constructor creates its window last or just before the steps that need its
 * handle. A label funnels its creation, a text change and a change of wrapping through
 * AdjustBounds, which measures with the same flags Paint draws with. A button's click arrives as a
 * command notification and goes on to the virtual Click.
 */
#include "vcl/stdctrls.h"

#include "vcl/forms.h"

namespace vcl {

const ControlClass TLabel::Class{"TLabel", &MakeControl<TLabel>};
const ControlClass TButton::Class{"TButton", &MakeControl<TButton>};
const ControlClass TEdit::Class{"TEdit", &MakeControl<TEdit>};

// Only a stored size of 0 x 0 turns automatic sizing on; 80 x 0, for one, is taken as a fixed
// size.
TLabel::TLabel(TForm &form, const ParentLook &parent, const ControlDef &def)
    : TCustomControl(form, parent, def, parent.color),
      autoSize_(def.width == 0 && def.height == 0),
      alignment_(def.alignment) {
    CreateControlWindow(def, L"TLabel", 0, 0, {0, 0}, this);
    AdjustBounds();
}

TLabel::TLabel(TForm &owner)
    : TCustomControl(owner, owner.Look().color), autoSize_(true), alignment_(TAlignment::taLeftJustify) {
    CreateControlWindow(L"TLabel", 0, 0, {0, 0}, this);
    SetTabOrder(-1);
    AdjustBounds();
}

void TLabel::SetWordWrap(bool wrap) {
    if (wrap == wordWrap_) return;
    wordWrap_ = wrap;
    AdjustBounds();
    // A label of fixed size gets no new bounds from AdjustBounds, so the repaint has to be asked
    // for here.
    InvalidateRect(Handle(), nullptr, TRUE);
}

// Shared by Paint and AdjustBounds: if the two used different flags, the measured size would not
// fit the drawn lines.
UINT TLabel::DrawFlags() const {
    const UINT wrap = wordWrap_ ? DT_WORDBREAK : 0;
    switch (alignment_) {
        case TAlignment::taRightJustify: return DT_EXPANDTABS | DT_RIGHT | wrap;
        case TAlignment::taCenter: return DT_EXPANDTABS | DT_CENTER | wrap;
        case TAlignment::taLeftJustify: break;
    }
    return DT_EXPANDTABS | DT_LEFT | wrap;
}

void TLabel::Paint(TCanvas &canvas, const RECT &client) {
    canvas.FillRect(client, Color());
    RECT text = client;
    canvas.DrawTextRect(Caption(), text, DrawFlags());
}

void TLabel::TextChanged() { AdjustBounds(); }

void TLabel::AdjustBounds() {
    if (!autoSize_ || !Handle()) return;
    const WindowDC dc(Handle());
    TCanvas canvas(dc.get());
    // The font goes in before any measuring, since both the text size and the line height depend
    // on it.
    canvas.SetFont(GdiFont(), FontDefOf().color);
    const std::string text = Caption();
    RECT size{};
    if (wordWrap_) {
        // A wrapped text keeps the width and takes the height of its lines.
        RECT client{};
        GetClientRect(Handle(), &client);
        size.right = client.right;
    }
    // An empty text still gets the height of one line; its width is 0, or the present client width
    // when wrapping is on.
    if (text.empty())
        size.bottom = canvas.TextMetrics().tmHeight;
    else
        canvas.DrawTextRect(text, size, DrawFlags() | DT_CALCRECT);
    SetWindowPos(Handle(), nullptr, 0, 0, size.right, size.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TLabel::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Clicks fall through to whatever lies below, as on a label drawn on its parent.
    if (message == WM_NCHITTEST) return HTTRANSPARENT;
    return TCustomControl::HandleMessage(window, message, wParam, lParam);
}

TButton::TButton(TForm &form, const ParentLook &parent, const ControlDef &def)
    : TControl(form, parent, def, clBtnFace),
      default_(def.isDefault),
      cancel_(def.isCancel),
      modalResult_(def.modalResult) {
    CreateControlWindow(def, L"BUTTON", default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 0, {75, 25});
}

TButton::TButton(TForm &owner) : TControl(owner, clBtnFace) {
    CreateControlWindow(L"BUTTON", BS_PUSHBUTTON, 0, {75, 25});
}

// BM_SETSTYLE changes the style of the existing window, and its TRUE makes the button redraw at
// once.
void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    SendMessageW(Handle(), BM_SETSTYLE, default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
    // Set before the click is passed on, so what runs in TControl::Click already finds the form's
    // result in place. A result of 0 means none and leaves the form alone.
    if (modalResult_ != 0) Form().SetModalResult(modalResult_);
    TControl::Click();
}

void TButton::Command(WORD code) {
    // A button reports other things by the same route, such as focus changes; those codes are
    // ignored.
    if (code == BN_CLICKED) Click();
}

TEdit::TEdit(TForm &form, const ParentLook &parent, const ControlDef &def)
    : TControl(form, parent, def, clWindow) {
    CreateControlWindow(def, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {121, 21});
}

}  // namespace vcl
