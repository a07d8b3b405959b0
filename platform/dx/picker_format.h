#pragma once
// The date-time picker's format string for the short date of the regional
// settings, so the picker shows a date as rtl::DateToStr writes it.
#include <string>

#include "rtl/settings.h"

namespace dx {

// Day, month and year fields as the run-time picture names them; every other
// character, the date separator included, becomes quoted literal text.
std::u16string PickerFormat(const rtl::FormatSettings &settings);

}  // namespace dx
