#include "rtl/locale_win.h"

#include <windows.h>

#include "rtl/codepage.h"

namespace rtl {
namespace {

// One locale value as Windows-1250 text; empty when Windows has none.
std::string LocaleText(LCTYPE type) {
    wchar_t buffer[256];
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 256);
    if (length <= 1) return std::string();
    std::u16string text(buffer, buffer + length - 1);
    return Utf16ToCp1250(text);
}

}  // namespace

FormatSettings ReadWindowsSettings() {
    FormatSettings s = DefaultSettings();
    const std::string separator = LocaleText(LOCALE_SDATE);
    if (!separator.empty()) s.DateSeparator = separator[0];
    s.ShortDateFormat = ShortDateFormatFromWindows(LocaleText(LOCALE_SSHORTDATE), separator);
    for (int i = 0; i < 12; ++i) {
        const std::string month = LocaleText(LOCALE_SMONTHNAME1 + i);
        if (!month.empty()) s.LongMonthNames[i] = month;
    }
    // Windows counts the days from Monday, the run-time layer from Sunday.
    for (int i = 0; i < 7; ++i) {
        const int sundayFirst = (i + 1) % 7;
        const std::string shortName = LocaleText(LOCALE_SABBREVDAYNAME1 + i);
        const std::string longName = LocaleText(LOCALE_SDAYNAME1 + i);
        if (!shortName.empty()) s.ShortDayNames[sundayFirst] = shortName;
        if (!longName.empty()) s.LongDayNames[sundayFirst] = longName;
    }
    return s;
}

}  // namespace rtl
