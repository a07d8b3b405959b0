#pragma once
// Regional settings built in code for the tests.
#include <string>

#include "rtl/settings.h"

namespace rtl_test {

// English names with the given short date picture and separator.
inline rtl::FormatSettings Settings(const std::string &shortDateFormat, char separator) {
    rtl::FormatSettings s = rtl::DefaultSettings();
    s.ShortDateFormat = shortDateFormat;
    s.DateSeparator = separator;
    return s;
}

}  // namespace rtl_test
