#include "db/DepthText.h"

#include "db/TextUtils.h"

#include <charconv>
#include <string>
#include <system_error>

float feetToMetres(float value, char unit)
{
    return unit == 'F' ? static_cast<float>(value * metresPerFoot) : value;
}

float metresToFeet(float value, char unit)
{
    return unit == 'F' ? static_cast<float>(value * feetPerMetre) : value;
}

double feetToMetres(double value, char unit) { return unit == 'F' ? value * metresPerFoot : value; }

double metresToFeet(double value, char unit) { return unit == 'F' ? value * feetPerMetre : value; }

namespace {

// The depth as it reads (the shortest text that gives its float back),
// rounded half away from zero at the decimals, without a sign for a depth
// that rounds to zero. Rounding the text, not the binary value, makes
// 1234.45 round up though its float lies a hair below it.
std::string roundedDepth(float depth, int decimals)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, depth, std::chars_format::fixed);
    if (r.ec != std::errc())
        return "0";
    std::string text(buf, r.ptr);
    const bool negative = text[0] == '-';
    if (negative)
        text.erase(0, 1);
    if (text.find_first_not_of("0123456789.") != std::string::npos)
        return (negative ? "-" : "") + text;   // inf, nan
    std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    const std::size_t places = static_cast<std::size_t>(decimals);
    if (fraction.size() > places) {
        const bool up = fraction[places] >= '5';
        fraction.resize(places);
        if (up) {
            std::string digits = whole + fraction;
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0)
                digits.insert(0, "1");
            else
                ++digits[i - 1];
            whole = digits.substr(0, digits.size() - places);
            fraction = digits.substr(digits.size() - places);
        }
    } else {
        fraction.append(places - fraction.size(), '0');
    }
    std::string out = places > 0 ? whole + "." + fraction : whole;
    if (negative && out.find_first_not_of("0.") != std::string::npos)
        out.insert(0, "-");
    return out;
}

} // namespace

std::string formatDepth(float depth, char unit, int decimals, bool strip)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 30)
        decimals = 30;
    std::string text = roundedDepth(depth, decimals);
    if (text.size() < 8)
        text.insert(0, 8 - text.size(), ' ');
    trimRight(text);
    if (strip)
        stripTrailingZeros(text, true);
    text += unit == 'M' ? "m" : "'";
    return text;
}
