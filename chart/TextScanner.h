#pragma once
// Reads a settings text field by field the way the C library's scanf reads
// "%d", "%3d", "%c", "%5c", "%f" and literal characters, but with '.' as the
// decimal point whatever the locale. The first field that does not match
// stops the scan: it and every later field leave their targets as they were.
#include <string>

class TextScanner {
public:
    explicit TextScanner(const std::string& text) : text_(text) {}

    // False once a field did not match.
    bool ok() const { return ok_; }

    // "%d" ("%Nd" with a width): white space skipped, then a sign and digits,
    // at most `width` characters of them when the width is above 0.
    TextScanner& integer(int& value, int width = 0);
    // "%Nc": exactly n characters, nothing skipped.
    TextScanner& characters(std::string& value, std::size_t n);
    TextScanner& character(char& value);
    // "%f": white space skipped, then a decimal number.
    TextScanner& real(float& value);
    // A character of the format that must come next.
    TextScanner& literal(char c);

private:
    void skipSpace();

    const std::string& text_;
    std::size_t at_ = 0;
    bool ok_ = true;
};
