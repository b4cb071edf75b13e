/*
 * Checks a day, month and year and turns them into a day number, on which day of year and weekday
 * rest. A date that fails the check keeps its zero fields.
 */
#include "platform/rw/RWDate.h"

#include <ctime>

namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int m, int y)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Julian day number of a Gregorian date (always above 0 for years from -4700).
long julianDay(int d, int m, int y)
{
    // a is 1 for January and February, which count as months 10 and 11 of the year before, so a
    // leap day falls at the year's end.
    long a = (14 - m) / 12;
    long yy = y + 4800L - a;
    long mm = m + 12L * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

} // namespace

RWDate::RWDate(int day, int month, int year)
{
    // The month is tested before daysInMonth uses it as a table index.
    if (year < -4700 || year > 999999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(month, year))
        return;
    day_ = day;
    month_ = month;
    year_ = year;
    julian_ = julianDay(day, month, year);
}

RWDate RWDate::today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return RWDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

int RWDate::dayOfYear() const
{
    if (!isValid())
        return 0;
    return static_cast<int>(julian_ - julianDay(1, 1, year_)) + 1;
}

int RWDate::weekDay() const
{
    if (!isValid())
        return 0;
    return static_cast<int>(julian_ % 7) + 1;   // day number 0 was a Monday
}
