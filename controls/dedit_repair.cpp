/*
 * Renders dates, tests texts and repairs invalid ones by fixed character positions. The repair
 * rests on two helpers: FieldNumber reads a position as an optional integer, and WriteAt puts
 * padded digits back over the same places. Year and month are settled first, because the day loop
 * then offers whole texts to the caller's accept function, whose answer depends on them.
 */
#include "controls/dedit_repair.h"

#include <optional>
#include <string_view>

#include "rtl/dateparse.h"
#include "rtl/format.h"
#include "rtl/strtoint.h"

namespace Dedit {
namespace {

// Characters from `position` (counted from 1), at most `count` of them.
std::string_view Field(const std::string &text, size_t position, size_t count) {
    // substr throws when its start lies beyond the end, so a text too short for the field gives an
    // empty field instead.
    if (text.size() < position) return {};
    return std::string_view(text).substr(position - 1, count);
}

// The field as an integer once blanks and control characters around it go.
std::optional<int32_t> FieldNumber(const std::string &text, size_t position, size_t count) {
    std::string_view field = Field(text, position, count);
    while (!field.empty() && static_cast<unsigned char>(field.front()) <= ' ') field.remove_prefix(1);
    while (!field.empty() && static_cast<unsigned char>(field.back()) <= ' ') field.remove_suffix(1);
    return rtl::ValToInt(field);
}

// Writes the digits from `position` on, as far as the text reaches.
void WriteAt(std::string &text, size_t position, const std::string &digits) {
    // Overwrites in place and stops at the end of the text, so a repair leaves the length as it
    // was.
    for (size_t i = 0; i < digits.size() && position - 1 + i < text.size(); ++i) text[position - 1 + i] = digits[i];
}

int Clamped(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

std::string RenderDate(rtl::TDateTime value, TYearType yearType, const rtl::FormatSettings &settings) {
    return rtl::FormatDateTime(yearType == ytFourDigit ? "dd/mm/yyyy" : "dd/mm/yy", value, settings);
}

std::string BlankPattern(TYearType yearType, char separator) {
    std::string blank = "  ";
    blank += separator;
    blank += "  ";
    blank += separator;
    blank += yearType == ytFourDigit ? "    " : "  ";
    return blank;
}

bool IsValidDateText(const std::string &text, const std::string &blankShort, const std::string &blankLong,
                     const rtl::FormatSettings &settings) {
    return text.empty() || text == blankShort || text == blankLong ||
           rtl::TryStrToDatePoint(text, settings).has_value();
}

std::string RepairDateText(std::string text, int currentYear,
                           const std::function<bool(const std::string &)> &accept) {
    // A partly typed year that still reads as a number is kept: "202 " is 202 once trimmed.
    if (!FieldNumber(text, 7, 4)) {
        // An eight-character text shows two-digit years: the current one's last two.
        WriteAt(text, 7, text.size() == 8 ? rtl::FormatPadded(currentYear % 100, 2)
                                          : rtl::FormatPadded(currentYear, 4));
    }
    const int month = Clamped(FieldNumber(text, 4, 2).value_or(1), 1, 12);
    WriteAt(text, 4, rtl::FormatPadded(month, 2));
    // For "31.02.2024" the days 31 and 30 are refused and 29 is taken. When no day is accepted,
    // the text ends with day 01.
    for (int day = Clamped(FieldNumber(text, 1, 2).value_or(1), 1, 31); day >= 1; --day) {
        WriteAt(text, 1, rtl::FormatPadded(day, 2));
        if (accept(text)) break;
    }
    return text;
}

}  // namespace Dedit
