// Run under the regional settings named by PELVANTO_EXPECT_LOCALE: the
// settings the run-time layer read at load follow that locale.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "rtl/codepage.h"
#include "rtl/dateparse.h"
#include "rtl/format.h"
#include "rtl/settings.h"

namespace {

// Month and day names are written in UTF-8 and pass through Windows1250 before the comparison,
// because the settings hold Windows-1250 bytes. fifthOfMarch has only digits, blanks and
// punctuation, so it is compared as it is.
struct Expected {
    const char *locale;
    const char *shortDateFormat;
    char separator;
    const char *january, *march;  // UTF-8
    const char *sunday, *monday;  // abbreviated, UTF-8
    const char *thursday;         // full, UTF-8
    const char *fifthOfMarch;     // DateToStr of 5 March 2024
};

// What Wine gives for these locales.
const Expected kExpected[] = {
    {"sl_SI", "d/ m/ yyyy", '.', "januar", "marec", "ned.", "pon.", "četrtek", "5. 3. 2024"},
    {"de_DE", "d/m/yyyy", '.', "Januar", "März", "So.", "Mo.", "Donnerstag", "5.3.2024"},
    {"en_US", "m/d/yyyy", '/', "January", "March", "Sun", "Mon", "Thursday", "3/5/2024"},
};

// A missing or unknown name is recorded as a failure, and the en_US entry is returned so that the
// caller still has a valid reference.
const Expected &ForThisRun() {
    const char *locale = std::getenv("PELVANTO_EXPECT_LOCALE");
    if (locale != nullptr) {
        for (const auto &e : kExpected)
            if (std::string(e.locale) == locale) return e;
    }
    ADD_FAILURE() << "PELVANTO_EXPECT_LOCALE names none of sl_SI, de_DE, en_US";
    return kExpected[2];
}

std::string Windows1250(const char *utf8) {
    return rtl::Utf8ToCp1250(utf8);
}

TEST(SystemSettings, FollowTheLocale) {
    const Expected &e = ForThisRun();
    const rtl::FormatSettings &s = rtl::SystemSettings();
    EXPECT_EQ(s.ShortDateFormat, e.shortDateFormat);
    EXPECT_EQ(s.DateSeparator, e.separator);
    EXPECT_EQ(s.LongMonthNames[0], Windows1250(e.january));
    EXPECT_EQ(s.LongMonthNames[2], Windows1250(e.march));
    // Day names start with Sunday at index 0, month names with January.
    EXPECT_EQ(s.ShortDayNames[0], Windows1250(e.sunday));
    EXPECT_EQ(s.ShortDayNames[1], Windows1250(e.monday));
    EXPECT_EQ(s.LongDayNames[4], Windows1250(e.thursday));

    const rtl::TDateTime day = rtl::EncodeDate(2024, 3, 5);
    EXPECT_EQ(rtl::DateToStr(day), e.fifthOfMarch);
    // The locale's own text must read back too, including the blanks in 5. 3. 2024.
    EXPECT_EQ(rtl::StrToDate(e.fifthOfMarch), day);
}

// DateToStr writes what Windows writes in the short date format.
TEST(SystemSettings, DateToStrAgreesWithGetDateFormat) {
    for (const rtl::DateParts d : {rtl::DateParts{2024, 3, 5}, rtl::DateParts{2001, 12, 31},
                                   rtl::DateParts{1999, 1, 10}}) {
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(d.year);
        st.wMonth = static_cast<WORD>(d.month);
        st.wDay = static_cast<WORD>(d.day);
        wchar_t buffer[64];
        // With no picture given, DATE_SHORTDATE makes Windows use the user's short date format.
        // The count returned includes the terminating null and is 0 on failure.
        const int n = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 64);
        // Also guards the range below: for n = 0 its end would lie before its start.
        ASSERT_GT(n, 1);
        const std::u16string windows(buffer, buffer + n - 1);
        EXPECT_EQ(rtl::Cp1250ToUtf16(rtl::DateToStr(rtl::EncodeDate(d.year, d.month, d.day))), windows);
    }
}

}  // namespace
