/*
 * Rewrites the short date picture of the settings into the format string a date-time picker takes.
 * One pass over the picture gathers separators, quoted text and other plain characters in a shared
 * buffer; each run of d, m or y first writes that buffer out in quotes, then adds its field.
 * Without that order the text would land behind the field it precedes. With '.' as the separator,
 * "d/m/yyyy" becomes d'.'M'.'yyyy.
 */
#include "dx/picker_format.h"

#include <cctype>

#include "rtl/codepage.h"

namespace dx {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// A field of the picker for a run of one picture letter, written as
// rtl::FormatDateTime reads the run.
std::u16string Field(char letter, size_t run) {
    // The month goes out in capitals because a small m means minutes to the picker. Three letters
    // already give MMMM, as FormatDateTime writes the full name from there on.
    switch (letter) {
        case 'd': return run == 1 ? u"d" : run == 2 ? u"dd" : run == 3 ? u"ddd" : u"dddd";
        case 'm': return run == 1 ? u"M" : run == 2 ? u"MM" : u"MMMM";
        default: return run <= 2 ? u"yy" : u"yyyy";
    }
}

}  // namespace

std::u16string PickerFormat(const rtl::FormatSettings &settings) {
    const std::string picture = settings.ShortDateFormat.empty() ? "m/d/yy" : settings.ShortDateFormat;
    std::u16string format;
    std::string literal;  // Windows-1250, written out quoted before the next field
    const auto flushLiteral = [&] {
        if (literal.empty()) return;
        format += u'\'';
        for (char16_t c : rtl::Cp1250ToUtf16(literal)) {
            if (c == u'\'') format += u'\'';  // a quote inside quotes is doubled
            format += c;
        }
        format += u'\'';
        literal.clear();
    };
    for (size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        const char lower = Lower(c);
        if (c == '"' || c == '\'') {
            const size_t end = picture.find(c, i + 1);
            const size_t stop = end == std::string::npos ? picture.size() : end;
            literal.append(picture, i + 1, stop - i - 1);
            i = stop == picture.size() ? stop : stop + 1;
        } else if (c == '/') {
            literal += settings.DateSeparator;
            ++i;
        } else if (lower == 'd' || lower == 'm' || lower == 'y') {
            size_t run = 1;
            while (i + run < picture.size() && Lower(picture[i + run]) == lower) ++run;
            flushLiteral();
            format += Field(lower, run);
            i += run;
        } else {
            literal += c;
            ++i;
        }
    }
    // Text behind the last field, such as a closing full stop, is still waiting here.
    flushLiteral();
    return format;
}

}  // namespace dx
