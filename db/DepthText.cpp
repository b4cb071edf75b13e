#include "db/DepthText.h"

#include "db/TextUtils.h"

#include <charconv>
#include <cmath>

float feetToMetres(float value, char unit) { return unit == 'F' ? static_cast<float>(value * 0.3048) : value; }

float metresToFeet(float value, char unit)
{
    return unit == 'F' ? static_cast<float>(value * 3.280839895013123) : value;
}

std::string formatDepth(float depth, char unit, int decimals, bool strip)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 30)
        decimals = 30;
    double value = depth;
    double half = value < 0 ? -0.5 : 0.5;
    if (decimals == 0)
        value = std::trunc(value + half);
    else if (decimals == 1)
        value = std::trunc(value * 10.0 + half) * 0.1;

    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string text = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
    // A depth that rounds to zero has no sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    if (text.size() < 8)
        text.insert(0, 8 - text.size(), ' ');
    trimRight(text);
    if (strip)
        stripTrailingZeros(text, true);
    text += unit == 'M' ? "m" : "'";
    return text;
}
