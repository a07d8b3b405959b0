/*
 * Converts between calendar dates, clock times and floating date values. Encoding turns a checked
 * date into days since 1970 and shifts them to the 1899 base; decoding takes the whole days,
 * undoes the shift and rebuilds the date. DecodeDate, DayOfWeek and DateOf share one truncation in
 * DayNumber, so they agree on the day of a value. The clock functions pass local time through the
 * same encoders.
 */
#include "rtl/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "rtl/errors.h"

namespace rtl {
namespace {

// Days from 1 January 1970 to 30 December 1899, the day of value 0.
constexpr int64_t kEpochOffset = 25569;

// Days since 1 January 1970 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, so a leap day comes last and shifts no later month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: for 1 May the month index is 2 and (153 * 2 + 2) / 5 = 61, the 31 days
    // of March plus the 30 of April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateParts CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of a 400-year era, 146096 -
    // 100 + 4 - 1 = 145999 gives year 399; without the final term it would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return DateParts{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// The whole-day number of a value; out-of-range values are clamped so the
// arithmetic below stays defined.
int64_t DayNumber(TDateTime value) {
    if (!std::isfinite(value)) return 0;
    if (value > 3e6) return 3000000;
    if (value < -3e6) return -3000000;
    return static_cast<int64_t>(std::trunc(value));
}

}  // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime &out) {
    // A month outside 1..12 has 0 days, so the day test refuses it too. On failure out keeps its
    // old value.
    if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return false;
    out = static_cast<TDateTime>(DaysFromCivil(year, month, day) + kEpochOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime value = 0;
    if (!TryEncodeDate(year, month, day, value)) throw EConvertError("Invalid argument to date encode");
    return value;
}

bool IsInDateRange(TDateTime value) {
    // -693593 is 1.1.1, 2958465 is 31.12.9999; the day of -693593.5 is -693593.
    if (!std::isfinite(value)) return false;
    const TDateTime day = std::trunc(value);
    return day >= -693593.0 && day <= 2958465.0;
}

bool TryEncodeTime(int hour, int minute, int second, int ms, TDateTime &out) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || ms < 0 ||
        ms > 999)
        return false;
    out = (((hour * 60 + minute) * 60 + second) * 1000 + ms) / 86400000.0;
    return true;
}

DateParts DecodeDate(TDateTime value) {
    return CivilFromDays(DayNumber(value) - kEpochOffset);
}

TimeParts DecodeTime(TDateTime value) {
    double fraction = std::isfinite(value) ? std::fabs(value - std::trunc(value)) : 0.0;
    int64_t ms = std::llround(fraction * 86400000.0);
    // A fraction less than half a millisecond short of midnight rounds up to a full day. It is
    // held at 23:59:59.999, since DecodeDate still gives the old day.
    if (ms >= 86400000) ms = 86399999;
    TimeParts t;
    t.ms = static_cast<int>(ms % 1000);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.hour = static_cast<int>(ms / 3600000);
    return t;
}

// A C++ remainder keeps the sign, hence the second + 7 for early days: for day -8, -2 becomes 5
// and the result is 6, a Friday.
int DayOfWeek(TDateTime value) {
    // Day 0 (30 December 1899) was a Saturday.
    const int64_t r = ((DayNumber(value) + 6) % 7 + 7) % 7;  // 0 = Sunday
    return static_cast<int>(r) + 1;
}

int DayOfTheWeek(TDateTime value) {
    const int d = DayOfWeek(value);
    return d == 1 ? 7 : d - 1;
}

TDateTime DateOf(TDateTime value) {
    return static_cast<TDateTime>(DayNumber(value));
}

namespace {

std::tm LocalNow(int &ms) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    if (ms < 0) ms += 1000;
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

}  // namespace

TDateTime Date() {
    int ms = 0;
    const std::tm tm = LocalNow(ms);
    return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

TDateTime Now() {
    int ms = 0;
    const std::tm tm = LocalNow(ms);
    TDateTime time = 0;
    // A leap second would be refused and leave the time at midnight, so it counts as 59.
    TryEncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, ms, time);
    return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) + time;
}

}  // namespace rtl
