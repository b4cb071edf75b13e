/*
 * Writes a date by walking the format once, copying plain characters and swapping each known
 * directive for a name or a padded number. The names come from fixed tables through monthName and
 * weekdayName, which check the range before they index. The object holds no data, so one shared
 * instance is enough.
 */
#include "platform/rw/RWLocale.h"

#include "platform/rw/RWDate.h"

#include <charconv>

namespace {

const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
const char* const weekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The width counts digits alone and the minus sign goes in front of the padding: -5 at width 4
// with '0' gives "-0005". A longer number is not cut.
std::string number(long value, int width, char pad)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value);
    std::string digits(buf, r.ptr);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), pad);
    return value < 0 ? "-" + digits : digits;
}

} // namespace

const RWLocale& RWLocale::global()
{
    static const RWLocale locale;
    return locale;
}

std::string RWLocale::monthName(int month, bool abbreviated) const
{
    if (month < 1 || month > 12)
        return {};
    std::string name = months[month - 1];
    return abbreviated ? name.substr(0, 3) : name;
}

std::string RWLocale::weekdayName(int weekday, bool abbreviated) const
{
    if (weekday < 1 || weekday > 7)
        return {};
    std::string name = weekdays[weekday - 1];
    return abbreviated ? name.substr(0, 3) : name;
}

std::string RWLocale::asString(const RWDate& date, const std::string& format) const
{
    if (!date.isValid())
        return {};
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' as the last character has no directive after it and is copied as it stands, which
        // also keeps the read of the next character within the format.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        char c = format[++i];
        switch (c) {
        case 'd': out += number(date.day(), 2, '0'); break;
        case 'e': out += number(date.day(), 2, ' '); break;
        case 'm': out += number(date.month(), 2, '0'); break;
        // The remainder of a negative year is negative, so 100 is added and the remainder taken
        // again: year -1 gives -1, then 99.
        case 'y': out += number(((date.year() % 100) + 100) % 100, 2, '0'); break;
        case 'Y': out += number(date.year(), 4, '0'); break;
        case 'b': out += monthName(date.month(), true); break;
        case 'B': out += monthName(date.month()); break;
        case 'a': out += weekdayName(date.weekDay(), true); break;
        case 'A': out += weekdayName(date.weekDay()); break;
        case 'j': out += number(date.dayOfYear(), 3, '0'); break;
        case '%': out += '%'; break;
        default: out += '%'; out += c; break;
        }
    }
    return out;
}
