/*
 * Ties a control object to its child window. The constructors only record parent, font, colour and
 * tab order and register with the form; the derived class then calls CreateControlWindow, which
 * needs those values. Later changes go to the window and the stored fields together. System
 * controls draw themselves and get their font by message, while custom controls receive their
 * messages in HandleMessage and paint through a canvas.
 */
#include "vcl/controls.h"

#include "rtl/codepage.h"
#include "rtl/errors.h"
#include "vcl/forms.h"
#include "vcl/hint.h"
#include "vcl/text.h"

namespace vcl {

// The font is looked up from fontDef_, so fontDef_ must stay declared before font_ in the class.
// The form supplies the font and the control keeps only a pointer to it.
TControl::TControl(TForm &form, const ParentLook &parent, const ControlDef &def, TColor defaultColor)
    : form_(form),
      name_(def.name ? def.name : ""),
      tabOrder_(def.tabOrder),
      parent_(parent.window),
      fontDef_(def.font ? *def.font : parent.font),
      color_(def.color.value_or(defaultColor)),
      font_(&form.FontFor(fontDef_)) {
    form_.Adopt(this);
}

TControl::TControl(TForm &owner, TColor defaultColor)
    : form_(owner),
      tabOrder_(owner.NextTabOrder()),
      parent_(owner.Handle()),
      fontDef_(owner.Look().font),
      color_(defaultColor),
      font_(&owner.FontFor(fontDef_)) {
    form_.Adopt(this);
}

TControl::~TControl() { form_.Disown(this); }

void TControl::CreateControlWindow(const ControlDef &def, const wchar_t *className, DWORD style,
                                   DWORD exStyle, SIZE defaultSize, MessageTarget *target) {
    WindowParams params;
    params.className = className;
    params.text = rtl::Cp1250ToWide(def.text ? def.text : "");
    params.style = style;
    params.exStyle = exStyle;
    // A size of 0 means the class's default, each direction by itself: left 10 with width 0 and a
    // default of 97 gives a right edge of 107.
    const int width = def.width ? def.width : defaultSize.cx;
    const int height = def.height ? def.height : defaultSize.cy;
    params.bounds = {def.left, def.top, def.left + width, def.top + height};
    CreateWindowWith(params, target);
}

void TControl::CreateControlWindow(const wchar_t *className, DWORD style, DWORD exStyle, SIZE size,
                                   MessageTarget *target) {
    WindowParams params;
    params.className = className;
    params.style = style;
    params.exStyle = exStyle;
    params.bounds = {0, 0, size.cx, size.cy};
    CreateWindowWith(params, target);
}

void TControl::CreateWindowWith(WindowParams &params, MessageTarget *target) {
    params.style |= WS_CHILD | WS_VISIBLE | (tabOrder_ >= 0 ? WS_TABSTOP : 0);
    params.parent = parent_;
    params.id = form_.NextControlId();
    window_ = Window(params, target);
    // Without a message target the window belongs to a system class, which has to be told its
    // font; a custom control selects its font each time it paints.
    systemClass_ = target == nullptr;
    if (systemClass_) SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_->get()), FALSE);
}

// Changes the stored font in every case, but only a system control with a window is told; a custom
// control uses the new font at its next painting.
void TControl::UseFont(const FontDef &font) {
    fontDef_ = font;
    font_ = &form_.FontFor(fontDef_);
    if (systemClass_ && Handle()) SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_->get()), TRUE);
}

void TControl::UseParent(const ParentLook &parent) {
    // Stored along with the real parent, because BoundsRect converts into this window's
    // coordinates.
    parent_ = parent.window;
    ::SetParent(Handle(), parent_);
    UseFont(parent.font);
}

void TControl::SetParent(TForm &parent) { UseParent(parent.Look()); }

void TControl::SetParent(const TControl &parent) { UseParent(parent.Look()); }

void TControl::SetBounds(int left, int top, int width, int height) {
    MoveWindow(Handle(), left, top, width, height, TRUE);
}

void TControl::ApplyDefinition(const ParentLook &parent, const ControlDef &def) {
    name_ = def.name ? def.name : "";
    // Comes before the definition's own font, since moving to a parent overwrites the font with
    // the parent's.
    UseParent(parent);
    if (def.font) UseFont(*def.font);
    if (def.color) color_ = *def.color;
    SetTabOrder(def.tabOrder);
    const RECT now = BoundsRect();
    // Only the size is taken from the current bounds: a 97 x 17 control with width 120 and height
    // 0 in its line becomes 120 x 17.
    SetBounds(def.left, def.top, def.width ? def.width : now.right - now.left,
              def.height ? def.height : now.bottom - now.top);
    if (def.text && *def.text) SetCaption(def.text);
}

void TControl::SetTabOrder(int order) {
    tabOrder_ = order;
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    // Keeps the window's tab stop style in step with the stored order; a negative order removes
    // it.
    SetWindowLongPtrW(Handle(), GWL_STYLE, order >= 0 ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

void TControl::SetFocus() { ::SetFocus(Handle()); }

void TControl::SetHint(std::string text) {
    hint_ = std::move(text);
    if (tooltip_ && !hint_.empty()) tooltip_->SetText(hint_);
    // Applies the unchanged setting again, so that a first text creates the tooltip and an empty
    // one removes it.
    SetShowHint(showHint_);
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    // The tooltip exists only while hints are on and there is text to show.
    if (!showHint_ || hint_.empty())
        tooltip_.reset();
    else if (!tooltip_)
        tooltip_ = std::make_unique<Tooltip>(Handle(), hint_);
}

void TControl::Repaint() {
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TControl::DoEnter() {
    if (OnEnter) OnEnter();
}

void TControl::DoExit() {
    if (OnExit) OnExit();
}

// The base class has no stored properties of its own, so a property that gets this far is an
// error.
void TControl::SetProperty(const PropertyDef &property) {
    throw rtl::Exception("Kontrola " + name_ + " nima lastnosti " + property.name);
}

TShiftState ShiftStateOf(UINT keyMessage) {
    TShiftState shift = 0;
    // A negative result has the high bit set, which means the key is down. GetKeyState follows the
    // messages the thread has taken from its queue, so the answer matches the key message being
    // handled.
    if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
    if (keyMessage == WM_SYSKEYDOWN || keyMessage == WM_SYSKEYUP || GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

// Read from the window each time and not cached, so it is right even when the text was changed by
// WM_SETTEXT.
std::string TControl::Caption() const { return GetText(Handle()); }

void TControl::SetCaption(std::string_view text) { SetText(Handle(), text); }

RECT TControl::BoundsRect() const {
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    // The rectangle is converted from screen to parent coordinates as two points, its top left and
    // bottom right corners.
    MapWindowPoints(HWND_DESKTOP, parent_, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

bool TControl::CanFocus() const {
    // IsWindowVisible also looks at the parents, so a control on a hidden panel or form cannot
    // take the focus.
    return tabOrder_ >= 0 && IsWindowVisible(Handle()) && IsWindowEnabled(Handle());
}

void TControl::Click() {
    if (OnClick) OnClick();
}

void TControl::Command(WORD) {}

LRESULT TControl::Notify(const NMHDR &) { return 0; }

void TCustomControl::PaintInto(HWND window, HDC dc) {
    // Saves the DC's state and restores it on return, which matters for WM_PRINTCLIENT, where the
    // DC belongs to the sender.
    TCanvas canvas(dc);
    RECT client{};
    GetClientRect(window, &client);
    canvas.SetFont(GdiFont(), FontDefOf().color);
    Paint(canvas, client);
}

void TCustomControl::MessageFailed(std::exception_ptr error) noexcept { Form().MessageFailed(error); }

LRESULT TCustomControl::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // Paint covers the whole client area
        case WM_PAINT: {
            const PaintDC dc(window);
            PaintInto(window, dc.get());
            return 0;
        }
        case WM_PRINTCLIENT:
            PaintInto(window, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_SETTEXT: {
            // The default procedure stores the text first, so TextChanged and the repainting that
            // follows see the new caption.
            const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
            TextChanged();
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {
            LRESULT result = 0;
            // Controls placed on this one report to it as their parent window; the form finds the
            // control meant. What it does not handle goes to the default procedure.
            if (Form().DispatchToControl(message, wParam, lParam, result)) return result;
            break;
        }
        case WM_NCDESTROY:
            // The handle is invalid after this message, so window_ must let go of it.
            window_.forget();
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vcl
