/*
 * Parses a settings text from a position that moves forward as fields match. Each reader does
 * nothing once an earlier field has failed, so calls can be chained and the outcome asked once at
 * the end. The number readers look ahead with a local end and step past the field only when it
 * matched. The text is held by reference, so it must outlive the scanner.
 */
#include "chart/TextScanner.h"

#include <cctype>
#include <charconv>
#include <climits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void TextScanner::skipSpace()
{
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
        ++at_;
}

TextScanner& TextScanner::integer(int& value, int width)
{
    if (!ok_)
        return *this;
    skipSpace();
    // Set after the white space is skipped, and the sign counts towards it: with width 3, " -1234"
    // gives -12 and leaves "34".
    const std::size_t limit = width > 0 ? at_ + static_cast<std::size_t>(width) : text_.size();
    std::size_t end = at_;
    bool negative = false;
    if (end < text_.size() && end < limit && (text_[end] == '-' || text_[end] == '+'))
        negative = text_[end++] == '-';
    const std::size_t digits = end;
    long long number = 0;
    while (end < text_.size() && end < limit && isDigit(text_[end])) {
        // Once the number reaches INT_MAX, further digits are read past but not added, which keeps
        // the long long from overflowing; the result is then held to the int range.
        if (number < INT_MAX)
            number = number * 10 + (text_[end] - '0');
        ++end;
    }
    if (end == digits) {
        ok_ = false;
        return *this;
    }
    if (negative)
        number = -number;
    value = static_cast<int>(number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number);
    at_ = end;
    return *this;
}

TextScanner& TextScanner::characters(std::string& value, std::size_t n)
{
    if (!ok_)
        return *this;
    if (text_.size() - at_ < n) {
        ok_ = false;
        return *this;
    }
    value = text_.substr(at_, n);
    at_ += n;
    return *this;
}

TextScanner& TextScanner::character(char& value)
{
    std::string one;
    characters(one, 1);
    if (ok_)
        value = one[0];
    return *this;
}

TextScanner& TextScanner::real(float& value)
{
    if (!ok_)
        return *this;
    skipSpace();
    std::size_t end = at_;
    if (end < text_.size() && (text_[end] == '-' || text_[end] == '+'))
        ++end;
    std::size_t digits = 0;
    while (end < text_.size() && isDigit(text_[end])) {
        ++end;
        ++digits;
    }
    if (end < text_.size() && text_[end] == '.') {
        ++end;
        while (end < text_.size() && isDigit(text_[end])) {
            ++end;
            ++digits;
        }
    }
    if (digits == 0) {
        ok_ = false;
        return *this;
    }
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text_.size() && (text_[exponent] == '-' || text_[exponent] == '+'))
            ++exponent;
        // An e with no digits after it stays unread: "12e" gives 12 and the scan stops before the
        // e.
        if (exponent < text_.size() && isDigit(text_[exponent])) {
            end = exponent;
            while (end < text_.size() && isDigit(text_[end]))
                ++end;
        }
    }
    // std::from_chars accepts a minus but no plus, so a leading plus is stepped over.
    const char* first = text_.data() + at_ + (text_[at_] == '+' ? 1 : 0);
    double number = 0.0;
    std::from_chars(first, text_.data() + end, number);
    value = static_cast<float>(number);
    at_ = end;
    return *this;
}

TextScanner& TextScanner::literal(char c)
{
    if (ok_ && at_ < text_.size() && text_[at_] == c)
        ++at_;
    else
        ok_ = false;
    return *this;
}
