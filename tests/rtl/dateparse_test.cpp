/*
 * Checks how date texts become day values, both in ParseDate, which is handed the separator and
 * current year, and in the functions that choose these themselves. Most tests pass a table to
 * ExpectParses, which compares each result with EncodeDate, so the two must agree on the day
 * count. Fixed current years keep the tables independent of the clock. The last test swaps the
 * shared settings and puts them back.
 */
#include "rtl/dateparse.h"

#include <gtest/gtest.h>

#include "rtl/errors.h"
#include "settings_fixture.h"

namespace {

using rtl_test::Settings;

// Year 0 can stand for failure because the calendar starts at year 1, so no valid text needs it.
struct ParseCase {
    const char *text;
    int year, month, day;  // year 0: the text does not parse
};

// ASSERT_TRUE returns from this helper only: the rest of that table is skipped, while the calling
// test goes on with its next table.
void ExpectParses(const rtl::FormatSettings &settings, char separator, int currentYear,
                  std::initializer_list<ParseCase> cases) {
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' under " << settings.ShortDateFormat
                                        << " in " << currentYear);
        const auto value = rtl::ParseDate(c.text, settings, rtl::ParseOptions{separator, currentYear});
        if (c.year == 0) {
            EXPECT_FALSE(value.has_value());
            continue;
        }
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, rtl::EncodeDate(c.year, c.month, c.day));
    }
}

const rtl::FormatSettings kDayFirst = Settings("d/m/yyyy", '.');

// Blanks may surround each number, and one separator may follow the year. A second one, a sign, a
// time of day or a different separator makes the whole text fail; a valid beginning is not enough.
// 00015 fails although its value would be a day.
TEST(ParseDate, DayMonthYear) {
    ExpectParses(kDayFirst, '.', 2024, {
        {"15.03.2024", 2024, 3, 15},
        {"5.3.2024", 2024, 3, 5},
        {" 5.03.2024", 2024, 3, 5},
        {"5 . 3 . 2024", 2024, 3, 5},
        {"  15.  3.  2024", 2024, 3, 15},
        {"5. 3. 2024", 2024, 3, 5},
        {"15.03.2024 ", 2024, 3, 15},
        {"15.03.2024.", 2024, 3, 15},
        {"15.03.2024.  ", 2024, 3, 15},
        {"15.03.2024 .", 2024, 3, 15},
        {"15.03.2024..", 0, 0, 0},
        {"15.03.2024x", 0, 0, 0},
        {"15.03.2024 12:00", 0, 0, 0},
        {"15.03.2024.5", 0, 0, 0},
        {"15..2024", 0, 0, 0},
        {".03.2024", 0, 0, 0},
        {"+15.03.2024", 0, 0, 0},
        {"15,03,2024", 0, 0, 0},
        {"15/03/2024", 0, 0, 0},
        {"", 0, 0, 0},
        {"   ", 0, 0, 0},
        {"15", 0, 0, 0},
        {"15.", 0, 0, 0},
        {"00015.03.2024", 0, 0, 0},
    });
}

// Without a year, the year passed in decides: 29.02 is a day in 2024 but not in 2023. The two
// numbers keep the order of the settings, so 15/3 under m/d is month 15 and fails instead of being
// swapped, and year-first settings read 3-15 as month, then day.
TEST(ParseDate, TwoNumbersTakeTheCurrentYear) {
    ExpectParses(kDayFirst, '.', 2024, {
        {"15.03", 2024, 3, 15},
        {"15.03.", 2024, 3, 15},
        {"15.03.    ", 2024, 3, 15},
        {" 1 . 2 ", 2024, 2, 1},
        {"29.02", 2024, 2, 29},
        {"15.03..", 0, 0, 0},
    });
    ExpectParses(kDayFirst, '.', 2023, {{"29.02", 0, 0, 0}, {"28.02", 2023, 2, 28}});
    ExpectParses(Settings("m/d/yy", '/'), '/', 2024, {{"3/15", 2024, 3, 15}, {"15/3", 0, 0, 0}});
    ExpectParses(Settings("yyyy/mm/dd", '-'), '-', 2024, {{"3-15", 2024, 3, 15}, {"15-3", 0, 0, 0}});
}

TEST(ParseDate, DaysThatExistOnly) {
    ExpectParses(kDayFirst, '.', 2024, {
        {"29.02.2024", 2024, 2, 29},
        {"29.02.2000", 2000, 2, 29},
        {"29.02.2023", 0, 0, 0},
        {"29.02.1900", 0, 0, 0},
        {"31.04.2024", 0, 0, 0},
        {"31.02.2024", 0, 0, 0},
        {"00.01.2024", 0, 0, 0},
        {"01.00.2024", 0, 0, 0},
        {"01.13.2024", 0, 0, 0},
        {"32.01.2024", 0, 0, 0},
        {"30.12.1899", 1899, 12, 30},
        {"01.01.0001", 1, 1, 1},
        {"1.1.001", 1, 1, 1},
        {"31.12.9999", 9999, 12, 31},
        {"15.03.0000", 0, 0, 0},
        {"01.01.10000", 0, 0, 0},
    });
    // 30.12.1899 is day 0, so success must be told from has_value: a check for a non-zero value
    // would take this date for a failure.
    const auto zero = rtl::ParseDate("30.12.1899", kDayFirst, rtl::ParseOptions{'.', 2024});
    ASSERT_TRUE(zero.has_value());
    EXPECT_EQ(*zero, 0.0);
}

// One- and two-digit years lie in the hundred years from 50 before the
// current year to 49 after it; three and four digits are taken as written.
TEST(ParseDate, TwoDigitYearWindow) {
    // For 2024 the window runs from 1974 to 2073, so 74 gives 1974 and 73 gives 2073. The number
    // of digits decides, not the value: 050 is the year 50 and 0074 the year 74.
    ExpectParses(kDayFirst, '.', 2024, {
        {"1.1.74", 1974, 1, 1},
        {"31.12.73", 2073, 12, 31},
        {"1.1.24", 2024, 1, 1},
        {"1.1.00", 2000, 1, 1},
        {"1.1.5", 2005, 1, 1},
        {"1.1.050", 50, 1, 1},
        {"1.1.0074", 74, 1, 1},
        {"15.03.20  ", 2020, 3, 15},
    });
    ExpectParses(kDayFirst, '.', 2000, {{"1.1.50", 1950, 1, 1}, {"31.12.49", 2049, 12, 31}});
    ExpectParses(kDayFirst, '.', 2050, {{"1.1.00", 2000, 1, 1}, {"31.12.99", 2099, 12, 31}});
    // Near the ends of the calendar a windowed year may fall outside it.
    ExpectParses(kDayFirst, '.', 30, {{"1.1.79", 79, 1, 1}, {"1.1.80", 0, 0, 0}, {"1.1.01", 1, 1, 1}});
    // The window is 9940 to 10039: 40 fits as 9940, but 39 would be 10039, past the last year
    // 9999.
    ExpectParses(kDayFirst, '.', 9990, {{"1.1.40", 9940, 1, 1}, {"1.1.39", 0, 0, 0}});
}

TEST(ParseDate, OrderFollowsTheFirstOfDayMonthYearInTheShortDateFormat) {
    ExpectParses(Settings("m/d/yy", '/'), '/', 2024, {
        {"3/15/2024", 2024, 3, 15},
        {"12/31/99", 1999, 12, 31},
        {"15/3/2024", 0, 0, 0},
    });
    ExpectParses(Settings("MM/dd/yyyy", '/'), '/', 2024, {{"3/15/2024", 2024, 3, 15}});
    ExpectParses(Settings("dd/MM/yyyy", '/'), '/', 2024, {{"15/3/2024", 2024, 3, 15}});
    // Year first, 24 still goes through the window and becomes 2024. In 15-03-2024 the 15 is the
    // year, which leaves 2024 as the day, so it fails.
    ExpectParses(Settings("yyyy/mm/dd", '-'), '-', 2024, {
        {"2024-03-15", 2024, 3, 15},
        {"24-3-15", 2024, 3, 15},
        {" 2024 - 3 - 15 -", 2024, 3, 15},
        {"15-03-2024", 0, 0, 0},
    });
}

TEST(ParseDate, SeparatorIsTheOneAskedFor) {
    const rtl::FormatSettings slash = Settings("d/m/yyyy", '/');
    ExpectParses(slash, '.', 2024, {{"05.03.2024", 2024, 3, 5}, {"05/03/2024", 0, 0, 0}});
    ExpectParses(slash, '/', 2024, {{"05/03/2024", 2024, 3, 5}, {"05.03.2024", 0, 0, 0}});
}

TEST(TryStrToDate, SettingsSeparatorOrFullStop) {
    const rtl::FormatSettings slash = Settings("d/m/yyyy", '/');
    EXPECT_EQ(rtl::TryStrToDate("05/03/2024", slash), rtl::EncodeDate(2024, 3, 5));
    EXPECT_FALSE(rtl::TryStrToDate("05.03.2024", slash).has_value());
    EXPECT_EQ(rtl::TryStrToDatePoint("05.03.2024", slash), rtl::EncodeDate(2024, 3, 5));
    EXPECT_FALSE(rtl::TryStrToDatePoint("05/03/2024", slash).has_value());
    // Year-first settings read a full stop text year first as well.
    EXPECT_EQ(rtl::TryStrToDatePoint("2024.03.05", Settings("yyyy/mm/dd", '-')),
              rtl::EncodeDate(2024, 3, 5));
}

TEST(TryStrToDate, TwoNumbersTakeThisYear) {
    // 28.02 and 1.1 exist in every year, so the expectations hold in leap and common years alike.
    const int year = rtl::DecodeDate(rtl::Date()).year;
    EXPECT_EQ(rtl::TryStrToDate("28.02", kDayFirst), rtl::EncodeDate(year, 2, 28));
    EXPECT_EQ(rtl::TryStrToDatePoint("1.1", kDayFirst), rtl::EncodeDate(year, 1, 1));
}

TEST(StrToDate, RaisesTheConversionErrorWithTheText) {
    EXPECT_EQ(rtl::StrToDate("1.1.2001", kDayFirst), rtl::EncodeDate(2001, 1, 1));
    for (const char *text : {"31.02.2024", "", "  .  .    ", "1/1/2001", "abc"}) {
        try {
            rtl::StrToDate(text, kDayFirst);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const rtl::EConvertError &e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid date");
        }
    }
}

TEST(StrToDateFixed, ReadsDayMonthYearWithFullStopsWhateverTheSettings) {
    const rtl::FormatSettings saved = rtl::SystemSettings();
    rtl::SetSystemSettings(Settings("m/d/yy", '/'));
    // Under the installed m/d/yy this text would mean 2 January; 1 February shows that the
    // settings are ignored. EXPECT goes on after a mismatch, so the settings are still restored
    // below.
    EXPECT_EQ(rtl::StrToDateFixed("01.02.2001"), rtl::EncodeDate(2001, 2, 1));
    EXPECT_EQ(rtl::StrToDateFixed("1.2.2001"), rtl::EncodeDate(2001, 2, 1));
    rtl::SetSystemSettings(saved);
    try {
        rtl::StrToDateFixed("01/02/2001");
        ADD_FAILURE() << "no error";
    } catch (const rtl::EConvertError &e) {
        EXPECT_STREQ(e.what(), "'01/02/2001' is not a valid date");
    }
}

}  // namespace
