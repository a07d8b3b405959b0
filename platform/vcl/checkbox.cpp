/*
 * The system button keeps the check state and turns itself on a click, so Checked already gives
 * the new state when OnClick runs.
 */
#include "vcl/checkbox.h"

namespace vcl {

TCheckBox::TCheckBox(TForm &owner) : TControl(owner, clBtnFace) {
    CreateControlWindow(L"BUTTON", BS_AUTOCHECKBOX, 0, {97, 17});
}

bool TCheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked) {
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::Command(WORD code) {
    if (code == BN_CLICKED) Click();
}

}  // namespace vcl
