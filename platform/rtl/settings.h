#pragma once
// Regional settings as the library uses them. The Windows layer fills the
// system's at load (locale_win.h); tests build their own.
#include <array>
#include <string>

namespace rtl {

struct FormatSettings {
    // Picture of the short date in the run-time library's notation: d, dd,
    // m, mm, yy, yyyy, and '/' standing for DateSeparator. Text in Windows-1250.
    std::string ShortDateFormat = "m/d/yy";
    char DateSeparator = '/';
    std::array<std::string, 12> LongMonthNames{};   // January first
    std::array<std::string, 7> ShortDayNames{};     // Sunday first
    std::array<std::string, 7> LongDayNames{};      // Sunday first
};

// Settings with English names, "m/d/yy" and '/': what the library falls back on.
FormatSettings DefaultSettings();

// The settings of the system, as read when the library was loaded.
const FormatSettings &SystemSettings();
void SetSystemSettings(const FormatSettings &settings);

// Builds the run-time notation from a Windows short date picture ("d.M.yyyy",
// "dd/MM/yy", "d. M. yyyy") and the Windows date separator: M becomes m, each
// occurrence of the separator's first character '/', everything else (the
// blanks of "d. M. yyyy" too) stays; an empty picture gives "m/d/yy". With
// DateSeparator = that first character, DateToStr then writes what Windows
// writes for the picture ("5. 3. 2024").
std::string ShortDateFormatFromWindows(const std::string &windowsPicture, const std::string &separator);

}  // namespace rtl
