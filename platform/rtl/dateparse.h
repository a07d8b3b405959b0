#pragma once
// The platform's date parser: three numbers in the order the short date
// format names them (day first: d m y; month first: m d y; year first: y m d),
// joined by the separator; blanks before numbers and separators skipped; one-
// and two-digit years taken in the window from 50 years before the current
// year to 49 after it; two numbers take the current year; only blanks and at
// most one more separator may trail; years 1 to 9999. Two numbers are day
// and month in the order's sense (month first for the year-first order). A
// number of more than four digits does not parse.
#include <optional>
#include <string>

#include "rtl/datetime.h"
#include "rtl/settings.h"

namespace rtl {

struct ParseOptions {
    char separator;    // the date separator to expect
    int currentYear;   // for the two-digit window and two-number texts
};

std::optional<TDateTime> ParseDate(const std::string &text, const FormatSettings &settings,
                                   const ParseOptions &options);

// Under the settings' own separator and today's year.
std::optional<TDateTime> TryStrToDate(const std::string &text,
                                      const FormatSettings &settings = SystemSettings());
// As above, but with '.' as the separator whatever the settings say.
std::optional<TDateTime> TryStrToDatePoint(const std::string &text,
                                           const FormatSettings &settings = SystemSettings());

// Raises EConvertError "'<text>' is not a valid date".
TDateTime StrToDate(const std::string &text, const FormatSettings &settings = SystemSettings());

// The card files' fixed form dd.mm.yyyy (also d.m.yyyy), independent of any
// settings; raises EConvertError "'<text>' is not a valid date" otherwise.
TDateTime StrToDateFixed(const std::string &text);

}  // namespace rtl
