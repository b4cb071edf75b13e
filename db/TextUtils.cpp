#include "db/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::size_t caseLimit = 1025;

bool isSpaceOrControl(unsigned char c) { return std::isspace(c) || std::iscntrl(c); }

} // namespace

int trimRight(std::string& text)
{
    std::size_t n = text.size();
    while (n > 0 && isSpaceOrControl(static_cast<unsigned char>(text[n - 1])))
        --n;
    text.resize(n);
    return static_cast<int>(n);
}

void trimLeft(std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && static_cast<signed char>(text[i]) < 33)
        ++i;
    text.erase(0, i);
}

void strToUpper(std::string& text)
{
    for (std::size_t i = 0; i < text.size() && i < caseLimit; ++i)
        text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
}

void strToLower(std::string& text)
{
    for (std::size_t i = 0; i < text.size() && i < caseLimit; ++i)
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
}

void properCase(std::string& text)
{
    if (text.empty())
        return;
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    for (std::size_t i = 1; i < text.size(); ++i) {
        int prev = static_cast<signed char>(text[i - 1]);
        bool startsWord = prev < '1' || (prev >= ':' && prev <= '?') || (prev >= '[' && prev <= '`');
        unsigned char c = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(startsWord ? std::toupper(c) : std::tolower(c));
    }
}

void fixTaxonNameCase(std::string& text)
{
    strToLower(text);
    if (text.size() > caseLimit - 1)
        return;
    if (text.compare(0, 3, "sp.") == 0) {
        for (std::size_t i = 3; i < text.size(); ++i)
            text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    }
    static const char* const words[][2] = {
        {" spt ", " SPT "}, {" ssi ", " SSI "}, {" rri ", " RRI "}, {" ms ", " MS "}};
    for (const auto& w : words) {
        std::size_t at = text.find(w[0]);
        if (at != std::string::npos)
            text.replace(at, std::char_traits<char>::length(w[1]), w[1]);
    }
}

void padRight(std::string& text, int width)
{
    text.resize(width < 0 ? 0 : static_cast<std::size_t>(width), ' ');
}

void stripTrailingZeros(std::string& text, bool dropPoint)
{
    std::size_t point = text.find('.');
    if (point == std::string::npos)
        return;
    std::size_t n = text.size();
    while (n > point + 1 && text[n - 1] == '0')
        --n;
    if (dropPoint && n == point + 1)
        n = point;
    text.resize(n);
}

std::string intToStr(int value) { return std::to_string(value); }

std::string formatFloat(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 30)
        decimals = 30;
    // Locale-free: a decimal comma must never reach SQL or stored texts.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

std::string formatFloatTrimmed(double value, int decimals)
{
    std::string out = formatFloat(value, decimals < 1 ? 1 : decimals);
    stripTrailingZeros(out, true);
    return out;
}

std::string truncateDecimals(const std::string& numberText, int n)
{
    std::string out = numberText.substr(0, 51);
    std::size_t point = out.find('.');
    if (point == std::string::npos)
        return out;
    std::size_t end = n < 0 ? point : point + 1 + static_cast<std::size_t>(n);
    if (end < out.size())
        out.resize(end);
    return out;
}

bool isUtf8(const std::string& bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        std::size_t extra = 0;
        unsigned char low = 0x80, high = 0xBF;   // the second byte's range
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        if (i + extra >= n)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char b = s[i + k];
            if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string utf8FromStored(const std::string& bytes)
{
    if (isUtf8(bytes))
        return bytes;
    // Windows-1252 0x80 to 0x9F; the five bytes it leaves unassigned keep
    // their C1 code points.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (unsigned char c : bytes) {
        const char32_t cp = c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c;
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::vector<std::string> splitFields(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> fields;
    // The limit counts characters: a text of many-byte letters is as long as it looks.
    if (text.empty() || characterCount(text) >= 500)
        return fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (delimiters.find(text[i]) != std::string::npos) {
            fields.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        fields.push_back(text.substr(start));
    return fields;
}

namespace {

std::size_t skipBlanks(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

} // namespace

double leadingReal(const std::string& text)
{
    double value = 0.0;
    return leadingRealChecked(text, value) ? value : 0.0;
}

bool leadingRealChecked(const std::string& text, double& value)
{
    value = 0.0;
    std::size_t i = skipBlanks(text);
    if (i < text.size() && text[i] == '+')
        ++i;
    double read = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, read, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double is 0; too large keeps its sign.
        const char* exponent = std::find_if(first, end, [](char c) { return c == 'e' || c == 'E'; });
        if (exponent + 1 < end && exponent[1] == '-')
            return true;
        value = *first == '-' ? -HUGE_VAL : HUGE_VAL;
        return false;
    }
    if (end == first || ec != std::errc())
        return true;
    if (!std::isfinite(read)) {
        if (std::isinf(read))
            value = read;
        return false;
    }
    value = read;
    return true;
}

int leadingInt(const std::string& text)
{
    std::size_t i = skipBlanks(text);
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL)
            value = 2147483648LL;
    }
    value = negative ? -value : value;
    if (value > 2147483647LL)
        value = 2147483647LL;
    return static_cast<int>(value);
}
