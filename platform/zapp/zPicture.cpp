/*
 * Counts a picture's digit places once, then holds typed text against those counts one character
 * at a time. Reading trims spaces, applies the same check and only then parses, while writing uses
 * the decimal count alone. The separators come from the current zIntlContext at each call, so they
 * are not fixed when a picture is built.
 */
#include "platform/zapp/zPicture.h"

#include "platform/zapp/zIntlContext.h"

zPicture::zPicture(const std::string& picture) : picture_(picture)
{
    // The picture -##.00 gives two integer digits, two decimals and a sign; a sign counts wherever
    // it stands.
    bool afterPoint = false;
    for (char c : picture) {
        if (c == '-' || c == '+') {
            signed_ = true;
        } else if (c == '.') {
            afterPoint = true;
            hasPoint_ = true;
        } else if (c == '#' || c == '0' || c == '9') {
            (afterPoint ? decimals_ : integerDigits_)++;
        }
    }
    if (picture.empty()) {
        integerDigits_ = 15;
        decimals_ = 6;
        hasPoint_ = true;
        signed_ = true;
    }
}

bool zPicture::accepts(const std::string& text) const
{
    const zIntlContext& intl = zIntlContext::current();
    int whole = 0;
    int frac = 0;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            if (point) {
                if (++frac > decimals_)
                    return false;
            } else if (++whole > integerDigits_) {
                return false;
            }
        } else if (c == '-' && i == 0) {
            if (!signed_)
                return false;
        } else if (c == intl.decimalPoint() && !point) {
            if (!hasPoint_ || decimals_ == 0)
                return false;
            point = true;
        } else if (c == intl.thousandsSeparator() && !point && whole > 0) {
            // Separators are skipped without checking the groups, so 1,23 passes "###" where the
            // comma separates thousands.
            continue;
        } else {
            return false;
        }
    }
    return true;
}

bool zPicture::numberShaped(const std::string& text) const
{
    return zPicture("-" + std::string(30, '#') + "." + std::string(30, '#')).accepts(text);
}

bool zPicture::convert(const std::string& text, double& value) const
{
    if (text.find_first_not_of(' ') == std::string::npos) {
        value = 0;
        return true;
    }
    std::string trimmed = text.substr(text.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    if (!accepts(trimmed))
        return false;
    double v = 0;
    if (!zIntlContext::current().parse(trimmed, v))
        return false;
    // Written only on success, so a refused text leaves the caller's value as it was.
    value = v;
    return true;
}

std::string zPicture::format(double value) const
{
    return zIntlContext::current().format(value, decimals_);
}
