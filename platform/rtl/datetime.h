#pragma once
// Floating date values: whole days since 30 December 1899, the fraction the
// time of day. Gregorian calendar, years 1 to 9999.
#include <cstdint>

namespace rtl {

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

// False for a date that does not exist or lies outside 1.1.1 to 31.12.9999.
bool TryEncodeDate(int year, int month, int day, TDateTime &out);
// Raises EConvertError for a date that TryEncodeDate refuses.
TDateTime EncodeDate(int year, int month, int day);
// hour 0..23, minute 0..59, second 0..59, ms 0..999; false otherwise.
bool TryEncodeTime(int hour, int minute, int second, int ms, TDateTime &out);

struct DateParts {
    int year = 0, month = 0, day = 0;
};
struct TimeParts {
    int hour = 0, minute = 0, second = 0, ms = 0;
};
DateParts DecodeDate(TDateTime value);
TimeParts DecodeTime(TDateTime value);

// Sunday = 1 .. Saturday = 7.
int DayOfWeek(TDateTime value);
// Monday = 1 .. Sunday = 7.
int DayOfTheWeek(TDateTime value);

// True for a finite value whose day lies in 1.1.1 to 31.12.9999.
bool IsInDateRange(TDateTime value);

// The day without its time of day. Before 30 December 1899 the fraction
// counts the other way: -1.25 is 29 December 1899 at 6:00, its day -1.
TDateTime DateOf(TDateTime value);

// Today (whole day) and now, from the local clock.
TDateTime Date();
TDateTime Now();

}  // namespace rtl
