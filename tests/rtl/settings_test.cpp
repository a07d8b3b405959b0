/*
 * Checks how Windows date pictures become short date formats, and that writing and reading dates
 * agree under the same settings. The conversion is checked alone first, then through DateToStr; a
 * sweep over the calendar then feeds the text from DateToStr to ParseDate. The last test installs
 * shared settings and puts the saved ones back at its end, since later tests in the same run would
 * see them.
 */
#include "rtl/settings.h"

#include <gtest/gtest.h>

#include "rtl/dateparse.h"
#include "rtl/format.h"
#include "settings_fixture.h"

namespace {

TEST(ShortDateFormatFromWindows, WindowsPicturesInTheRunTimeNotation) {
    struct Case {
        const char *picture, *separator, *format;
    };
    // Each separator becomes a slash and M becomes m, but quoted text keeps its full stop. Whether
    // or not the separator itself ends in a blank, d. M. yyyy gives d/ m/ yyyy, with the blanks
    // kept in the format. An empty picture gives m/d/yy.
    const Case cases[] = {
        {"d.M.yyyy", ".", "d/m/yyyy"},
        {"dd.MM.yyyy", ".", "dd/mm/yyyy"},
        {"d. M. yyyy", ".", "d/ m/ yyyy"},
        {"d. M. yyyy", ". ", "d/ m/ yyyy"},
        {"M/d/yyyy", "/", "m/d/yyyy"},
        {"dd/MM/yy", "/", "dd/mm/yy"},
        {"yyyy-MM-dd", "-", "yyyy/mm/dd"},
        {"dd.MM.yyyy' r.'", ".", "dd/mm/yyyy' r.'"},
        {"", ".", "m/d/yy"},
        {"", "", "m/d/yy"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rtl::ShortDateFormatFromWindows(c.picture, c.separator), c.format) << c.picture;
    }
}

// The converted picture with the separator's first character gives what
// Windows writes for the picture itself.
TEST(ShortDateFormatFromWindows, DateToStrWritesWhatWindowsWrites) {
    const rtl::TDateTime day = rtl::EncodeDate(2024, 3, 5);
    struct Case {
        const char *picture, *separator, *text;
    };
    const Case cases[] = {
        {"d. M. yyyy", ". ", "5. 3. 2024"},
        {"d.M.yyyy", ".", "5.3.2024"},
        {"M/d/yyyy", "/", "3/5/2024"},
        {"dd.MM.yyyy' r.'", ".", "05.03.2024 r."},
    };
    for (const auto &c : cases) {
        const rtl::FormatSettings s =
            rtl_test::Settings(rtl::ShortDateFormatFromWindows(c.picture, c.separator), c.separator[0]);
        EXPECT_EQ(rtl::DateToStr(day, s), c.text) << c.picture;
    }
}

// Every date of the calendar, written in the short date format, reads back
// as itself under the same settings.
TEST(SystemSettings, DateToStrAndTheParserAgree) {
    const rtl::FormatSettings settings[] = {
        rtl_test::Settings("d/ m/ yyyy", '.'),
        rtl_test::Settings("d/m/yyyy", '.'),
        rtl_test::Settings("m/d/yyyy", '/'),
        rtl_test::Settings("yyyy/mm/dd", '-'),
    };
    for (const auto &s : settings) {
        // Steps of 97 days sample about 37,650 dates for each format, starting at 1.1.1.
        for (int v = -693593; v <= 2958465; v += 97) {
            const std::string text = rtl::DateToStr(v, s);
            // These formats write years with four digits, so ParseDate takes them as they stand
            // and the 2024 has no effect.
            ASSERT_EQ(rtl::ParseDate(text, s, rtl::ParseOptions{s.DateSeparator, 2024}), v)
                << text << " under " << s.ShortDateFormat;
        }
    }
    // Two-digit years within the window.
    const rtl::FormatSettings us = rtl::DefaultSettings();
    // These are the ends of the window for 2024. One day earlier, 31.12.1973 would be written with
    // 73 and read back as 2073.
    for (int v = static_cast<int>(rtl::EncodeDate(1974, 1, 1)); v <= rtl::EncodeDate(2073, 12, 31); v += 7) {
        ASSERT_EQ(rtl::ParseDate(rtl::DateToStr(v, us), us, rtl::ParseOptions{'/', 2024}), v);
    }
}

TEST(SystemSettings, DefaultArgumentsUseTheInstalledSettings) {
    const rtl::FormatSettings saved = rtl::SystemSettings();
    rtl::SetSystemSettings(rtl_test::Settings("d/m/yyyy", '.'));
    EXPECT_EQ(rtl::DateToStr(rtl::EncodeDate(2001, 1, 1)), "1.1.2001");
    EXPECT_EQ(rtl::StrToDate("31.12.2002"), rtl::EncodeDate(2002, 12, 31));
    rtl::SetSystemSettings(rtl::DefaultSettings());
    EXPECT_EQ(rtl::DateToStr(rtl::EncodeDate(2001, 1, 1)), "1/1/01");
    EXPECT_EQ(rtl::FormatDateTime("mmmm", rtl::EncodeDate(2001, 5, 1)), "May");
    rtl::SetSystemSettings(saved);
}

}  // namespace
