// Forms created in code; a form's place, size and frame.
#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/frame.h"

namespace vcl {

// A form without a border returns early and gets none of the icons; a dialog takes just the system
// menu. For example, bsSingle with biSystemMenu and biMinimize gives a caption, the system menu
// and a minimize box, but no sizing frame.
DWORD FrameStyle(TBorderStyle border, TBorderIcons icons) {
    DWORD style = WS_CLIPCHILDREN;
    switch (border) {
        case TBorderStyle::bsNone: return style | WS_POPUP;
        case TBorderStyle::bsSingle: style |= WS_OVERLAPPED | WS_CAPTION; break;
        case TBorderStyle::bsSizeable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
        case TBorderStyle::bsDialog: style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME; break;
    }
    if (icons & biSystemMenu) style |= WS_SYSMENU;
    if (border != TBorderStyle::bsDialog) {
        if (icons & biMinimize) style |= WS_MINIMIZEBOX;
        if (icons & biMaximize) style |= WS_MAXIMIZEBOX;
    }
    return style;
}

DWORD FrameExStyle(TBorderStyle border) { return border == TBorderStyle::bsDialog ? WS_EX_DLGMODALFRAME : 0; }

namespace {

// Settings not named here keep the defaults of FormDef, such as the sizeable border; there are no
// handler names and no controls, so the main constructor has nothing to look up.
FormDef CodeFormDef(const char *className) {
    return {.className = className, .name = "", .caption = "", .left = 0, .top = 0, .width = 320, .height = 240,
            .borderIcons = biSystemMenu | biMinimize | biMaximize};
}

RECT WindowBounds(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

RECT ClientBounds(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

}  // namespace

TForm::TForm(TApplication &owner, const char *className) : TForm(CodeFormDef(className)) {
    // The delegated constructor has finished by now, so if Adopt throws, the destructor runs.
    // owner_ is set only afterwards, so that an adoption that failed is not undone.
    owner.Adopt(this);
    owner_ = &owner;
}

int TForm::Left() const { return WindowBounds(Handle()).left; }
int TForm::Top() const { return WindowBounds(Handle()).top; }

int TForm::Width() const {
    const RECT bounds = WindowBounds(Handle());
    return bounds.right - bounds.left;
}

int TForm::Height() const {
    const RECT bounds = WindowBounds(Handle());
    return bounds.bottom - bounds.top;
}

void TForm::SetBounds(int left, int top, int width, int height) {
    // The size is the outer one, frame included. SWP_NOZORDER makes the null second argument
    // irrelevant.
    SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TForm::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }

// A client rectangle starts at 0,0, so its right edge is the width.
int TForm::ClientWidth() const { return ClientBounds(Handle()).right; }
int TForm::ClientHeight() const { return ClientBounds(Handle()).bottom; }

// The difference between outer and client width is the frame: with 320 outside and 304 inside, a
// client width of 400 needs 320 - 304 + 400 = 416.
void TForm::SetClientWidth(int width) { SetBounds(Left(), Top(), Width() - ClientWidth() + width, Height()); }
void TForm::SetClientHeight(int height) { SetBounds(Left(), Top(), Width(), Height() - ClientHeight() + height); }

void TForm::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    // FrameStyle does not give WS_VISIBLE, so the bit is carried over; without it a shown form
    // would lose its visible state.
    const LONG_PTR visible = GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VISIBLE;
    SetWindowLongPtrW(Handle(), GWL_STYLE, static_cast<LONG_PTR>(FrameStyle(style, borderIcons_)) | visible);
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, static_cast<LONG_PTR>(FrameExStyle(style)));
    // The system keeps using the old frame until SWP_FRAMECHANGED makes it work out the new one.
    // The outer size stays, so the client area may change.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vcl
