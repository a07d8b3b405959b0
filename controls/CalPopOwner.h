#pragma once
// What the pop-up calendar reads from and writes into the control it
// belongs to. A date edit is read and written through its own Text reader
// and writer and has a year type; any other control through its caption,
// with four-digit years.
#include <string>
#include <string_view>

#include "vcl/controls.h"

namespace CalPop {

std::string OwnerText(vcl::TControl &owner);
void SetOwnerText(vcl::TControl &owner, std::string_view text);
bool OwnerHasTwoDigitYears(const vcl::TControl &owner);

}  // namespace CalPop
