/*
 * Wraps a system EDIT window, which itself holds the read-only state and the selection: both are
 * set by messages and read back from the window. Notifications arrive through Command, which turns
 * EN_CHANGE into Change and so into OnChange. BackgroundBrush supplies the colours when the edit
 * is about to be painted.
 */
#include "vcl/customedit.h"

namespace vcl {

TCustomEdit::TCustomEdit(TForm &owner) : TSystemControl(owner, clWindow) {
    CreateControlWindow(L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {121, 21});
    RouteMessages();
}

bool TCustomEdit::ReadOnly() const { return (GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) != 0; }

void TCustomEdit::SetReadOnly(bool readOnly) { SendMessageW(Handle(), EM_SETREADONLY, readOnly, 0); }

void TCustomEdit::SetMaxLength(int length) {
    maxLength_ = length;
    // The limit holds for what the user enters; text put in by SetText may be longer.
    SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

int TCustomEdit::SelStart() const {
    DWORD start = 0, end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int start) { SendMessageW(Handle(), EM_SETSEL, start, start); }

int TCustomEdit::SelLength() const {
    DWORD start = 0, end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int length) {
    const int start = SelStart();
    // EM_SETSEL takes an end position, not a length: start 3 and length 4 select from 3 to 7.
    SendMessageW(Handle(), EM_SETSEL, start, start + length);
}

void TCustomEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

void TCustomEdit::Enter() {
    if (AutoSelect) SelectAll();
    TSystemControl::Enter();
}

void TCustomEdit::Command(WORD code) {
    if (code == EN_CHANGE) Change();
}

HBRUSH TCustomEdit::BackgroundBrush(HDC dc) {
    // Made on the first request and kept in the member, because painting goes on using the brush
    // after this call returns.
    if (!background_) background_ = MakeSolidBrush(Color());
    SetBkColor(dc, ColorToRGB(Color()));
    SetTextColor(dc, ColorToRGB(FontDefOf().color));
    return background_.get();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange();
}

}  // namespace vcl
