#pragma once
// The program-wide number format of the numeric edit controls: the decimal
// point and the thousands separator, whatever the host's regional settings.
#include <string>

class zIntlContext {
public:
    zIntlContext(char decimalPoint = '.', char thousandsSeparator = ',')
        : decimal_(decimalPoint), thousands_(thousandsSeparator)
    {
    }

    char decimalPoint() const { return decimal_; }
    char thousandsSeparator() const { return thousands_; }

    // Reads a number written in this format; thousands separators are skipped.
    // False for anything else (letters, two points, nothing but a sign).
    bool parse(const std::string& text, double& value) const;
    // The number with the given count of decimals, without thousands separators.
    std::string format(double value, int decimals) const;

    // The context in force; the kit starts with '.' and ','.
    static const zIntlContext& current();
    // Makes a copy of the context the one in force.
    static void setDefault(const zIntlContext& context);

private:
    char decimal_;
    char thousands_;
};
