/*
 * Checks the texts written for padded integers and for dates. The settings are built by hand, so
 * the results do not depend on the machine's locale. In a picture a slash becomes the settings'
 * separator, full stops and quoted text stay, and names come from the settings' lists. DateToStr
 * is checked with the short date format as its picture.
 */
#include "rtl/format.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "rtl/codepage.h"
#include "settings_fixture.h"

namespace {

using rtl_test::Settings;

// The width counts digits without the sign, so -5 at 5 digits gives six characters, and longer
// numbers are not cut. INT64_MIN is an edge case because its magnitude does not fit in int64_t.
TEST(FormatPadded, PadsWithZerosAndKeepsTheSignAhead) {
    struct Case {
        int64_t value;
        int digits;
        const char *text;
    };
    const Case cases[] = {
        {123, 5, "00123"},     {99999, 5, "99999"},   {123456, 5, "123456"}, {-5, 5, "-00005"},
        {-123456, 5, "-123456"}, {0, 5, "00000"},     {7, 2, "07"},          {12, 2, "12"},
        {0, 2, "00"},          {2024, 4, "2024"},     {5, 4, "0005"},        {-1, 2, "-01"},
        {INT64_MIN, 2, "-9223372036854775808"},       {INT64_MAX, 1, "9223372036854775807"},
    };
    for (const auto &c : cases) EXPECT_EQ(rtl::FormatPadded(c.value, c.digits), c.text) << c.value;
}

TEST(FormatDateTime, Pictures) {
    rtl::FormatSettings sl = Settings("d/m/yyyy", '.');
    // The lists start at 0, so index 2 is March and 7 is August.
    sl.LongMonthNames[2] = "marec";
    sl.LongMonthNames[7] = "avgust";
    const rtl::FormatSettings en = Settings("m/d/yy", '/');
    struct Case {
        // Points at sl or en above, which must outlive the table.
        const rtl::FormatSettings *settings;
        const char *picture;
        int year, month, day;
        const char *text;
    };
    const Case cases[] = {
        {&en, "dd.mm.yyyy", 2024, 3, 5, "05.03.2024"},
        {&en, "dd.mm.yy", 2024, 3, 5, "05.03.24"},
        {&en, "dd.mm.yy", 2000, 1, 1, "01.01.00"},
        {&en, "dd.mm.yyyy", 5, 12, 31, "31.12.0005"},
        {&en, "d.m.yyyy", 2024, 3, 5, "5.3.2024"},
        {&en, "mmmm yyyy", 2024, 3, 5, "March 2024"},
        {&sl, "mmmm yyyy", 2024, 8, 1, "avgust 2024"},
        {&en, "dd/mm/yyyy", 2024, 3, 5, "05/03/2024"},
        {&sl, "dd/mm/yyyy", 2024, 3, 5, "05.03.2024"},
        {&en, "DD.MM.YYYY", 2024, 3, 5, "05.03.2024"},
        {&en, "ddd dddd", 2024, 3, 5, "Tue Tuesday"},
        {&en, "dd 'of' mmmm", 2024, 3, 5, "05 of March"},
        {&en, "\"d/m\" d", 2024, 3, 5, "d/m 5"},
        {&en, "", 2024, 3, 5, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rtl::FormatDateTime(c.picture, rtl::EncodeDate(c.year, c.month, c.day), *c.settings),
                  c.text)
            << c.picture;
    }
}

TEST(FormatDateTime, IgnoresTheTimeOfDay) {
    const rtl::FormatSettings en = Settings("m/d/yy", '/');
    // 0.999 is almost midnight; rounding to the nearest day would print 06.03.2024.
    EXPECT_EQ(rtl::FormatDateTime("dd.mm.yyyy", rtl::EncodeDate(2024, 3, 5) + 0.999, en), "05.03.2024");
}

TEST(DateToStr, ShortDateFormatWithTheRegionalSeparator) {
    const rtl::TDateTime newYear2001 = rtl::EncodeDate(2001, 1, 1);
    struct Case {
        const char *format;
        char separator;
        const char *text;
    };
    // The slash stands for the separator, so d/m/yyyy with a full stop gives 1.1.2001. An empty
    // format gives the same text as m/d/yy.
    const Case cases[] = {
        {"d/m/yyyy", '.', "1.1.2001"},    {"dd/mm/yyyy", '.', "01.01.2001"},
        {"m/d/yy", '/', "1/1/01"},        {"m/d/yyyy", '/', "1/1/2001"},
        {"d/ m/ yyyy", '.', "1. 1. 2001"}, {"yyyy/mm/dd", '-', "2001-01-01"},
        {"", '/', "1/1/01"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rtl::DateToStr(newYear2001, Settings(c.format, c.separator)), c.text) << c.format;
        // No time part.
        EXPECT_EQ(rtl::DateToStr(newYear2001 + 0.75, Settings(c.format, c.separator)), c.text);
    }
    EXPECT_EQ(rtl::DateToStr(newYear2001, rtl::DefaultSettings()), "1/1/01");
}

TEST(DateToStr, MonthNamesInWindows1250PassThrough) {
    rtl::FormatSettings sl = Settings("d/m/yyyy", '.');
    // Index 4 is Thursday, counting from Sunday at 0, and 7 March 2024 is a Thursday.
    sl.LongDayNames[4] = rtl::Utf8ToCp1250("četrtek");
    // The literal is split because the hexadecimal escape would otherwise take in the following e.
    EXPECT_EQ(rtl::FormatDateTime("dddd", rtl::EncodeDate(2024, 3, 7), sl), "\xE8" "etrtek");
}

}  // namespace
