/*
 * Trims, folds, formats, splits and parses texts and numbers, keeping no state of its own between
 * calls. Two kinds of case folding live side by side: the in-place helpers change single bytes
 * through the C library, while unicodeUpper works on whole UTF-8 characters. For these,
 * utf8SequenceLength first checks a character and gives its length, decodeUtf8 relies on that
 * length, capitalOf maps the code point and appendUtf8 writes it back. Number texts are written
 * with std::to_chars and read with std::from_chars, so the locale cannot change the decimal point.
 * A ConnectPiece holds positions, not text, so connectPieceKey must get the same unchanged string
 * that connectStringPieces split.
 */
#include "db/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdio>

namespace {

// Counted in bytes, not characters: strToUpper and strToLower leave whatever lies beyond it as it
// was.
constexpr std::size_t caseLimit = 1025;

// The bytes of the well-formed UTF-8 character at i; 0 when there is none.
std::size_t utf8SequenceLength(const std::string& bytes, std::size_t i)
{
    // The caller must keep i below the text's size, as the lead byte is read unchecked.
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const unsigned char c = s[i];
    std::size_t extra = 0;
    // Most lead bytes allow any continuation byte second. Four narrow the range: 0xE0 and 0xF0 to
    // refuse overlong forms, 0xED to refuse surrogates, 0xF4 to stay within U+10FFFF.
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
        return 0;
    // The last byte needed is at i + extra, so a character cut off by the end of the text counts
    // as malformed: a lone 0xC3 at the end gives 0.
    if (i + extra >= n)
        return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char b = s[i + k];
        if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80)
            return 0;
    }
    return extra + 1;
}

// Picks the shortest form for the code point: 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Checks nothing itself: length must be the non-zero result of utf8SequenceLength for the same
// position. The bytes 0xC3 0xA9 give 3, then (3 << 6) | 0x29 = 0xE9.
char32_t decodeUtf8(const std::string& bytes, std::size_t i, std::size_t length)
{
    // Indexed by the length in bytes; each mask strips the length marker from the lead byte and
    // keeps its payload bits.
    static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t cp = static_cast<unsigned char>(bytes[i]) & leadMask[length];
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    return cp;
}

// The small letters that have a capital, as MariaDB's UPPER folds utf8mb4
// text: every letter (step 1) or every other one (step 2) from first to
// last, and the distance to its capital. Latin with its accents, IPA, Greek,
// Coptic, Cyrillic, Armenian, Roman numerals, circled and full-width letters.
struct CaseRun {
    // Both ends belong to the run.
    char32_t first, last;
    // The shift is added to the small letter, so it is negative where the capital lies lower: 0xE0
    // - 32 = 0xC0, but 0xFF + 121 = 0x178.
    int step, shift;
};
// Keep the runs sorted by first letter and free of overlaps: capitalOf stops at the first run that
// starts beyond its letter, so an entry out of order could go unseen.
constexpr CaseRun caseRuns[] = {
    {0xB5, 0xB5, 1, 743}, {0xE0, 0xF6, 1, -32}, {0xF8, 0xFE, 1, -32}, {0xFF, 0xFF, 1, 121},
    {0x101, 0x12F, 2, -1}, {0x131, 0x131, 1, -232}, {0x133, 0x137, 2, -1},
    {0x13A, 0x148, 2, -1}, {0x14B, 0x177, 2, -1}, {0x17A, 0x17E, 2, -1}, {0x17F, 0x17F, 1, -300},
    {0x183, 0x185, 2, -1}, {0x188, 0x188, 1, -1}, {0x18C, 0x18C, 1, -1}, {0x192, 0x192, 1, -1},
    {0x195, 0x195, 1, 97}, {0x199, 0x199, 1, -1}, {0x1A1, 0x1A5, 2, -1}, {0x1A8, 0x1A8, 1, -1},
    {0x1AD, 0x1AD, 1, -1}, {0x1B0, 0x1B0, 1, -1}, {0x1B4, 0x1B6, 2, -1}, {0x1B9, 0x1B9, 1, -1},
    {0x1BD, 0x1BD, 1, -1}, {0x1BF, 0x1BF, 1, 56}, {0x1C5, 0x1C5, 1, -1}, {0x1C6, 0x1C6, 1, -2},
    {0x1C8, 0x1C8, 1, -1}, {0x1C9, 0x1C9, 1, -2}, {0x1CB, 0x1CB, 1, -1}, {0x1CC, 0x1CC, 1, -2},
    {0x1CE, 0x1DC, 2, -1}, {0x1DD, 0x1DD, 1, -79}, {0x1DF, 0x1EF, 2, -1}, {0x1F2, 0x1F2, 1, -1},
    {0x1F3, 0x1F3, 1, -2}, {0x1F5, 0x1F5, 1, -1}, {0x1F9, 0x21F, 2, -1}, {0x223, 0x233, 2, -1},
    {0x253, 0x253, 1, -210}, {0x254, 0x254, 1, -206}, {0x256, 0x257, 1, -205}, {0x259, 0x259, 1, -202},
    {0x25B, 0x25B, 1, -203}, {0x260, 0x260, 1, -205}, {0x263, 0x263, 1, -207}, {0x268, 0x268, 1, -209},
    {0x269, 0x269, 1, -211}, {0x26F, 0x26F, 1, -211}, {0x272, 0x272, 1, -213}, {0x275, 0x275, 1, -214},
    {0x280, 0x280, 1, -218}, {0x283, 0x283, 1, -218}, {0x288, 0x288, 1, -218}, {0x28A, 0x28B, 1, -217},
    {0x292, 0x292, 1, -219}, {0x345, 0x345, 1, 84}, {0x3AC, 0x3AC, 1, -38}, {0x3AD, 0x3AF, 1, -37},
    {0x3B1, 0x3C1, 1, -32}, {0x3C2, 0x3C2, 1, -31}, {0x3C3, 0x3CB, 1, -32},
    {0x3CC, 0x3CC, 1, -64}, {0x3CD, 0x3CE, 1, -63}, {0x3D0, 0x3D0, 1, -62}, {0x3D1, 0x3D1, 1, -57},
    {0x3D5, 0x3D5, 1, -47}, {0x3D6, 0x3D6, 1, -54}, {0x3DB, 0x3EF, 2, -1}, {0x3F0, 0x3F0, 1, -86},
    {0x3F1, 0x3F1, 1, -80}, {0x3F2, 0x3F2, 1, -79}, {0x430, 0x44F, 1, -32}, {0x450, 0x45F, 1, -80},
    {0x461, 0x481, 2, -1}, {0x48D, 0x4BF, 2, -1}, {0x4C2, 0x4C4, 2, -1}, {0x4C8, 0x4C8, 1, -1},
    {0x4CC, 0x4CC, 1, -1}, {0x4D1, 0x4F5, 2, -1}, {0x4F9, 0x4F9, 1, -1}, {0x561, 0x586, 1, -48},
    {0x1E01, 0x1E95, 2, -1}, {0x1E9B, 0x1E9B, 1, -59}, {0x1EA1, 0x1EF9, 2, -1}, {0x1F00, 0x1F07, 1, 8},
    {0x1F10, 0x1F15, 1, 8}, {0x1F20, 0x1F27, 1, 8}, {0x1F30, 0x1F37, 1, 8}, {0x1F40, 0x1F45, 1, 8},
    {0x1F51, 0x1F57, 2, 8}, {0x1F60, 0x1F67, 1, 8}, {0x1F70, 0x1F71, 1, 74}, {0x1F72, 0x1F75, 1, 86},
    {0x1F76, 0x1F77, 1, 100}, {0x1F78, 0x1F79, 1, 128}, {0x1F7A, 0x1F7B, 1, 112}, {0x1F7C, 0x1F7D, 1, 126},
    {0x1F80, 0x1F87, 1, 8}, {0x1F90, 0x1F97, 1, 8}, {0x1FA0, 0x1FA7, 1, 8}, {0x1FB0, 0x1FB1, 1, 8},
    {0x1FB3, 0x1FB3, 1, 9}, {0x1FBE, 0x1FBE, 1, -7205}, {0x1FC3, 0x1FC3, 1, 9}, {0x1FD0, 0x1FD1, 1, 8},
    {0x1FE0, 0x1FE1, 1, 8}, {0x1FE5, 0x1FE5, 1, 7}, {0x1FF3, 0x1FF3, 1, 9}, {0x2170, 0x217F, 1, -16},
    {0x24D0, 0x24E9, 1, -26}, {0xFF41, 0xFF5A, 1, -32},
};

// A code point that no run covers comes back unchanged, which includes capitals, digits and small
// letters without a single-letter capital here, such as 0xDF.
char32_t capitalOf(char32_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    // The runs are in order of their first letter.
    for (const CaseRun& run : caseRuns) {
        if (c < run.first)
            break;
        // In a run of step 2 the letters between are the capitals and must not match: from 0x101,
        // 0x103 lies 2 further and becomes 0x102, while 0x102 lies 1 further and is passed over.
        // The subtraction cannot wrap, as c is at least run.first here.
        if (c <= run.last && (c - run.first) % static_cast<char32_t>(run.step) == 0)
            return static_cast<char32_t>(static_cast<int>(c) + run.shift);
    }
    return c;
}

// The parameter is unsigned because the C character functions are undefined for negative values
// other than EOF.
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
    // The signed cast makes bytes from 0x80 up negative, which is how they fall below 33 and go
    // with the blanks.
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
        // A word goes on after '1' to '9', '@', letters and the ASCII characters from '{' up.
        // Anything below '1' starts a new one: in "o'neil" the apostrophe is 39, below 49, so the
        // n becomes N.
        bool startsWord = prev < '1' || (prev >= ':' && prev <= '?') || (prev >= '[' && prev <= '`');
        unsigned char c = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(startsWord ? std::toupper(c) : std::tolower(c));
    }
}

void fixTaxonNameCase(std::string& text)
{
    strToLower(text);
    // A text of 1025 bytes or more is only lower-cased, up to the limit, and gets none of the
    // capitals below.
    if (text.size() > caseLimit - 1)
        return;
    // After a leading "sp." the rest goes into capitals: "SP. a" becomes "sp. A".
    if (text.compare(0, 3, "sp.") == 0) {
        for (std::size_t i = 3; i < text.size(); ++i)
            text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    }
    static const char* const words[][2] = {
        {" spt ", " SPT "}, {" ssi ", " SSI "}, {" rri ", " RRI "}, {" ms ", " MS "}};
    // Each word needs a blank on both sides, and only its first occurrence changes. Both forms
    // have the same length, so the replacement overwrites in place and moves nothing.
    for (const auto& w : words) {
        std::size_t at = text.find(w[0]);
        if (at != std::string::npos)
            text.replace(at, std::char_traits<char>::length(w[1]), w[1]);
    }
}

void padRight(std::string& text, int width)
{
    // The width counts bytes, and a negative one empties the text.
    text.resize(width < 0 ? 0 : static_cast<std::size_t>(width), ' ');
}

void stripTrailingZeros(std::string& text, bool dropPoint)
{
    std::size_t point = text.find('.');
    // Without a point the zeros are part of the value, so "100" must stay whole.
    if (point == std::string::npos)
        return;
    std::size_t n = text.size();
    while (n > point + 1 && text[n - 1] == '0')
        --n;
    // Reached with n just after the point when all decimals were zeros: "3.00" ends as "3" with
    // dropPoint and as "3." without, while "2.500" gives "2.5" either way.
    if (dropPoint && n == point + 1)
        n = point;
    text.resize(n);
}

std::string intToStr(int value) { return std::to_string(value); }

std::string formatFloat(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    // The cap also keeps the result within buf: the largest double takes 309 digits, which with
    // sign, point and 30 decimals makes 341 characters.
    if (decimals > 30)
        decimals = 30;
    // Locale-free: a decimal comma must never reach SQL or stored texts.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

std::string formatFloatTrimmed(double value, int decimals)
{
    // At least one decimal is asked for, so there is a point to strip back to; without one the
    // zeros of 100 would have no guard but that test in stripTrailingZeros.
    std::string out = formatFloat(value, decimals < 1 ? 1 : decimals);
    stripTrailingZeros(out, true);
    return out;
}

std::string truncateDecimals(const std::string& numberText, int n)
{
    // Only the first 51 bytes are considered, even when the text has no point.
    std::string out = numberText.substr(0, 51);
    std::size_t point = out.find('.');
    if (point == std::string::npos)
        return out;
    // Digits are cut, not rounded: for "3.14159" and n = 2 the point is at 1 and the end at 4,
    // giving "3.14". With n = 0 the point stays ("3."), with n = -1 it goes ("3").
    std::size_t end = n < 0 ? point : point + 1 + static_cast<std::size_t>(n);
    if (end < out.size())
        out.resize(end);
    return out;
}

bool isUtf8(const std::string& bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string utf8FromStored(const std::string& bytes)
{
    // The decision is for the whole text: one malformed sequence makes every byte be read as
    // Windows-1252, including sequences that are well-formed by themselves.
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
        // Outside 0x80 to 0x9F a Windows-1252 byte equals its code point, so only that range needs
        // the table: 0x80 becomes U+20AC.
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c);
    }
    return out;
}

std::string unicodeUpper(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            // Stepping a single byte lets the next well-formed character be recognised straight
            // after a bad one.
            out += text[i++];
            continue;
        }
        // The capital may take a different number of bytes: U+0131 takes two and its capital 'I'
        // one. Positions in the result therefore need not match those in the text.
        appendUtf8(out, capitalOf(decodeUtf8(text, i, length)));
        i += length;
    }
    return out;
}

std::vector<ConnectPiece> connectStringPieces(const std::string& text)
{
    std::vector<ConnectPiece> pieces;
    std::size_t pos = 0;
    while (pos < text.size()) {
        ConnectPiece piece;
        piece.begin = pos;
        const std::size_t end = text.find(';', pos);
        piece.equals = text.find('=', pos);
        std::size_t valueEnd = end;
        // An '=' beyond the next ';' belongs to a later piece, so this one has no key.
        if (piece.equals == std::string::npos || (end != std::string::npos && piece.equals > end)) {
            piece.equals = std::string::npos;
        } else if (piece.equals + 1 < text.size() && text[piece.equals + 1] == '{') {
            std::size_t i = piece.equals + 2;
            // Stops at the closing brace and steps over a doubled one. In "K={a;b}}c};X=1" the
            // scan starts at 3, jumps from 6 to 8 and stops at 9, so the piece ends at the ';' at
            // 10 and not at the one at 4. A brace left open runs to the end of the text.
            while (i < text.size() && !(text[i] == '}' && (i + 1 >= text.size() || text[i + 1] != '}')))
                i += text[i] == '}' ? 2 : 1;
            valueEnd = text.find(';', i);
        }
        piece.stop = valueEnd == std::string::npos ? text.size() : valueEnd;
        pieces.push_back(piece);
        // Skips the ';' itself. Two in a row give an empty piece, but one at the very end gives
        // none after it.
        pos = piece.stop + 1;
    }
    return pieces;
}

std::string connectPieceKey(const std::string& text, const ConnectPiece& piece)
{
    // The piece must have an '=': with equals at npos the count would take in the rest of the
    // text, later pieces too.
    std::string key = text.substr(piece.begin, piece.equals - piece.begin);
    trimLeft(key);
    trimRight(key);
    strToUpper(key);
    return key;
}

std::vector<std::string> splitFields(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> fields;
    // The limit counts characters: a text of many-byte letters is as long as it looks.
    if (text.empty() || characterCount(text) >= 500)
        return fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Compared byte by byte, so delimiters should be ASCII: a many-byte character in the set
        // would split at each of its bytes.
        if (delimiters.find(text[i]) != std::string::npos) {
            fields.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // After a final delimiter start equals the size, so "a,,b," gives "a", "" and "b".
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
    // A number beyond a double counts as 0 here, where leadingRealChecked hands back the infinity:
    // "1e999" gives 0.
    return leadingRealChecked(text, value) ? value : 0.0;
}

bool leadingRealChecked(const std::string& text, double& value)
{
    value = 0.0;
    std::size_t i = skipBlanks(text);
    // std::from_chars takes a leading '-' but no '+', which would otherwise read as no number.
    if (i < text.size() && text[i] == '+')
        ++i;
    double read = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, read, std::chars_format::general);
    // On a range error std::from_chars leaves read unchanged, so the text itself has to tell which
    // way it went: "1e-999" gives 0 and true, "-1e999" gives minus infinity and false.
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double is 0; too large keeps its sign.
        const char* exponent = std::find_if(first, end, [](char c) { return c == 'e' || c == 'E'; });
        if (exponent + 1 < end && exponent[1] == '-')
            return true;
        value = *first == '-' ? -HUGE_VAL : HUGE_VAL;
        return false;
    }
    // No number is not a failure: value stays 0 and the result is true, so true alone does not
    // show that a number was there.
    if (end == first || ec != std::errc())
        return true;
    // std::from_chars also accepts "inf" and "nan" as numbers; for "nan" value stays 0 and only
    // the false result tells it from a real 0.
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
        // Clamping at every digit keeps value from overflowing however long the text is. The bound
        // is one above the largest int so that "-2147483648" comes out exact; the positive side is
        // brought down to 2147483647 after the sign is applied.
        if (value > 2147483648LL)
            value = 2147483648LL;
    }
    value = negative ? -value : value;
    if (value > 2147483647LL)
        value = 2147483647LL;
    return static_cast<int>(value);
}
