#pragma once
// Names and formats used when dates are written as text. The program writes
// dates with English month and day names whatever the host's locale, so that
// files and labels read the same everywhere.
#include <string>

class RWDate;

class RWLocale {
public:
    // The locale the program's dates are written in.
    static const RWLocale& global();

    // The name of this locale as the C library names it ("C").
    std::string name() const { return "C"; }
    // Month 1..12 ("January", or "Jan" abbreviated); empty outside 1..12.
    std::string monthName(int month, bool abbreviated = false) const;
    // Day of the week 1 Monday .. 7 Sunday.
    std::string weekdayName(int weekday, bool abbreviated = false) const;
    // The date through an strftime-like format: %d %e %m %y %Y %b %B %a %A %j %%.
    // Other characters, unknown directives included, are copied as they stand.
    // An invalid date gives an empty text.
    std::string asString(const RWDate& date, const std::string& format) const;
};
