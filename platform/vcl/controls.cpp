#include "vcl/controls.h"

#include "rtl/codepage.h"
#include "vcl/forms.h"
#include "vcl/text.h"

namespace vcl {

TControl::TControl(TForm &form, const ParentLook &parent, const ControlDef &def, TColor defaultColor)
    : form_(form),
      name_(def.name ? def.name : ""),
      tabOrder_(def.tabOrder),
      parent_(parent.window),
      fontDef_(def.font ? *def.font : parent.font),
      color_(def.color.value_or(defaultColor)),
      font_(&form.FontFor(fontDef_)) {}

void TControl::CreateControlWindow(const ControlDef &def, const wchar_t *className, DWORD style,
                                   DWORD exStyle, SIZE defaultSize, MessageTarget *target) {
    WindowParams params;
    params.className = className;
    params.text = rtl::Cp1250ToWide(def.text ? def.text : "");
    params.style = WS_CHILD | WS_VISIBLE | style | (tabOrder_ >= 0 ? WS_TABSTOP : 0);
    params.exStyle = exStyle;
    const int width = def.width ? def.width : defaultSize.cx;
    const int height = def.height ? def.height : defaultSize.cy;
    params.bounds = {def.left, def.top, def.left + width, def.top + height};
    params.parent = parent_;
    params.id = form_.NextControlId();
    window_ = Window(params, target);
    if (!target) SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_->get()), FALSE);
}

std::string TControl::Caption() const { return GetText(Handle()); }

void TControl::SetCaption(std::string_view text) { SetText(Handle(), text); }

RECT TControl::BoundsRect() const {
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    MapWindowPoints(HWND_DESKTOP, parent_, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

bool TControl::CanFocus() const {
    return tabOrder_ >= 0 && IsWindowVisible(Handle()) && IsWindowEnabled(Handle());
}

void TControl::Click() {
    if (OnClick) OnClick();
}

void TControl::Command(WORD) {}

LRESULT TControl::Notify(const NMHDR &) { return 0; }

void TCustomControl::PaintInto(HWND window, HDC dc) {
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
            const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
            TextChanged();
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        case WM_COMMAND:
        case WM_NOTIFY: {
            LRESULT result = 0;
            if (Form().DispatchToControl(message, wParam, lParam, result)) return result;
            break;
        }
        case WM_NCDESTROY:
            window_.forget();
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vcl
