/*
 * Draws a raised panel and recognises clicks on it, and shows icons through a STATIC window. For
 * the panel, a press sets pressed_ and takes the mouse capture; the release, or the loss of the
 * capture, ends that state, and Click runs just for a release inside. The image does no drawing of
 * its own and hands icon handles to its window.
 */
#include "vcl/extctrls.h"

#include <windowsx.h>

#include "vcl/forms.h"

namespace vcl {

const ControlClass TPanel::Class{"TPanel", &MakeControl<TPanel>};
const ControlClass TImage::Class{"TImage", &MakeControl<TImage>};

TPanel::TPanel(TForm &form, const ParentLook &parent, const ControlDef &def)
    : TCustomControl(form, parent, def, clBtnFace) {
    CreateControlWindow(def, L"TPanel", WS_CLIPCHILDREN, 0, {185, 41}, this);
}

void TPanel::Paint(TCanvas &canvas, const RECT &client) {
    canvas.FillRect(client, Color());
    // One-pixel raised bevel: light at the top and left, shadow at the
    // bottom and right.
    const LONG right = client.right - 1, bottom = client.bottom - 1;
    canvas.Line({client.left, bottom}, {client.left, client.top}, clBtnHighlight);
    canvas.Line({client.left, client.top}, {right, client.top}, clBtnHighlight);
    canvas.Line({right, client.top}, {right, bottom}, clBtnShadow);
    // In a client area of 185 x 41, right is 184 and bottom 40; this line ends at x = -1, one past
    // the left edge.
    canvas.Line({right, bottom}, {client.left - 1, bottom}, clBtnShadow);
    RECT text = client;
    canvas.DrawTextRect(Caption(), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_EXPANDTABS);
}

LRESULT TPanel::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            pressed_ = true;
            // With the capture the release arrives here even if the mouse has left the panel.
            SetCapture(window);
            return 0;
        case WM_LBUTTONUP: {
            // Copied first, since the flag is cleared before the test below, and ReleaseCapture
            // also sends WM_CAPTURECHANGED, which clears it.
            const bool wasPressed = pressed_;
            pressed_ = false;
            if (GetCapture() == window) ReleaseCapture();
            RECT client{};
            GetClientRect(window, &client);
            if (wasPressed && PtInRect(&client, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) Click();
            return 0;
        }
        case WM_CAPTURECHANGED:
            // A press whose capture went to another window no longer counts, so a later release
            // does not click.
            pressed_ = false;
            return 0;
        default:
            break;
    }
    return TCustomControl::HandleMessage(window, message, wParam, lParam);
}

TImage::TImage(TForm &form, const ParentLook &parent, const ControlDef &def)
    : TControl(form, parent, def, parent.color) {
    CreateControlWindow(def, L"STATIC", SS_ICON | SS_CENTERIMAGE, 0, {105, 105});
}

TImage::TImage(TForm &owner) : TControl(owner, owner.Look().color) {
    CreateControlWindow(L"STATIC", SS_ICON | SS_CENTERIMAGE, 0, {105, 105});
    SetTabOrder(-1);
}

void TImage::SetIcon(HICON icon) { SendMessageW(Handle(), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0); }

// Stock icons are shared by the system, so none has to be destroyed.
void TImage::SetSystemIcon(uint16_t identifier) { SetIcon(LoadIconW(nullptr, MAKEINTRESOURCEW(identifier))); }

}  // namespace vcl
