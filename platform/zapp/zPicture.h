#pragma once
// The picture of a numeric edit control: '#' an optional digit, '0' a digit
// that is always shown, '.' the decimal point, a leading '-' allows negative
// numbers ("##.##", "-#####.00", "###"). It limits what can be typed, reads the
// text back and writes a value for display, in the program-wide number format.
#include <string>

class zPicture {
public:
    explicit zPicture(const std::string& picture = "");

    const std::string& text() const { return picture_; }
    int integerDigits() const { return integerDigits_; }
    int decimals() const { return decimals_; }
    bool allowsSign() const { return signed_; }

    // True when the text can stand in the field, also half typed ("", "-", "12.").
    bool accepts(const std::string& text) const;
    // True when the text is a number, or the start of one, whatever the
    // picture holds ("9.6666" in "#####"): the field keeps it as typed, and
    // the form refuses it when it does not fit.
    bool numberShaped(const std::string& text) const;
    // Reads a finished text; an empty text is 0. False when the text is no
    // number or does not fit the picture.
    bool convert(const std::string& text, double& value) const;
    // The value as the field shows it: the picture's decimals, no separators.
    std::string format(double value) const;

private:
    std::string picture_;
    int integerDigits_ = 0;
    int decimals_ = 0;
    bool signed_ = false;
    bool hasPoint_ = false;
};
