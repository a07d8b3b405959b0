/*
 * Wraps the system list box, which itself holds the lines; text is converted between Windows-1250
 * and UTF-16 on the way in and out.
 */
#include "vcl/listbox.h"

#include "rtl/codepage.h"

namespace vcl {

TListBox::TListBox(TForm &owner) : TControl(owner, clWindow) {
    // LBS_NOINTEGRALHEIGHT keeps the height at 97 instead of shrinking it to whole lines.
    CreateControlWindow(L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE, {121, 97});
}

void TListBox::AddItem(std::string_view text) {
    const std::wstring wide = rtl::Cp1250ToWide(text);
    const LRESULT index = SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    // LB_ERR and LB_ERRSPACE are negative, so a failed add does not scroll.
    if (index >= 0) SendMessageW(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

int TListBox::ItemCount() const { return static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0)); }

std::string TListBox::Item(int index) const {
    const LRESULT length = SendMessageW(Handle(), LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) return {};
    // LB_GETTEXT also writes a terminator: a line of 3 characters needs 4, and the resize cuts it
    // back to 3.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return rtl::WideToCp1250(text);
}

void TListBox::Clear() { SendMessageW(Handle(), LB_RESETCONTENT, 0, 0); }

}  // namespace vcl
