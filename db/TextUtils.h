#pragma once
// Text and number helpers used throughout the program.
#include <string>
#include <vector>

// Removes trailing white space and control characters; returns the new length.
int trimRight(std::string& text);
// Removes leading characters below '!' (blanks, controls, and bytes above 127).
void trimLeft(std::string& text);
// Case changes apply to the first 1025 characters at most.
void strToUpper(std::string& text);
void strToLower(std::string& text);
// "BENTHIC FORAMINIFERA" -> "Benthic Foraminifera", "o'neil" -> "O'Neil".
void properCase(std::string& text);
// Lower-cases a taxon name, keeping the upper-case forms of open nomenclature.
void fixTaxonNameCase(std::string& text);
// Pads with blanks to the width, or cuts at it.
void padRight(std::string& text, int width);
// Only for texts holding '.': drops trailing zeros, then the point when asked.
void stripTrailingZeros(std::string& text, bool dropPoint);

std::string intToStr(int value);
// The value printed with "%.<decimals>f".
std::string formatFloat(double value, int decimals);
// As formatFloat, then trailing zeros and a trailing point removed.
std::string formatFloatTrimmed(double value, int decimals);
// Cuts a number text n digits after its first '.', or at the '.' for negative n.
std::string truncateDecimals(const std::string& numberText, int n);

// The characters of a UTF-8 text (the unit in which MariaDB measures a VARCHAR).
inline std::size_t characterCount(const std::string& text)
{
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// True when the bytes are well-formed UTF-8.
bool isUtf8(const std::string& bytes);
// A text as the database gave it, in the program's UTF-8: well-formed UTF-8
// stays as it is; any other text is taken for Windows-1252 (what the Windows
// program stored) and converted, so that a degree sign of 0xB0 reads as one.
std::string utf8FromStored(const std::string& bytes);

// The text with every small letter that has a capital in capitals, one
// letter to one as MariaDB's UPPER folds utf8mb4 text (Latin with accents,
// Greek, Cyrillic, Armenian, ...): the fold on both sides of a case-blind
// comparison of names. Bytes that are no UTF-8 stay as they are.
std::string unicodeUpper(const std::string& text);

// Splits at every character of the delimiter set. Empty inner fields count, an
// empty last field after a final delimiter does not. Texts of 500 characters or
// more give no fields.
std::vector<std::string> splitFields(const std::string& text, const std::string& delimiters);

// One piece of an ODBC connect string, as the drivers split it: at each ';'
// outside a braced value, in which "}}" stands for one brace.
struct ConnectPiece {
    std::size_t begin = 0;   // of the piece
    std::size_t equals = 0;  // of its '='; npos for a piece without one
    std::size_t stop = 0;    // the end of its value (of the piece, without '='): its ';' or the text's end
};
std::vector<ConnectPiece> connectStringPieces(const std::string& text);
// The key of a piece with '=', trimmed and in upper case.
std::string connectPieceKey(const std::string& text, const ConnectPiece& piece);

// The number at the start of a text, whatever the locale: leading blanks, an
// optional sign, digits with an optional point and exponent; reading stops at
// the first other character, and a text without a leading number gives 0.
double leadingReal(const std::string& text);
// As leadingReal, but false when the leading number is not finite ("nan",
// "inf") or beyond a double; value is then 0 for no number, else the
// infinity of its sign.
bool leadingRealChecked(const std::string& text, double& value);
// As leadingReal, for whole numbers; out-of-range values are clamped.
int leadingInt(const std::string& text);
