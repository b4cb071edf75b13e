#include "db/ColumnValues.h"

#include <charconv>
#include <climits>
#include <cmath>

int integerFromNumber(double value)
{
    const double whole = std::trunc(value);
    return whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX) ? static_cast<int>(whole)
                                                                                          : 0;
}

int integerFromWhole(long long value) { return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0; }

namespace {

// The text from its number's first character (a '-' sign kept: from_chars
// reads it, not a '+'); null when it cannot begin a number.
const char* numberStart(const char* text, std::size_t bytes)
{
    if (!text)
        return nullptr;
    const char* from = text;
    const char* to = text + bytes;
    while (from < to && (*from == ' ' || (*from >= '\t' && *from <= '\r')))
        ++from;
    if (from < to && *from == '+') {
        ++from;
        if (from < to && *from == '-')
            return nullptr;
    }
    return from < to ? from : nullptr;
}

bool readNumber(const char* from, const char* to, double& value)
{
    auto [end, ec] = std::from_chars(from, to, value, std::chars_format::general);
    if (end == from)
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double is 0; too large keeps its sign.
        bool tiny = false;
        for (const char* c = from; c + 1 < end; ++c)
            if (*c == 'e' || *c == 'E')
                tiny = c[1] == '-';
        value = tiny ? 0.0 : (*from == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    return true;
}

} // namespace

bool numberFromText(const char* text, std::size_t bytes, double& value)
{
    value = 0.0;
    const char* from = numberStart(text, bytes);
    return from && readNumber(from, text + bytes, value);
}

bool integerFromText(const char* text, std::size_t bytes, int& value)
{
    value = 0;
    const char* from = numberStart(text, bytes);
    if (!from)
        return false;
    const char* to = text + bytes;
    // Most texts read this way hold a plain whole number.
    long long whole = 0;
    auto [end, ec] = std::from_chars(from, to, whole);
    if (ec == std::errc() && (end == to || (*end != '.' && *end != 'e' && *end != 'E'))) {
        value = integerFromWhole(whole);
        return true;
    }
    double number = 0.0;
    if (!readNumber(from, to, number))
        return false;
    value = integerFromNumber(number);
    return true;
}
