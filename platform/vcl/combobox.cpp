/*
 * Wraps a system combo box that holds the items and the selection itself; text is converted
 * between Windows-1250 and UTF-16 on the way in and out.
 */
#include "vcl/combobox.h"

#include "rtl/codepage.h"

namespace vcl {

TComboBox::TComboBox(TForm &owner) : TControl(owner, clWindow) {
    // The window's height holds the dropped-down list.
    CreateControlWindow(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0, {145, 21 + 8 * 16});
}

void TComboBox::AddItem(std::string_view text) {
    const std::wstring wide = rtl::Cp1250ToWide(text);
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

int TComboBox::ItemCount() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0)); }

std::string TComboBox::Item(int index) const {
    const LRESULT length = SendMessageW(Handle(), CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return {};
    // The length leaves out the terminating null, which CB_GETLBTEXT writes as well: one more
    // character is reserved and cut off again below.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return rtl::WideToCp1250(text);
}

int TComboBox::ItemIndex() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }

// CB_SETCURSEL sends no CBN_SELCHANGE, so OnChange stays silent; -1 clears the selection.
void TComboBox::SetItemIndex(int index) { SendMessageW(Handle(), CB_SETCURSEL, index, 0); }

void TComboBox::Command(WORD code) {
    if (code == CBN_SELCHANGE && OnChange) OnChange();
}

}  // namespace vcl
