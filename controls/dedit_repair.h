#pragma once
// The date edit's text rules, free of Windows: its renderings and blank
// patterns, the validity test, and the repair of an invalid text by
// position when the control loses the focus.
//
// Layout, positions from 1: day 1-2, separator 3, month 4-5, separator 6,
// year 7-10 (four-digit form) or 7-8 (two-digit form). Texts are Windows-1250.
#include <cstdint>
#include <functional>
#include <string>

#include "rtl/datetime.h"
#include "rtl/settings.h"

namespace Dedit {

enum TYearType : uint8_t { ytTwoDigit = 0, ytFourDigit = 1 };

// "dd", separator, "mm", separator, "yyyy" or "yy", with the settings'
// separator. The value must lie in the years 1 to 9999.
std::string RenderDate(rtl::TDateTime value, TYearType yearType, const rtl::FormatSettings &settings);

// Two blanks, the separator, two blanks, the separator, and two blanks
// (ytTwoDigit, 8 characters) or four (ytFourDigit, 10 characters).
std::string BlankPattern(TYearType yearType, char separator);

// True for an empty text, a text equal to either blank pattern, and a text
// that parses as a date with "." as the separator under the settings'
// short date order. The settings themselves are only read.
bool IsValidDateText(const std::string &text, const std::string &blankShort, const std::string &blankLong,
                     const rtl::FormatSettings &settings);

// The repair of an invalid text by position. Year: when positions 7 to 10
// do not read as an integer, the current year goes there (its last two
// digits into a text of eight characters). Month: positions 4-5 as an
// integer, 1 when they do not read as one, clamped to 1..12. Day: positions
// 1-2 likewise, clamped to 1..31; then from that day down to 1 each text is
// offered to `accept` (which shows it and runs the validity test) until one
// is accepted. Only positions the text has are written, never 3 and 6. The
// result is the text last offered.
std::string RepairDateText(std::string text, int currentYear,
                           const std::function<bool(const std::string &)> &accept);

}  // namespace Dedit
