#pragma once
// Dates and whole numbers as text.
#include <cstdint>
#include <string>

#include "rtl/datetime.h"
#include "rtl/settings.h"

namespace rtl {

// The date in the settings' short date format, with their separator and no
// time part: 1 January 2001 under "d/m/yyyy" with '.' gives "1.1.2001".
std::string DateToStr(TDateTime value, const FormatSettings &settings = SystemSettings());

// Formatting by picture: d, dd, m, mm, mmmm (full month name), yy, yyyy, '/'
// (the settings' separator); text in double or single quotes and any other
// character are copied.
std::string FormatDateTime(const std::string &picture, TDateTime value,
                           const FormatSettings &settings = SystemSettings());

// A decimal integer of at least `digits` digits, zero-padded on the left; a
// negative number keeps its minus sign ahead of the padded digits. This is
// "%2.2d", "%4.4d", "%5.5d" of the hand-over files and the "00" picture.
std::string FormatPadded(int64_t value, int digits);

}  // namespace rtl
