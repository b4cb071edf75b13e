#pragma once
// A calendar date (proleptic Gregorian), or an invalid date.
#include "platform/rw/RWLocale.h"

#include <string>

class RWDate {
public:
    // An invalid date.
    RWDate() = default;
    // The given day; an invalid date when no such day exists.
    RWDate(int day, int month, int year);

    static RWDate today();

    bool isValid() const { return julian_ != 0; }
    int day() const { return day_; }            // 1..31, 0 when invalid
    int month() const { return month_; }        // 1..12, 0 when invalid
    int year() const { return year_; }          // 0 when invalid
    int dayOfYear() const;                      // 1..366
    int weekDay() const;                        // 1 Monday .. 7 Sunday
    long julian() const { return julian_; }     // day number; 0 when invalid

    std::string asString(const std::string& format = "%d-%b-%Y",
                         const RWLocale& locale = RWLocale::global()) const
    {
        return locale.asString(*this, format);
    }

    friend bool operator==(const RWDate& a, const RWDate& b) { return a.julian_ == b.julian_; }
    friend bool operator<(const RWDate& a, const RWDate& b) { return a.julian_ < b.julian_; }
    friend bool operator>(const RWDate& a, const RWDate& b) { return b < a; }
    friend bool operator<=(const RWDate& a, const RWDate& b) { return !(b < a); }
    friend bool operator>=(const RWDate& a, const RWDate& b) { return !(a < b); }

private:
    int day_ = 0;
    int month_ = 0;
    int year_ = 0;
    long julian_ = 0;
};
