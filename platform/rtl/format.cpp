/*
 * Writes dates and whole numbers as text. DateToStr picks the picture and hands it to
 * FormatDateTime, which decodes the value once, walks the picture from left to right and sends
 * each number through FormatPadded, while day and month names come from the settings. A value that
 * is not finite is written as 30 December 1899, the day DecodeDate gives for it.
 */
#include "rtl/format.h"

#include <cctype>

namespace rtl {

std::string FormatPadded(int64_t value, int digits) {
    // Magnitude as unsigned so that the most negative value stays defined.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string text;
    // The loop runs at least once, so zero gives "0" and not an empty text.
    do {
        text.insert(text.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    // Compared as int, so a zero or negative width adds nothing. The sign goes on after the
    // padding: -5 at two digits gives "-05".
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    if (value < 0) text.insert(text.begin(), '-');
    return text;
}

std::string FormatDateTime(const std::string &picture, TDateTime value, const FormatSettings &settings) {
    const DateParts date = DecodeDate(value);
    std::string out;
    for (size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"' || c == '\'') {
            const size_t end = picture.find(c, i + 1);
            // A quote without a partner runs to the end of the picture.
            const size_t stop = end == std::string::npos ? picture.size() : end;
            out.append(picture, i + 1, stop - i - 1);
            i = stop == picture.size() ? stop : stop + 1;
            continue;
        }
        if (c == '/') {
            out += settings.DateSeparator;
            ++i;
            continue;
        }
        if (lower != 'd' && lower != 'm' && lower != 'y') {
            out += c;
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + run < picture.size() &&
               std::tolower(static_cast<unsigned char>(picture[i + run])) == lower)
            ++run;
        i += run;
        switch (lower) {
        // DayOfWeek counts from 1 for Sunday, the name tables from 0.
        case 'd':
            if (run == 1) out += FormatPadded(date.day, 1);
            else if (run == 2) out += FormatPadded(date.day, 2);
            else if (run == 3) out += settings.ShortDayNames[DayOfWeek(value) - 1];
            else out += settings.LongDayNames[DayOfWeek(value) - 1];
            break;
        case 'm':
            // The run length serves as the width: March is "3" for m and "03" for mm.
            if (run <= 2) out += FormatPadded(date.month, static_cast<int>(run));
            else out += settings.LongMonthNames[date.month - 1];
            break;
        default:  // 'y'
            if (run <= 2) out += FormatPadded(date.year % 100, 2);
            else out += FormatPadded(date.year, 4);
            break;
        }
    }
    return out;
}

std::string DateToStr(TDateTime value, const FormatSettings &settings) {
    if (settings.ShortDateFormat.empty()) return FormatDateTime("m/d/yy", value, settings);
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

}  // namespace rtl
