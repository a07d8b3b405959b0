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

// Formatting by picture, letters in either case: d and dd the day, ddd and
// dddd the abbreviated and full day name, m and mm the month, mmm and longer
// the full month name, y and yy the last two digits of the year, yyy and
// longer the year in four digits, '/' the settings' separator. Text in double
// or single quotes is copied without the quotes, every other character as it
// is (a full stop stays a full stop). The time of day is not written.
std::string FormatDateTime(const std::string &picture, TDateTime value,
                           const FormatSettings &settings = SystemSettings());

// A decimal integer of at least `digits` digits, zero-padded on the left; a
// negative number keeps its minus sign ahead of the padded digits. This is
// "%2.2d", "%4.4d", "%5.5d" of the hand-over files and the "00" picture.
std::string FormatPadded(int64_t value, int digits);

}  // namespace rtl
