/*
 * Pins down the day count: whole numbers are days from 30.12.1899, which is 0, and the fraction is
 * the time of day. Known pairs anchor the count, then a walk through the calendar checks each day
 * against the one before it and encodes it back. Other tests cover limits, weekdays, times and the
 * local clock. Values before day 0 need care, because there the fraction counts away from zero and
 * rounding down would land on the wrong day.
 */
#include "rtl/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "rtl/errors.h"

namespace {

using rtl::TDateTime;

struct DayCase {
    int year, month, day;
    double value;
};

TEST(DateTime, EncodesAndDecodesKnownDays) {
    // 1.3.1900 is 61: 1.1.1900 is 2, January adds 31 and February 28, since 1900 is not a leap
    // year.
    const DayCase cases[] = {
        {1899, 12, 30, 0},       {1899, 12, 31, 1},      {1899, 12, 29, -1},
        {1900, 1, 1, 2},         {1900, 3, 1, 61},       {2001, 1, 1, 36892},
        {2024, 2, 29, 45351},    {2024, 3, 1, 45352},    {1, 1, 1, -693593},
        {9999, 12, 31, 2958465}, {2000, 2, 29, 36585},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
        // No case has this value, so a result that was never written cannot pass.
        TDateTime v = -1e9;
        ASSERT_TRUE(rtl::TryEncodeDate(c.year, c.month, c.day, v));
        EXPECT_EQ(v, c.value);
        const rtl::DateParts p = rtl::DecodeDate(c.value);
        EXPECT_EQ(p.year, c.year);
        EXPECT_EQ(p.month, c.month);
        EXPECT_EQ(p.day, c.day);
    }
}

TEST(DateTime, RefusesDaysThatDoNotExist) {
    const rtl::DateParts cases[] = {
        {2023, 2, 29}, {1900, 2, 29}, {2100, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1},
        {2024, 1, 0},  {2024, 1, 32}, {0, 12, 31},   {10000, 1, 1}, {-1, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
        TDateTime v = 123;
        EXPECT_FALSE(rtl::TryEncodeDate(c.year, c.month, c.day, v));
        // A refusal leaves the output untouched, so a caller's earlier value survives.
        EXPECT_EQ(v, 123);
        EXPECT_THROW(rtl::EncodeDate(c.year, c.month, c.day), rtl::EConvertError);
    }
}

TEST(DateTime, KnowsWhichValuesAreDaysOfTheCalendar) {
    // The valid values lie above -693594 and below 2958466, both ends excluded. -693593.999 is
    // still 1.1.1, shortly before midnight, while -693594 would be the day before it.
    const struct {
        double value;
        bool inRange;
    } cases[] = {
        {0, true},          {-693593, true},       {-693593.5, true},  {-693593.999, true},
        {-693594, false},   {2958465.99, true},    {2958466, false},   {std::nan(""), false},
        {INFINITY, false},  {-INFINITY, false},    {45351.75, true},   {-1e300, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(rtl::IsInDateRange(c.value), c.inRange);
    }
}

// Every day from 1.1.1 to 31.12.9999 decodes to the day after its
// predecessor and encodes back to its own value.
TEST(DateTime, EveryDayOfTheCalendarFollowsItsPredecessor) {
    rtl::DateParts prev = rtl::DecodeDate(-693593);
    ASSERT_EQ(prev.year, 1);
    for (int v = -693592; v <= 2958465; ++v) {
        const rtl::DateParts p = rtl::DecodeDate(v);
        // Three kinds of step are allowed: the next day in the same month, the first of the next
        // month after a full month, or 1 January after 31 December.
        const bool nextDay = p.year == prev.year && p.month == prev.month && p.day == prev.day + 1;
        const bool nextMonth = p.year == prev.year && p.month == prev.month + 1 && p.day == 1 &&
                               prev.day == rtl::DaysInMonth(prev.year, prev.month);
        const bool nextYear = p.year == prev.year + 1 && p.month == 1 && p.day == 1 &&
                              prev.month == 12 && prev.day == 31;
        // ASSERT stops at the first bad day; a single slip in the count could otherwise be
        // reported for millions of days.
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << v;
        TDateTime back = 0;
        ASSERT_TRUE(rtl::TryEncodeDate(p.year, p.month, p.day, back)) << v;
        ASSERT_EQ(back, v);
        prev = p;
    }
    EXPECT_EQ(prev.year, 9999);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(rtl::IsLeapYear(2024));
    EXPECT_TRUE(rtl::IsLeapYear(2000));
    EXPECT_FALSE(rtl::IsLeapYear(1900));
    EXPECT_FALSE(rtl::IsLeapYear(2023));
    EXPECT_EQ(rtl::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(rtl::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(rtl::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(rtl::DaysInMonth(2023, 12), 31);
    // A month outside 1 to 12 has no days, so it gives 0 and no error.
    EXPECT_EQ(rtl::DaysInMonth(2023, 13), 0);
    EXPECT_EQ(rtl::DaysInMonth(2023, 0), 0);
}

TEST(DateTime, WeekdaysCountFromSundayAndFromMonday) {
    struct Case {
        int year, month, day;
        int sundayFirst, mondayFirst;
    };
    const Case cases[] = {
        {1899, 12, 30, 7, 6},  // Saturday, value 0
        {1899, 12, 29, 6, 5},  // Friday, before day 0
        {2024, 3, 1, 6, 5},    // Friday
        {2021, 2, 1, 2, 1},    // Monday
        {2021, 8, 1, 1, 7},    // Sunday
        {1, 1, 1, 2, 1},       // Monday
        {9999, 12, 31, 6, 5},  // Friday
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
        // Two cases are negative, and there the time is subtracted: 18:00 on 29.12.1899 is -1.75,
        // whereas -1 + 0.75 would be -0.25, which belongs to day 0.
        const TDateTime v = rtl::EncodeDate(c.year, c.month, c.day);
        EXPECT_EQ(rtl::DayOfWeek(v), c.sundayFirst);
        EXPECT_EQ(rtl::DayOfTheWeek(v), c.mondayFirst);
        // The time of day does not change the day.
        EXPECT_EQ(rtl::DayOfWeek(v + (v < 0 ? -0.75 : 0.75)), c.sundayFirst);
    }
}

TEST(DateTime, TimeOfDay) {
    TDateTime t = -1;
    ASSERT_TRUE(rtl::TryEncodeTime(18, 0, 0, 0, t));
    EXPECT_EQ(t, 0.75);
    ASSERT_TRUE(rtl::TryEncodeTime(23, 59, 59, 999, t));
    EXPECT_LT(t, 1.0);
    EXPECT_FALSE(rtl::TryEncodeTime(24, 0, 0, 0, t));
    EXPECT_FALSE(rtl::TryEncodeTime(0, 60, 0, 0, t));
    EXPECT_FALSE(rtl::TryEncodeTime(0, 0, 60, 0, t));
    EXPECT_FALSE(rtl::TryEncodeTime(0, 0, 0, 1000, t));
    EXPECT_FALSE(rtl::TryEncodeTime(-1, 0, 0, 0, t));

    TDateTime noon = 0;
    ASSERT_TRUE(rtl::TryEncodeTime(9, 5, 30, 250, noon));
    // Despite its name, noon holds 9:05:30.250. Day 36925 plus that fraction is only approximate
    // in binary, and decoding must still give 250 ms and not a neighbour.
    const TDateTime value = rtl::EncodeDate(2001, 2, 3) + noon;
    const rtl::TimeParts p = rtl::DecodeTime(value);
    EXPECT_EQ(p.hour, 9);
    EXPECT_EQ(p.minute, 5);
    EXPECT_EQ(p.second, 30);
    EXPECT_EQ(p.ms, 250);
    EXPECT_EQ(rtl::DateOf(value), rtl::EncodeDate(2001, 2, 3));
    EXPECT_EQ(rtl::DecodeDate(value).day, 3);

    // Before day 0 the fraction counts away from zero: -1.25 is 29.12.1899 at 6:00.
    EXPECT_EQ(rtl::DecodeTime(-1.25).hour, 6);
    // The whole part is cut towards zero: -1.25 gives day -1. Rounding down would give -2, which
    // is 28.12.1899.
    EXPECT_EQ(rtl::DecodeDate(-1.25).day, 29);
    EXPECT_EQ(rtl::DateOf(-1.25), -1);
    // A fraction a hair below midnight stays on its day.
    EXPECT_EQ(rtl::DecodeTime(1 - 1e-12).hour, 23);
}

TEST(DateTime, TodayAndNowFollowTheLocalClock) {
    const std::time_t before = std::time(nullptr);
    const TDateTime today = rtl::Date();
    // Read after Date: in the other order, midnight between the two calls could put now below
    // today.
    const TDateTime now = rtl::Now();
    const std::time_t after = std::time(nullptr);

    EXPECT_EQ(today, std::floor(today));
    EXPECT_GE(now, today);
    // Both lie on the local day of one of the two clock readings (a run
    // across midnight may see either).
    auto localDay = [](std::time_t t) {
        // localtime returns a pointer to storage that later calls may overwrite, hence the copy.
        // tm_year counts from 1900 and tm_mon from 0.
        const std::tm tm = *std::localtime(&t);
        return rtl::EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    };
    EXPECT_TRUE(today == localDay(before) || today == localDay(after));
    const TDateTime nowDay = rtl::DateOf(now);
    EXPECT_TRUE(nowDay == localDay(before) || nowDay == localDay(after));
}

}  // namespace
