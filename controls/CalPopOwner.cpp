#include "controls/CalPopOwner.h"

namespace CalPop {

// The date edit (GetText, SetText, YearType) comes here when it joins the
// library; until then every owner is an ordinary control.

std::string OwnerText(vcl::TControl &owner) { return owner.Caption(); }

void SetOwnerText(vcl::TControl &owner, std::string_view text) { owner.SetCaption(text); }

bool OwnerHasTwoDigitYears(const vcl::TControl &) { return false; }

}  // namespace CalPop
