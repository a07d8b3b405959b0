// A form's canvas, its immediate repaint, and its paint and mouse events.
#include <windowsx.h>

#include "vcl/forms.h"
#include "vcl/gdi.h"

namespace vcl {
namespace {

TShiftState MouseShiftState(WPARAM keys) {
    TShiftState shift = 0;
    if (keys & MK_SHIFT) shift |= ssShift;
    if (keys & MK_CONTROL) shift |= ssCtrl;
    // The key flags of a mouse message do not include Alt, so it is read from the keyboard state.
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    if (keys & MK_LBUTTON) shift |= ssLeft;
    if (keys & MK_RBUTTON) shift |= ssRight;
    if (keys & MK_MBUTTON) shift |= ssMiddle;
    return shift;
}

struct ButtonMessage {
    UINT down, up;
    TMouseButton button;
};
constexpr ButtonMessage kButtons[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, TMouseButton::mbLeft},
                                      {WM_RBUTTONDOWN, WM_RBUTTONUP, TMouseButton::mbRight},
                                      {WM_MBUTTONDOWN, WM_MBUTTONUP, TMouseButton::mbMiddle}};

}  // namespace

TCanvas &TForm::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(Handle());
    return *canvas_;
}

void TForm::Repaint() {
    // RDW_UPDATENOW has the window painted before the call returns, without waiting for the
    // message queue.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TForm::PaintInto(HDC dc) {
    // Bound to this scope, so it also ends when the handler throws.
    const TCanvas::DrawingOn drawing(Canvas(), dc);
    OnPaint();
}

// True means the message is finished and is answered with 0. Mouse messages give false even after
// their handler ran, so the default handling still follows.
bool TForm::HandlePaintOrMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_PAINT: {
            if (!OnPaint) return false;
            const PaintDC dc(Handle());
            PaintInto(dc.get());
            return true;
        }
        case WM_PRINTCLIENT:
            if (!OnPaint) return false;
            // The background goes first, as the handler draws over it.
            PaintBackground(reinterpret_cast<HDC>(wParam));
            PaintInto(reinterpret_cast<HDC>(wParam));
            return true;
        case WM_MOUSEMOVE:
            if (OnMouseMove) OnMouseMove(MouseShiftState(wParam), x, y);
            return false;
        default:
            break;
    }
    for (const ButtonMessage &button : kButtons) {
        if (message == button.down) {
            // The capture brings the release here even from outside the window; OnMouseUp alone is
            // reason enough to take it.
            if (OnMouseDown || OnMouseUp) SetCapture(Handle());
            if (OnMouseDown) OnMouseDown(button.button, MouseShiftState(wParam), x, y);
            return false;
        }
        if (message == button.up) {
            // wParam holds the buttons still down. If left and right are pressed and left is
            // released, MK_RBUTTON is still set and the capture stays until right is released too.
            if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == Handle()) ReleaseCapture();
            if (OnMouseUp) OnMouseUp(button.button, MouseShiftState(wParam), x, y);
            return false;
        }
    }
    return false;
}

}  // namespace vcl
