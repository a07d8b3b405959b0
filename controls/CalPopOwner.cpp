/*
 * Picks the way to an owner's text by its dynamic type. Writing to a date edit goes through its
 * SetText, so its stored date and date value follow the text; any other control just gets a new
 * caption.
 */
#include "controls/CalPopOwner.h"

#include "controls/Dedit.h"

namespace CalPop {
namespace {

Dedit::TDateEdit *AsDateEdit(vcl::TControl &owner) { return dynamic_cast<Dedit::TDateEdit *>(&owner); }

}  // namespace

std::string OwnerText(vcl::TControl &owner) {
    if (Dedit::TDateEdit *edit = AsDateEdit(owner)) return edit->GetText();
    return owner.Caption();
}

void SetOwnerText(vcl::TControl &owner, std::string_view text) {
    if (Dedit::TDateEdit *edit = AsDateEdit(owner))
        edit->SetText(std::string(text));
    else
        owner.SetCaption(text);
}

bool OwnerHasTwoDigitYears(const vcl::TControl &owner) {
    const auto *edit = dynamic_cast<const Dedit::TDateEdit *>(&owner);
    return edit && edit->YearType() == Dedit::ytTwoDigit;
}

}  // namespace CalPop
