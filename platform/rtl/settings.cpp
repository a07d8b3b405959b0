/*
 * Holds the one set of regional settings the library works with and translates Windows date
 * pictures into its notation. SystemSettings and SetSystemSettings reach the same object inside
 * Current, filled on first use from Windows or, elsewhere, from the English defaults. A
 * replacement is assigned into that object, so a reference handed out earlier shows the new
 * values.
 */
#include "rtl/settings.h"

#ifdef _WIN32
#include "rtl/locale_win.h"
#endif

namespace rtl {
namespace {

FormatSettings &Current() {
#ifdef _WIN32
    static FormatSettings settings = ReadWindowsSettings();
#else
    static FormatSettings settings = DefaultSettings();
#endif
    return settings;
}

#ifdef _WIN32
// Read when the module loads, as the system's settings stand at that moment.
const bool kReadAtLoad = (Current(), true);
#endif

}  // namespace

FormatSettings DefaultSettings() {
    FormatSettings s;
    s.ShortDateFormat = "m/d/yy";
    s.DateSeparator = '/';
    s.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    // Sunday stands first because FormatDateTime indexes these names with DayOfWeek - 1.
    s.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return s;
}

const FormatSettings &SystemSettings() {
    return Current();
}

void SetSystemSettings(const FormatSettings &settings) {
    Current() = settings;
}

// Quotes are tested ahead of the separator, so a separator inside quoted text stays as it is. With
// the separator ".", "d. M. yyyy" becomes "d/ m/ yyyy".
std::string ShortDateFormatFromWindows(const std::string &windowsPicture, const std::string &separator) {
    if (windowsPicture.empty()) return "m/d/yy";
    std::string out;
    for (size_t i = 0; i < windowsPicture.size();) {
        const char c = windowsPicture[i];
        if (c == '\'') {
            // Quoted text stays quoted; the formatter copies it.
            const size_t end = windowsPicture.find('\'', i + 1);
            const size_t stop = end == std::string::npos ? windowsPicture.size() : end + 1;
            out.append(windowsPicture, i, stop - i);
            // Closes a quote left open, so the result has its quotes in pairs.
            if (end == std::string::npos) out += '\'';
            i = stop;
        } else if (!separator.empty() && c == separator[0]) {
            out += '/';
            ++i;
        } else {
            out += c == 'M' ? 'm' : c;
            ++i;
        }
    }
    return out;
}

}  // namespace rtl
