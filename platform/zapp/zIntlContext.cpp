/*
 * Reads and writes decimal numbers with a chosen point and separator, independent of the C locale.
 * Parsing rewrites the text into the plain form that from_chars accepts; formatting takes the
 * plain to_chars form and swaps in the point. One shared context, replaced by copy, serves callers
 * that ask for the current one.
 */
#include "platform/zapp/zIntlContext.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

zIntlContext& inForce()
{
    static zIntlContext context;
    return context;
}

} // namespace

const zIntlContext& zIntlContext::current() { return inForce(); }

void zIntlContext::setDefault(const zIntlContext& context) { inForce() = context; }

bool zIntlContext::parse(const std::string& text, double& value) const
{
    std::string plain;
    std::size_t start = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (start == std::string::npos)
        return false;
    bool seenPoint = false;
    bool seenDigit = false;
    for (std::size_t i = start; i <= end; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            seenDigit = true;
        } else if (c == decimal_ && !seenPoint) {
            plain += '.';
            seenPoint = true;
        } else if (c == thousands_ && !seenPoint && seenDigit) {
            // Group sizes are not checked: with the default characters "1,2,34.5" reads as 1234.5.
            // A separator before the first digit or after the point is refused.
            continue;
        } else if ((c == '-' || c == '+') && i == start) {
            // from_chars takes a leading minus but no plus, so a plus is dropped.
            if (c == '-')
                plain += c;
        } else {
            return false;
        }
    }
    if (!seenDigit)
        return false;
    double v = 0;
    auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (ec != std::errc() || ptr != plain.data() + plain.size())
        return false;
    value = v;
    return true;
}

std::string zIntlContext::format(double value, int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return std::string();
    std::string s(buf, ptr);
    // A small negative can round to zero: -0.001 with two decimals gives "-0.00", which becomes
    // "0.00".
    if (s == "-0" || (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos))
        s.erase(0, 1);
    if (decimal_ != '.') {
        std::size_t p = s.find('.');
        if (p != std::string::npos)
            s[p] = decimal_;
    }
    return s;
}
