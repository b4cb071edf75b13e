/*
 * Turns drawing calls into a PDF file written while the drawing goes on. Each figure first brings
 * pen, brush, font, mapping and clip up to date, then appends operators to a text buffer, which is
 * compressed into the page's stream in chunks. The stream stays open from the start of a page to
 * its end, so fonts, patterns and glyph outlines found on the way are kept in memory and written
 * when the file is finished. A record of what the stream has in force lets only changed settings
 * be written. Joined lines wait as a run until something else is drawn or changed. Ending the
 * display writes the shared resources and the table of object offsets, then commits the file.
 */
#include "platform/zapp/zPdfDisplay.h"

#include "platform/win/Files.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zHatchStep.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zPen.h"
#include "platform/zapp/zStipple.h"
#include "platform/zapp/zTextMeasurer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The standard fonts, four faces of each family in this order: plain, bold,
// italic, bold italic.
const char* const kFontNames[12] = {
    "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
    "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique",
};

// Advance widths in thousandths of the em of the WinAnsi codes 32 to 255:
// Helvetica, Helvetica-Bold (their obliques alike), Times-Roman, Times-Bold,
// Times-Italic, Times-BoldItalic. Courier gives every character 600.
const short kWidths[6][224] = {
    // NimbusSans-Regular
    {
        278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
        556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
        1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
        667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
        333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
        556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 0,
        556, 0, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
        0, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0, 500, 667,
        278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
        400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
        667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
        722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
        556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
        556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,
    },
    // NimbusSans-Bold
    {
        278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
        556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
        975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
        667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
        333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
        611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 0,
        556, 0, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
        0, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 0, 500, 667,
        278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,
        400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
        722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
        722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
        556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
        611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,
    },
    // NimbusRoman-Regular
    {
        250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278,
        500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,
        921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,
        556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500,
        333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,
        500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541, 0,
        500, 0, 333, 500, 444, 1000, 500, 500, 333, 1000, 556, 333, 889, 0, 611, 0,
        0, 333, 333, 444, 444, 350, 500, 1000, 333, 980, 389, 333, 722, 0, 444, 722,
        250, 333, 500, 500, 500, 500, 200, 500, 333, 760, 276, 500, 564, 333, 760, 333,
        400, 564, 300, 300, 333, 500, 453, 250, 333, 300, 310, 500, 750, 750, 750, 444,
        722, 722, 722, 722, 722, 722, 889, 667, 611, 611, 611, 611, 333, 333, 333, 333,
        722, 722, 722, 722, 722, 722, 722, 564, 722, 722, 722, 722, 722, 722, 556, 500,
        444, 444, 444, 444, 444, 444, 667, 444, 444, 444, 444, 444, 278, 278, 278, 278,
        500, 500, 500, 500, 500, 500, 500, 564, 500, 500, 500, 500, 500, 500, 500, 500,
    },
    // NimbusRoman-Bold
    {
        250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 570, 250, 333, 250, 278,
        500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 570, 570, 570, 500,
        930, 722, 667, 722, 722, 667, 611, 778, 778, 389, 500, 778, 667, 944, 722, 778,
        611, 778, 722, 556, 667, 722, 722, 1000, 722, 722, 667, 333, 278, 333, 581, 500,
        333, 500, 556, 444, 556, 444, 333, 500, 556, 278, 333, 556, 278, 833, 556, 500,
        556, 556, 444, 389, 333, 556, 500, 722, 500, 500, 444, 394, 220, 394, 520, 0,
        500, 0, 333, 500, 500, 1000, 500, 500, 333, 1000, 556, 333, 1000, 0, 667, 0,
        0, 333, 333, 500, 500, 350, 500, 1000, 333, 1000, 389, 333, 722, 0, 444, 722,
        250, 333, 500, 500, 500, 500, 220, 500, 333, 747, 300, 500, 570, 333, 747, 333,
        400, 570, 300, 300, 333, 556, 540, 250, 333, 300, 330, 500, 750, 750, 750, 500,
        722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 389, 389, 389, 389,
        722, 722, 778, 778, 778, 778, 778, 570, 778, 722, 722, 722, 722, 722, 611, 556,
        500, 500, 500, 500, 500, 500, 722, 444, 444, 444, 444, 444, 278, 278, 278, 278,
        500, 556, 500, 500, 500, 500, 500, 570, 500, 556, 556, 556, 556, 500, 556, 500,
    },
    // NimbusRoman-Italic
    {
        250, 333, 420, 500, 500, 833, 778, 214, 333, 333, 500, 675, 250, 333, 250, 278,
        500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 675, 675, 675, 500,
        920, 611, 611, 667, 722, 611, 611, 722, 722, 333, 444, 667, 556, 833, 667, 722,
        611, 722, 611, 500, 556, 722, 611, 833, 611, 556, 556, 389, 278, 389, 422, 500,
        333, 500, 500, 444, 500, 444, 278, 500, 500, 278, 278, 444, 278, 722, 500, 500,
        500, 500, 389, 389, 278, 500, 444, 667, 444, 444, 389, 400, 275, 400, 541, 0,
        500, 0, 333, 500, 556, 889, 500, 500, 333, 1000, 500, 333, 944, 0, 556, 0,
        0, 333, 333, 556, 556, 350, 500, 889, 333, 980, 389, 333, 667, 0, 389, 556,
        250, 389, 500, 500, 500, 500, 275, 500, 333, 760, 276, 500, 675, 333, 760, 333,
        400, 675, 300, 300, 333, 500, 523, 250, 333, 300, 310, 500, 750, 750, 750, 500,
        611, 611, 611, 611, 611, 611, 889, 667, 611, 611, 611, 611, 333, 333, 333, 333,
        722, 667, 722, 722, 722, 722, 722, 675, 722, 722, 722, 722, 722, 556, 611, 500,
        500, 500, 500, 500, 500, 500, 667, 444, 444, 444, 444, 444, 278, 278, 278, 278,
        500, 500, 500, 500, 500, 500, 500, 675, 500, 500, 500, 500, 500, 444, 500, 444,
    },
    // NimbusRoman-BoldItalic
    {
        250, 389, 555, 500, 500, 833, 778, 278, 333, 333, 500, 570, 250, 333, 250, 278,
        500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 570, 570, 570, 500,
        832, 667, 667, 667, 722, 667, 667, 722, 778, 389, 500, 667, 611, 889, 722, 722,
        611, 722, 667, 556, 611, 722, 667, 889, 667, 611, 611, 333, 278, 333, 570, 500,
        333, 500, 500, 444, 500, 444, 333, 500, 556, 278, 278, 500, 278, 778, 556, 500,
        500, 500, 389, 389, 278, 556, 444, 667, 500, 444, 389, 348, 220, 348, 570, 0,
        500, 0, 333, 500, 500, 1000, 500, 500, 333, 1000, 556, 333, 944, 0, 611, 0,
        0, 333, 333, 500, 500, 350, 500, 1000, 333, 1000, 389, 333, 722, 0, 389, 611,
        250, 389, 500, 500, 500, 500, 220, 500, 333, 747, 266, 500, 606, 333, 747, 333,
        400, 570, 300, 300, 333, 576, 500, 250, 333, 300, 300, 500, 750, 750, 750, 500,
        667, 667, 667, 667, 667, 667, 944, 667, 667, 667, 667, 667, 389, 389, 389, 389,
        722, 722, 722, 722, 722, 722, 722, 570, 722, 722, 722, 722, 722, 611, 611, 500,
        500, 500, 500, 500, 500, 500, 722, 444, 444, 444, 444, 444, 278, 278, 278, 278,
        500, 556, 500, 500, 500, 500, 500, 570, 500, 556, 556, 556, 556, 444, 500, 444,
    },
};

// The characters of the WinAnsi codes 128 to 159 (0 where a code has none).
const char16_t kWinAnsiHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Printable ASCII and 0xA0 to 0xFF keep their own number; the euro sign U+20AC, first in the
// table, becomes 128. Control characters and DEL give -1, and one such character sends the whole
// text to glyphText.
int winAnsiCode(char32_t c)
{
    // The lower bound of 0x20 also keeps the index into the width tables in naturalWidth from
    // going below zero.
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kWinAnsiHigh[i] != 0 && kWinAnsiHigh[i] == c)
            return 128 + i;
    // Codes without a character hold 0 in the table and are skipped above, so they are not
    // produced here.
    return -1;
}

// The next code point of well-formed UTF-8; false at a malformed sequence,
// which is left after its first byte.
bool nextCodePoint(const unsigned char*& p, const unsigned char* end, char32_t& c)
{
    const unsigned char* start = p;
    const unsigned char lead = *p++;
    int more = 0;
    if (lead < 0x80) {
        c = lead;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        c = lead & 0x1F;
        more = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        c = lead & 0x0F;
        more = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        c = lead & 0x07;
        more = 3;
    } else {
        // A stray continuation byte or an impossible lead byte: p is already one byte on, and c is
        // not set, so callers must not read it.
        return false;
    }
    // The least value each count of continuation bytes may encode. C0 80 would decode to 0, which
    // is below 0x80, and is refused as an overlong form.
    static const char32_t least[4] = {0, 0x80, 0x800, 0x10000};
    // A sequence cut off by the end of the text is refused before the loop, which therefore does
    // not read past end.
    bool valid = end - p >= more;
    for (int i = 0; valid && i < more; ++i, ++p) {
        valid = (*p & 0xC0) == 0x80;
        c = (c << 6) | (*p & 0x3F);
    }
    // Halves of surrogate pairs and values above U+10FFFF are not characters, even when their
    // bytes are well formed.
    valid = valid && c >= least[more] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    // Going back to just after the lead byte gives the following bytes a chance to start a
    // character of their own.
    if (!valid)
        p = start + 1;
    return valid;
}

// The text in WinAnsi codes; false when a character has none.
bool toWinAnsi(const char* text, int length, std::string& codes)
{
    // On failure codes holds only the part before the character that has no code; glyphText
    // overwrites it before it is used.
    codes.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* end = p + length;
    while (p < end) {
        char32_t c;
        if (!nextCodePoint(p, end, c))
            return false;
        const int code = winAnsiCode(c);
        if (code < 0)
            return false;
        codes.push_back(char(code));
    }
    return true;
}

// Finds word anywhere in the face name. Only the face is lowered, and only its ASCII letters, so
// word must be given in lower case.
bool faceHas(const std::string& face, const char* word)
{
    auto lower = [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    const std::size_t n = std::char_traits<char>::length(word);
    for (std::size_t at = 0; at + n <= face.size(); ++at) {
        std::size_t i = 0;
        while (i < n && lower(static_cast<unsigned char>(face[at + i])) == word[i])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

// The standard font nearest the face the screen shows: the sans faces (the
// charts' Arial among them) are Helvetica's metrics, Courier New Courier's.
int standardFont(const zLogFont* f)
{
    // The fixed-pitch test comes first, so a face with both "sans" and "mono" in its name becomes
    // Courier. "sans serif" is kept out of the Times family by the second test. Without a font the
    // answer is plain Helvetica.
    int family = 0;
    if (f) {
        const std::string& face = f->faceName;
        if (faceHas(face, "courier") || faceHas(face, "mono"))
            family = 2;
        else if (faceHas(face, "times") || faceHas(face, "roman") || faceHas(face, "georgia") ||
                 (faceHas(face, "serif") && !faceHas(face, "sans")))
            family = 1;
    }
    const bool bold = f && f->weight >= 600;
    const bool italic = f && f->italic;
    // The index into kFontNames: Times New Roman at weight 700 in italic gives 1 * 4 + 1 + 2 = 7,
    // Times-BoldItalic.
    return family * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
}

// Width in thousandths of the em of WinAnsi codes in a standard font.
double naturalWidth(int font, const std::string& codes)
{
    if (font >= 8)
        return 600.0 * double(codes.size());
    // Maps the first eight fonts onto the six width tables; the Helvetica obliques, 2 and 3, share
    // the tables of the upright faces.
    static const int table[8] = {0, 1, 0, 1, 2, 3, 4, 5};
    const short* widths = kWidths[table[font]];
    long sum = 0;
    // The codes must come from toWinAnsi, which yields none below 32. In Helvetica "A" is 65 - 32
    // = 33, the entry 667. The cast keeps codes above 127 from turning into negative indices.
    for (char c : codes)
        sum += widths[static_cast<unsigned char>(c) - 32];
    return double(sum);
}

// std::to_chars ignores the locale, so no digit grouping can get into the file; 24 characters hold
// the longest 64-bit number with its sign.
void appendInt(std::string& s, long long v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

// A number with at most `decimals` places, no trailing zeros.
void appendNum(std::string& s, double v, int decimals)
{
    char buf[48];
    // PDF has no notation for infinities or exponents, and the limit also keeps the fixed notation
    // within the buffer.
    if (!std::isfinite(v) || std::fabs(v) > 1e12)
        v = 0;
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    char* e = r.ptr;
    // Trimming is only for numbers with a decimal point: 12.50 becomes 12.5 and 3.00 becomes 3,
    // but 100 written with no decimals must keep its zeros.
    if (decimals > 0) {
        while (e[-1] == '0')
            --e;
        if (e[-1] == '.')
            --e;
    }
    // A small negative value can round to minus zero: -0.004 with two places is "-0.00", trimmed
    // to "-0", and is written as 0.
    if (e - buf == 2 && buf[0] == '-' && buf[1] == '0') {
        s.push_back('0');
        return;
    }
    s.append(buf, e);
}

// Three places are enough to keep the 256 levels apart: 128 is written as 0.502. The operator is
// RG for the stroke colour and rg for the fill.
void appendColor(std::string& s, zColor c, const char* op)
{
    appendNum(s, c.r / 255.0, 3);
    s.push_back(' ');
    appendNum(s, c.g / 255.0, 3);
    s.push_back(' ');
    appendNum(s, c.b / 255.0, 3);
    s.push_back(' ');
    s += op;
    s.push_back('\n');
}

// A resource's entry in its dictionary: its name and its object.
void appendResource(std::string& s, const char* prefix, long index, int object)
{
    // Index 3 with prefix F and object 12 gives " /F3 12 0 R"; the content streams must use the
    // same prefix and index to find it.
    s += " /";
    s += prefix;
    appendInt(s, index);
    s.push_back(' ');
    appendInt(s, object);
    s += " 0 R";
}

// A colour packs into a number from 0 up, which leaves the negative values of Paint::fill free to
// stand for patterns.
long packed(zColor c) { return (long(c.r) << 16) | (long(c.g) << 8) | long(c.b); }

// A PDF literal string of bytes.
void appendLiteral(std::string& s, const std::string& bytes)
{
    s.push_back('(');
    for (char c : bytes) {
        // Unescaped parentheses or backslashes would end or alter the string; the other bytes,
        // those above 127 included, go in as they are.
        if (c == '(' || c == ')' || c == '\\') {
            s.push_back('\\');
        } else if (c == '\n' || c == '\r') {
            // Line ends in a string would be read as one another.
            s += c == '\n' ? "\\n" : "\\r";
            continue;
        }
        s.push_back(c);
    }
    s.push_back(')');
}

// The character in UTF-16, in hexadecimal.
void appendUtf16(std::string& s, char32_t c)
{
    static const char hex[] = "0123456789ABCDEF";
    auto unit = [&](unsigned u) {
        for (int shift = 12; shift >= 0; shift -= 4)
            s.push_back(hex[(u >> shift) & 0xF]);
    };
    // Characters beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose high bits
    // give D83D and whose low ten bits give DE00.
    if (c >= 0x10000) {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        unit(unsigned(c));
    }
}

// A text string of the document's information: UTF-16 with its byte order mark.
std::string textString(const std::string& utf8)
{
    std::string s = "<FEFF";
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        char32_t c;
        // A malformed byte becomes the replacement character instead of ending the title;
        // nextCodePoint has moved on by one byte, so the loop always advances.
        if (!nextCodePoint(p, end, c))
            c = 0xFFFD;
        appendUtf16(s, c);
    }
    s.push_back('>');
    return s;
}

// The draw modes as blend modes: R2_NOT is white in difference (the
// inverse of what lies under it), R2_MASKPEN a multiply.
enum Blend { BlendNormal, BlendInvert, BlendMask };
// Indexed by Blend. The index is also the number in the /G names that finish defines and setBlend
// uses.
const char* const kBlendNames[3] = {"Normal", "Difference", "Multiply"};

// What the content stream has in force, from a page's defaults on.
struct Paint {
    // These values equal the graphics state a PDF page starts with: black, width 1, butt caps,
    // mitred joins, solid lines, normal blending. If they differed, the first setting of a page
    // could be skipped wrongly.
    long stroke = 0;
    long fill = 0;
    double width = 1;
    int cap = 0;
    int join = 0;
    std::string dash;
    int blend = 0;
    // PDF has no font in force at first; -1 matches no resource, so the first text of a page
    // always writes its font.
    int font = -1;
    double fontSize = -1;
};

// The pen worked out from the display, to be compared with Paint. Cap and join are 0 for butt and
// mitred, 1 for round, the numbers PDF itself uses.
struct PenSpec {
    bool none = false;
    zColor color;
    double width = 0;  // device units; 0 is the thinnest line
    int cap = 0;
    int join = 0;
    std::string dash;  // in device units, empty when solid
};

// A font of the document's own for texts beyond WinAnsi: up to 255 glyphs
// of one of the screen's fonts, each drawn as its outline, in thousandths of
// the em, with the characters it stands for.
struct GlyphFont {
    // The glyphs, texts, widths and procs below run in parallel: entry i belongs to code i + 1 in
    // each.
    int font = 0;
    std::vector<unsigned> glyphs;  // code 1 is the first
    std::vector<std::u32string> texts;
    std::vector<double> widths;
    std::vector<std::string> procs;
    // Left, bottom, right and top of the outlines added so far, with y up. It starts at the origin
    // and only grows.
    double box[4] = {0, 0, 0, 0};
};

// Both the amount of waiting content that triggers compression and the size of the buffer that
// receives the compressed bytes.
constexpr std::size_t kStreamChunk = 1u << 18;
// The share of the radius at which the control points of a quarter circle's curve lie, 4/3 *
// tan(22.5 degrees): a radius of 100 puts them 55.2 along the tangent.
constexpr double kBezierArc = 0.5522847498;

} // namespace

// Holds the file, the open page and the display's settings converted to device units. It keeps
// references to the display and to the glyph source, so the glyph source must live until the
// display has ended.
struct zPdfDisplay::Impl {
    Impl(zPdfDisplay& owner, zPdfGlyphs& g) : display(owner), glyphs(g) {}

    // The file.
    bool open(const std::string& path);
    void put(const char* bytes, std::size_t n);
    void put(const std::string& s) { put(s.data(), s.size()); }
    int newObject();
    void beginObject(int number);
    int putObject(const std::string& body);
    int putStream(const std::string& data);
    void startPage();
    // Units of so many points onto the page, y down from the printable area's corner.
    void appendPageMatrix(std::string& s, double pointsPerUnit) const;
    void finishPage();
    void pump(int flush);
    bool finish();
    void close();

    // The page's state.
    // Before a figure other than a line: false when there is no file.
    bool startFigure()
    {
        if (!out)
            return false;
        flushRun();
        prepare();
        return true;
    }
    void followMapping();
    void prepare();
    void applyClip();
    void setStroke();
    void setFillColor(zColor color, int mode);
    // The brush's fill: its colour, or the pattern of its stipple.
    void setBrushFill();
    void writeStipple(const std::pair<long, int>& stipple, std::string& resources, int index);
    template <class Path>
    void shape(const Path& path, bool evenOdd, double left, double top, double right, double bottom);
    template <class Path>
    void hatchIn(const Path& path, bool evenOdd, double left, double top, double right, double bottom);
    void line(double x1, double y1, double x2, double y2);
    void curve(double x1, double y1, double x2, double y2, double x3, double y3);
    void ellipsePath(double l, double t, double r, double b);
    void setBlend(int blend);
    void point(double x, double y, const char* op, int decimals = 0);
    bool unseen(double left, double top, double right, double bottom) const;
    void flushRun();
    void textRun(double x, double y, int resource, double natural, double width);
    // The glyph's code in a glyph font of the document, that font's index left in `font`.
    int glyphCode(const zPdfGlyph& glyph, int& font);
    void glyphText(const char* text, int length, double bx, double by, double width);
    void writeGlyphFont(const GlyphFont& f, std::string& resources, int index);
    void textLine(double x, double y, double width, double offset, double thickness);

    // Rounding to whole device units lets renderLine compare line ends exactly when it decides
    // whether a line joins the run.
    double mapX(int x) const { return std::round(x * sx + ox); }
    double mapY(int y) const { return std::round(y * sy + oy); }
    // Left, top, right, bottom in device units.
    std::array<double, 4> mapBox(const zRect& box) const
    {
        // Either axis of the mapping may run backwards, so the corners are sorted after they are
        // mapped.
        const double l = mapX(box.left), r = mapX(box.right), t = mapY(box.top), b = mapY(box.bottom);
        return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
    }

    zPdfDisplay& display;
    zPdfGlyphs& glyphs;
    zPdfPageLayout layout;
    std::string title;

    std::unique_ptr<FileReplacement> file;
    std::FILE* out = nullptr;
    // Stays set once anything went wrong: put writes nothing more and finish does not commit.
    bool failed = false;
    bool ended = false;
    bool written = false;
    // Counted by put rather than asked of the file. The offset table and the stream lengths are
    // taken from it, so all output has to go through put.
    long long offset = 0;
    // Entry 0 only takes the place of object 0, which PDF reserves; the first real object is 1.
    std::vector<long long> objects{0};  // file offsets, by object number
    std::vector<int> pages;

    int contentObject = 0;
    // The object that receives the length of the page's stream once the stream has ended.
    int lengthObject = 0;
    long long streamStart = 0;
    z_stream zs{};
    bool deflating = false;
    // Operators not yet compressed; pump empties it.
    std::string content;
    std::string compressed;

    // What the stream has in force, and what it had before the clip's q operator. The second is
    // put back together with the matching Q.
    Paint paint;
    Paint beforeClip;
    bool inClip = false;
    bool clipPending = false;
    double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;

    // Everything counts as changed at first, so the first figure reads all the settings from the
    // display.
    unsigned dirty = AllChanged;
    double sx = 1, sy = 1, ox = 0, oy = 0, scale = 1;
    PenSpec pen;
    bool brushNone = false;
    zColor brushColor;
    int hatch = -1;
    int stipple = 0;  // the brush's dots in every 4 mm², 0 when it has none
    int blend = BlendNormal;
    int font = 0;
    double em = 0, ascent = 0, cell = 0;  // device units
    double escapement = 0;                 // radians
    bool underline = false, strikeOut = false;

    // The points of the joined lines under way, in device units. They enter content only in
    // flushRun.
    std::vector<std::pair<double, double>> run;
    // Marked across all the pages, because the pages share one resource dictionary.
    bool fontUsed[12] = {};
    // The bytes textRun writes. Whoever calls it fills them first.
    std::string codes;
    std::vector<GlyphFont> glyphFonts;
    // The stipples' patterns by ground colour and density; the fill in force
    // is the pattern's index, negated and less one.
    std::vector<std::pair<long, int>> stipples;
    zPdfOutline outline;
    zPdfTextLayout textLayout;
};

bool zPdfDisplay::Impl::open(const std::string& path)
{
    file = std::make_unique<FileReplacement>(path);
    if (!file->valid())
        return false;
    out = std::fopen(file->writePath().c_str(), "wb");
    if (!out)
        return false;
    // The bytes above 127 in the second line tell programs that the file is binary.
    put("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
    // The catalogue, the page tree, the resources and the information come last
    // under the first numbers.
    for (int i = 0; i < 4; ++i)
        newObject();
    startPage();
    return !failed;
}

void zPdfDisplay::Impl::put(const char* bytes, std::size_t n)
{
    // After a failure the rest of the drawing still runs but writes nothing, so callers need not
    // check each write; newPage and end report it.
    if (failed || !out)
        return;
    if (std::fwrite(bytes, 1, n, out) != n)
        failed = true;
    offset += static_cast<long long>(n);
}

int zPdfDisplay::Impl::newObject()
{
    // The number can be referred to at once, while the offset stays -1 until beginObject sets it.
    // A number handed out here must be begun before finish writes the offset table.
    objects.push_back(-1);
    return int(objects.size()) - 1;
}

void zPdfDisplay::Impl::beginObject(int number)
{
    // The offset is that of the object's first byte, so it has to be taken before the heading is
    // written.
    objects[std::size_t(number)] = offset;
    std::string s;
    appendInt(s, number);
    s += " 0 obj\n";
    put(s);
}

// Writes a whole object at once. It must not be called while a page is open, since its bytes would
// land inside the page's compressed stream; that is why fonts and patterns wait for finish.
int zPdfDisplay::Impl::putObject(const std::string& body)
{
    const int object = newObject();
    beginObject(object);
    put(body);
    put("\nendobj\n");
    return object;
}

// The data is complete here, so its length can stand in the heading and no separate length object
// is needed.
int zPdfDisplay::Impl::putStream(const std::string& data)
{
    const int object = newObject();
    beginObject(object);
    std::string head = "<< /Length ";
    appendInt(head, long(data.size()));
    head += " >>\nstream\n";
    put(head);
    put(data);
    put("\nendstream\nendobj\n");
    return object;
}

void zPdfDisplay::Impl::appendPageMatrix(std::string& s, double pointsPerUnit) const
{
    // At 600 dots per inch a unit is 72 / 600 = 0.12 points, so a point 600 units down lies 72
    // points below the corner. The negative factor turns PDF's upward y axis over.
    appendNum(s, pointsPerUnit, 6);
    s += " 0 0 ";
    appendNum(s, -pointsPerUnit, 6);
    s.push_back(' ');
    appendNum(s, layout.originXPt, 4);
    s.push_back(' ');
    appendNum(s, layout.pageHeightPt - layout.originYPt, 4);
}

void zPdfDisplay::Impl::startPage()
{
    // The stream is written as it is compressed, before its length is known, so the heading refers
    // to a second object that finishPage fills in.
    contentObject = newObject();
    lengthObject = newObject();
    beginObject(contentObject);
    std::string s = "<< /Length ";
    appendInt(s, lengthObject);
    s += " 0 R /Filter /FlateDecode >>\nstream\n";
    put(s);
    // Taken after the heading, so that the length counts the compressed bytes alone.
    streamStart = offset;
    zs = z_stream{};
    deflating = deflateInit(&zs, Z_BEST_SPEED) == Z_OK;
    if (!deflating)
        failed = true;
    // Device units onto points, y down the page from the printable area's corner.
    content.clear();
    appendPageMatrix(content, 72.0 / layout.dotsPerInch);
    content += " cm\n";
    // A page starts from PDF's defaults, whatever the page before had set, so the record is reset
    // and the settings are written again when needed.
    paint = Paint{};
    inClip = false;
    // A clip ends with its page's stream. One still in force is applied anew before the next
    // figure, from the rectangle kept in clipLeft to clipBottom.
    clipPending = display.hasClipRegion();
}

void zPdfDisplay::Impl::pump(int flush)
{
    if (!deflating)
        return;
    zs.next_in = reinterpret_cast<Bytef*>(content.data());
    zs.avail_in = uInt(content.size());
    compressed.resize(kStreamChunk);
    int status = Z_OK;
    // A full output buffer may mean that more is waiting, so deflate is called again. When
    // finishing, the loop goes on until zlib reports the end of the stream.
    do {
        zs.next_out = reinterpret_cast<Bytef*>(compressed.data());
        zs.avail_out = uInt(compressed.size());
        status = deflate(&zs, flush);
        if (status == Z_STREAM_ERROR) {
            failed = true;
            break;
        }
        put(compressed.data(), compressed.size() - zs.avail_out);
    } while (zs.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    // The operators are now with zlib, which may hold them back until a later call or until the
    // stream is finished.
    content.clear();
}

void zPdfDisplay::Impl::finishPage()
{
    // The waiting lines belong inside the clip, so they are written before the Q that ends it.
    flushRun();
    if (inClip)
        content += "Q\n";
    inClip = false;
    pump(Z_FINISH);
    if (deflating)
        deflateEnd(&zs);
    deflating = false;
    // Measured before the line break in front of endstream, which is not part of the data.
    const long long length = offset - streamStart;
    put("\nendstream\nendobj\n");
    beginObject(lengthObject);
    std::string s;
    appendInt(s, length);
    s += "\nendobj\n";
    put(s);
    const int page = newObject();
    beginObject(page);
    // The page tree is object 2 and the resources object 3, numbers set aside in open, so a page
    // can name them before they exist.
    s = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendNum(s, layout.pageWidthPt, 4);
    s.push_back(' ');
    appendNum(s, layout.pageHeightPt, 4);
    s += "] /Resources 3 0 R /Contents ";
    appendInt(s, contentObject);
    s += " 0 R >>\nendobj\n";
    put(s);
    pages.push_back(page);
}

bool zPdfDisplay::Impl::finish()
{
    // The open stream must be closed before another object can be written.
    finishPage();
    std::string resources = "<< /ProcSet [/PDF /Text] /Font <<";
    for (int f = 0; f < 12; ++f)
        if (fontUsed[f]) {
            // putObject writes the font into the file while the dictionary is still being gathered
            // in memory. Object 3 is begun only after all such objects are out, so none ends up
            // inside another.
            appendResource(resources, "F", f,
                           putObject(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + kFontNames[f] +
                                     " /Encoding /WinAnsiEncoding >>"));
        }
    for (std::size_t i = 0; i < glyphFonts.size(); ++i)
        writeGlyphFont(glyphFonts[i], resources, int(i));
    resources += " >> /ExtGState <<";
    for (int b = 0; b < 3; ++b) {
        resources += " /G";
        appendInt(resources, b);
        resources += " << /BM /";
        resources += kBlendNames[b];
        resources += " >>";
    }
    resources += " >>";
    if (!stipples.empty()) {
        resources += " /Pattern <<";
        for (std::size_t i = 0; i < stipples.size(); ++i)
            writeStipple(stipples[i], resources, int(i));
        resources += " >>";
    }
    resources += " >>\nendobj\n";
    beginObject(3);
    put(resources);

    std::string s = "<< /Type /Pages /Kids [";
    for (int page : pages) {
        appendInt(s, page);
        s += " 0 R ";
    }
    s += "] /Count ";
    appendInt(s, long(pages.size()));
    s += " >>\nendobj\n";
    beginObject(2);
    put(s);
    beginObject(1);
    put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    beginObject(4);
    put("<< /Producer (vxchart)" + (title.empty() ? std::string() : " /Title " + textString(title)) + " >>\nendobj\n");

    // Taken before the table is written: the end of the file has to give the position of its first
    // byte.
    const long long xref = offset;
    s = "xref\n0 ";
    appendInt(s, long(objects.size()));
    s += "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < objects.size(); ++i) {
        char entry[24];
        // PDF requires entries of exactly 20 bytes: ten digits, a space, five digits, a space, the
        // letter, a space and the line break.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", objects[i]);
        s += entry;
    }
    s += "trailer\n<< /Size ";
    appendInt(s, long(objects.size()));
    s += " /Root 1 0 R /Info 4 0 R >>\nstartxref\n";
    appendInt(s, xref);
    s += "\n%%EOF\n";
    put(s);
    // Writes are buffered, so a full disk may show only when the buffer is flushed or the file
    // closed; each step is checked before the commit.
    if (out && std::fflush(out) != 0)
        failed = true;
    if (out && std::ferror(out))
        failed = true;
    if (out && std::fclose(out) != 0)
        failed = true;
    // Keeps close from closing the file a second time when the commit fails.
    out = nullptr;
    return !failed && file->valid() && file->commit();
}

void zPdfDisplay::Impl::close()
{
    // Frees zlib's memory and drops what it still held. Each part is checked first, so this also
    // serves after a failed open or a failed finish.
    if (deflating)
        deflateEnd(&zs);
    deflating = false;
    if (out)
        std::fclose(out);
    out = nullptr;
    // Dropping the replacement removes what was written of an unfinished file.
    file.reset();
}

// Takes over the display's mapping if it changed. Pen widths, dashes and font sizes are kept in
// device units, so they are marked for renewal too.
void zPdfDisplay::Impl::followMapping()
{
    if (!(dirty & MappingChanged))
        return;
    sx = display.scaleX();
    sy = display.scaleY();
    ox = display.originX();
    oy = display.originY();
    // One factor for lengths without a direction, such as pen widths: scales of 2 and -4 give 3.
    scale = (std::fabs(sx) + std::fabs(sy)) / 2;
    dirty = (dirty & ~unsigned(MappingChanged)) | PenChanged | FontChanged;
}

void zPdfDisplay::Impl::prepare()
{
    // Compressing between figures keeps the waiting text to about one chunk plus the last figure.
    // A run of lines is not split by it, since its points are not in content yet.
    if (content.size() >= kStreamChunk)
        pump(Z_NO_FLUSH);
    if (dirty) {
        // Has to come first, because it may mark the pen and the font as changed for the tests
        // that follow.
        followMapping();
        if (dirty & PenChanged) {
            const zPen* p = display.pen();
            // Without a pen the display draws thin black lines.
            const zPen z = p ? *p : zPen(zColor(0, 0, 0), PS_SOLID, 0);
            pen = PenSpec{};
            pen.none = z.style() == PS_NULL;
            pen.color = z.color();
            // A page that shrinks or enlarges the chart keeps its patterns at
            // the paper's scale (zDisplay::patternScale) and no line thinner
            // than their unit, a tenth of the paper's millimetre: a reader
            // widens a thinner line to a pixel of its own where another draws
            // a faint trace of it, and lines a shrunk page packs close go
            // solid in one and stay a tone in the other.
            const double paper = display.patternScale();
            // With a scale of 2 and a paper unit of 4, a pen of width 1 gets 4 instead of 2. When
            // the two are equal the least width does not apply, and a pen of width 0 stays at 0.
            const double width = std::max(std::max(0, z.width()) * scale, paper != scale ? paper : 0.0);
            // A line of a device unit or less is the thinnest the paper takes.
            if (width > 1.0) {
                pen.width = width;
                pen.cap = 1;
                pen.join = 1;
            }
            if (zPenIsPatterned(z.style(), z.width())) {
                // The pattern keeps the length the screen gives it on the page.
                const zDashPattern pattern = zPenPattern(z.style());
                pen.dash = "[";
                for (int i = 0; i < pattern.count; ++i) {
                    if (i > 0)
                        pen.dash.push_back(' ');
                    // Lengths of 30 and 10 at a scale of 2 give "[60 20] 0 d".
                    appendNum(pen.dash, pattern.lengths[i] * scale, 2);
                }
                pen.dash += "] 0 d\n";
                // Round caps would lengthen each dash by half the width at both ends and narrow
                // the gaps.
                pen.cap = 0;
            }
        }
        if (dirty & BrushChanged) {
            const zBrush* b = display.brush();
            // Without a brush figures are filled white, not left open.
            const zBrush z = b ? *b : zBrush(zColor(255, 255, 255));
            brushNone = z.isHollow();
            brushColor = z.color();
            // shape tests for 0 or more here, so -1 has to stand for a brush that is not hatched.
            hatch = !brushNone && z.style() == BS_HATCHED ? z.hatch() : -1;
            stipple = !brushNone && z.style() == BS_DIBPATTERN ? std::max(0, z.density()) : 0;
        }
        if (dirty & FontChanged) {
            const zFont* f = display.font();
            const zFontMetrics m = textMeasurer()->metrics(f);
            font = standardFont(f ? &f->logFont() : nullptr);
            // At least one unit, so that text is not written at a font size of zero.
            em = std::max(1.0, m.em * scale);
            ascent = m.ascent * scale;
            cell = m.cell * scale;
            // The font gives its escapement in tenths of a degree: 900 is a quarter turn
            // counter-clockwise.
            escapement = f ? f->logFont().escapement / 10.0 * M_PI / 180.0 : 0.0;
            underline = f && f->logFont().underline;
            strikeOut = f && f->logFont().strikeOut;
        }
        // Modes other than these two are drawn as normal painting.
        if (dirty & DrawModeChanged)
            blend = display.drawMode() == R2_NOT      ? BlendInvert
                    : display.drawMode() == R2_MASKPEN ? BlendMask
                                                       : BlendNormal;
        dirty = 0;
    }
    // Called even when nothing is dirty, since a new page asks for its clip without marking a
    // change.
    applyClip();
}

void zPdfDisplay::Impl::applyClip()
{
    if (!clipPending)
        return;
    clipPending = false;
    // PDF can only narrow a clip. To replace or remove one, the state from before it is restored
    // and a new clip begins from there.
    if (inClip) {
        content += "Q\n";
        // Q also undid the colours, widths and fonts set since q. Without this the record would
        // claim settings the stream has lost, and the next figure would not write them.
        paint = beforeClip;
        inClip = false;
    }
    if (!display.hasClipRegion())
        return;
    // Copied right before the q operator, so that it matches exactly what Q will bring back.
    beforeClip = paint;
    inClip = true;
    content += "q ";
    appendNum(content, clipLeft, 2);
    content.push_back(' ');
    appendNum(content, clipTop, 2);
    content.push_back(' ');
    appendNum(content, clipRight - clipLeft, 2);
    content.push_back(' ');
    appendNum(content, clipBottom - clipTop, 2);
    // W takes the rectangle as the clip, and n ends the path without painting it.
    content += " re W n\n";
}

void zPdfDisplay::Impl::setBlend(int b)
{
    if (paint.blend == b)
        return;
    paint.blend = b;
    content += "/G";
    appendInt(content, b);
    content += " gs\n";
}

void zPdfDisplay::Impl::setStroke()
{
    setBlend(blend);
    // White under the Difference mode inverts what lies beneath, so the pen's own colour is
    // ignored there.
    const zColor color = blend == BlendInvert ? zColor(255, 255, 255) : pen.color;
    if (paint.stroke != packed(color)) {
        paint.stroke = packed(color);
        appendColor(content, color, "RG");
    }
    if (paint.width != pen.width) {
        paint.width = pen.width;
        appendNum(content, pen.width, 2);
        content += " w\n";
    }
    if (paint.cap != pen.cap) {
        paint.cap = pen.cap;
        appendInt(content, pen.cap);
        content += " J\n";
    }
    if (paint.join != pen.join) {
        paint.join = pen.join;
        appendInt(content, pen.join);
        content += " j\n";
    }
    if (paint.dash != pen.dash) {
        paint.dash = pen.dash;
        // A solid pen has an empty string, so going back from a dashed one needs the empty pattern
        // written out.
        content += pen.dash.empty() ? std::string("[] 0 d\n") : pen.dash;
    }
}

void zPdfDisplay::Impl::setFillColor(zColor color, int mode)
{
    setBlend(mode);
    if (mode == BlendInvert)
        color = zColor(255, 255, 255);
    // After a pattern the recorded fill is negative and equals no colour, so rg is written, which
    // also takes the stream out of the pattern colour space.
    if (paint.fill != packed(color)) {
        paint.fill = packed(color);
        appendColor(content, color, "rg");
    }
}

void zPdfDisplay::Impl::setBrushFill()
{
    // Inverting needs plain white, so the dots are left out in that mode.
    if (stipple == 0 || blend == BlendInvert) {
        setFillColor(brushColor, blend);
        return;
    }
    setBlend(blend);
    const std::pair<long, int> key(packed(brushColor), stipple);
    const auto known = std::find(stipples.begin(), stipples.end(), key);
    const long index = long(known - stipples.begin());
    // A new pair of ground colour and density is only noted; its pattern is written in finish and
    // shared by the pages.
    if (known == stipples.end())
        stipples.push_back(key);
    // Pattern 0 is recorded as -1 and pattern 3 as -4, which no packed colour can equal.
    if (paint.fill != -index - 1) {
        paint.fill = -index - 1;
        content += "/Pattern cs /P";
        appendInt(content, index);
        content += " scn\n";
    }
}

// A stipple's pattern: a tile of its dots in black on its ground, an image of
// a dot a pixel of 0.1 mm on the paper, from the printable area's corner.
void zPdfDisplay::Impl::writeStipple(const std::pair<long, int>& stipple, std::string& resources, int index)
{
    static const char hex[] = "0123456789ABCDEF";
    const std::vector<std::uint8_t> dots = zStippleDots(stipple.second);
    std::string image = "<< /Type /XObject /Subtype /Image /Width ";
    appendInt(image, kStippleTileSide);
    image += " /Height ";
    appendInt(image, kStippleTileSide);
    // A palette of two colours: bit 0 shows the ground, bit 1 black. A ground of 0xFFFF00 gives
    // <FFFF00000000>.
    image += " /ColorSpace [/Indexed /DeviceRGB 1 <";
    for (int shift = 20; shift >= 0; shift -= 4)
        image.push_back(hex[(stipple.first >> shift) & 0xF]);
    image += "000000>] /BitsPerComponent 1 /Length ";
    appendInt(image, long(dots.size()));
    image += " >>\nstream\n";
    image.append(dots.begin(), dots.end());
    image += "\nendstream";
    const int imageObject = putObject(image);

    // PDF draws an image into a square of one unit, so it is scaled up to the tile's side, one
    // unit a dot.
    std::string cell = "q ";
    appendInt(cell, kStippleTileSide);
    cell += " 0 0 ";
    appendInt(cell, kStippleTileSide);
    cell += " 0 0 cm /I Do Q";
    std::string pattern = "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 ";
    appendInt(pattern, kStippleTileSide);
    pattern.push_back(' ');
    appendInt(pattern, kStippleTileSide);
    pattern += "] /XStep ";
    appendInt(pattern, kStippleTileSide);
    pattern += " /YStep ";
    appendInt(pattern, kStippleTileSide);
    pattern += " /Matrix [";
    // A pattern's matrix leads straight to the page and ignores the page stream's own scaling. The
    // matrix is therefore given in full, with 254 units to the inch, so the dots keep their size
    // at any device resolution.
    appendPageMatrix(pattern, 72.0 / 254.0);
    pattern += "] /Resources << /XObject << /I ";
    appendInt(pattern, imageObject);
    pattern += " 0 R >> >> /Length ";
    appendInt(pattern, long(cell.size()));
    pattern += " >>\nstream\n" + cell + "\nendstream";
    appendResource(resources, "P", index, putObject(pattern));
}

void zPdfDisplay::Impl::line(double x1, double y1, double x2, double y2)
{
    // Only adds to the path; hatchIn strokes its lines together with a single S.
    point(x1, y1, "m", 1);
    point(x2, y2, "l", 1);
}

// A figure whose outline `path` writes, filled with the brush and outlined
// with the pen; a hatched brush draws its lines over the outline, as the
// screen does.
template <class Path>
void zPdfDisplay::Impl::shape(const Path& path, bool evenOdd, double left, double top, double right, double bottom)
{
    // Here path runs twice, once for the outline and once for the clip, so it must write the same
    // operators each time and keep no state.
    if (hatch >= 0) {
        if (!pen.none) {
            setStroke();
            path();
            content += "S\n";
        }
        hatchIn(path, evenOdd, left, top, right, bottom);
        return;
    }
    if (brushNone && pen.none)
        return;
    // Settings go before the path, because PDF allows no state operators between building a path
    // and painting it.
    if (!brushNone)
        setBrushFill();
    if (!pen.none)
        setStroke();
    path();
    // One operator paints the fill and then the outline: B for both, f for the fill alone, S for
    // the outline alone. The star selects the even-odd rule.
    content += !brushNone && !pen.none ? (evenOdd ? "B*\n" : "B\n") : !brushNone ? (evenOdd ? "f*\n" : "f\n") : "S\n";
}

// Hatch lines clipped to the figure, anchored on the logical origin so that
// neighbouring areas join up.
template <class Path>
void zPdfDisplay::Impl::hatchIn(const Path& path, bool evenOdd, double left, double top, double right, double bottom)
{
    // Kept to match the q and Q around the hatch: after Q the stream has its earlier settings
    // back, and the record must say so too.
    const Paint outside = paint;
    content += "q\n";
    path();
    content += evenOdd ? "W* n\n" : "W n\n";
    // The pen is exchanged for one in the brush's colour just for setStroke, then put back, since
    // later figures use it until the display's pen changes.
    const PenSpec shapePen = pen;
    pen = PenSpec{};
    pen.color = brushColor;
    const double unit = display.patternScale();
    if (unit > 1.0) {
        pen.width = unit;
        pen.cap = 1;
        pen.join = 1;
    }
    setStroke();
    pen = shapePen;
    const double own = (std::fabs(display.scaleX()) + std::fabs(display.scaleY())) / 2;
    const double step = zHatchStep(unit, own, right - left, bottom - top);
    zForEachHatchLine(hatch, left, top, right, bottom, ox, oy, step,
                      [&](double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2); });
    content += "S\nQ\n";
    paint = outside;
}

void zPdfDisplay::Impl::point(double x, double y, const char* op, int decimals)
{
    appendNum(content, x, decimals);
    content.push_back(' ');
    appendNum(content, y, decimals);
    content.push_back(' ');
    content += op;
    content.push_back('\n');
}

bool zPdfDisplay::Impl::unseen(double left, double top, double right, double bottom) const
{
    // Allows for the width of the outline and one unit more: a pen 10 wide gives 11, so a box
    // ending at -12 is skipped. Only the page's edges count here, not the clip.
    const double margin = (pen.none ? 0.0 : std::max(1.0, pen.width)) + 1.0;
    return right < -margin || bottom < -margin || left > layout.device.width + margin ||
           top > layout.device.height + margin;
}

// The stroke settings were written when the run began. Whatever could alter them has to call this
// first, as changed, startFigure and finishPage do.
void zPdfDisplay::Impl::flushRun()
{
    if (run.size() >= 2) {
        point(run[0].first, run[0].second, "m");
        for (std::size_t i = 1; i < run.size(); ++i)
            point(run[i].first, run[i].second, "l");
        content += "S\n";
    }
    run.clear();
}

zPdfDisplay::zPdfDisplay(const std::string& path, const zPdfPageLayout& layout, zPdfGlyphs& glyphs,
                         const std::string& title)
    : zDisplay(zDisplayPrinter), d(std::make_unique<Impl>(*this, glyphs))
{
    // The layout must be in place before open, which starts the first page and needs its
    // resolution and origin.
    d->layout = layout;
    d->title = title;
    // The display stays usable after a failed open: isOpen is false and drawing does nothing.
    if (!d->open(path))
        d->close();
}

// Finishes and commits the file unless end or abort came before; a caller that wants to discard
// the drawing has to call abort.
zPdfDisplay::~zPdfDisplay() { end(); }

// A write error alone does not make this false; it shows in the results of newPage and end.
bool zPdfDisplay::isOpen() const { return d->out != nullptr; }

zDimension zPdfDisplay::sizeMm() const { return d->layout.mm; }

zDimension zPdfDisplay::sizeDevice() const { return d->layout.device; }

bool zPdfDisplay::newPage()
{
    if (!isOpen())
        return false;
    // The display's pen, brush and font carry over to the new page; only the record of what the
    // stream has in force starts afresh.
    d->finishPage();
    d->startPage();
    return !d->failed;
}

bool zPdfDisplay::end()
{
    // Later calls, the destructor's among them, repeat the first result. After an abort that
    // result is false.
    if (d->ended)
        return d->written;
    d->ended = true;
    if (!isOpen())
        return false;
    d->written = d->finish();
    if (!d->written)
        d->close();
    return d->written;
}

void zPdfDisplay::abort()
{
    if (d->ended)
        return;
    d->ended = true;
    d->close();
}

void zPdfDisplay::changed(unsigned what)
{
    // The waiting lines were drawn with the old settings, so they are written before the change is
    // noted.
    d->flushRun();
    d->dirty |= what;
    // The clip region is fixed in device units with the mapping of the moment.
    if (what & ClipChanged) {
        // Set for a removed region as well, since applyClip then has to end the old clip.
        d->clipPending = true;
        if (hasClipRegion()) {
            const zRect& c = clipRegion();
            // A mapping change may still be waiting to be taken over; without this the corners
            // would be mapped with the old factors.
            d->followMapping();
            d->clipLeft = std::min(d->mapX(c.left), d->mapX(c.right));
            d->clipRight = std::max(d->mapX(c.left), d->mapX(c.right));
            d->clipTop = std::min(d->mapY(c.top), d->mapY(c.bottom));
            d->clipBottom = std::max(d->mapY(c.top), d->mapY(c.bottom));
        }
    }
}

void zPdfDisplay::renderLine(zPoint from, zPoint to)
{
    if (!isOpen())
        return;
    // Lines do not go through startFigure, which would end the run they may belong to.
    d->prepare();
    const double ax = d->mapX(from.x), ay = d->mapY(from.y), bx = d->mapX(to.x), by = d->mapY(to.y);
    // A line off the page ends the run, so the parts before and after it are not joined across the
    // gap.
    if (d->pen.none || d->unseen(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by))) {
        d->flushRun();
        return;
    }
    // A line that shrinks to a point through rounding is dropped, but the run stays open for the
    // next one.
    if (ax == bx && ay == by)
        return;
    // Lines from A to B and from B to C become one path of three points, so the corner gets a
    // proper join and a dash pattern runs on through it.
    if (d->run.empty() || d->run.back() != std::make_pair(ax, ay)) {
        d->flushRun();
        d->setStroke();
        d->run.emplace_back(ax, ay);
    }
    d->run.emplace_back(bx, by);
}

void zPdfDisplay::renderRectangle(const zRect& box)
{
    if (!d->startFigure())
        return;
    auto [l, t, r, b] = d->mapBox(box);
    // At least one device unit each way, so that thin intervals and dots still show.
    r = std::max(r, l + 1);
    b = std::max(b, t + 1);
    if (d->unseen(l, t, r, b))
        return;
    auto path = [&] {
        // PDF's rectangle takes a corner, a width and a height, not two corners.
        for (double v : {l, t, r - l, b - t}) {
            appendNum(d->content, v, 0);
            d->content.push_back(' ');
        }
        d->content += "re ";
    };
    d->shape(path, false, l, t, r, b);
}

void zPdfDisplay::Impl::curve(double x1, double y1, double x2, double y2, double x3, double y3)
{
    for (double v : {x1, y1, x2, y2, x3, y3}) {
        appendNum(content, v, 2);
        content.push_back(' ');
    }
    content += "c\n";
}

void zPdfDisplay::Impl::ellipsePath(double l, double t, double r, double b)
{
    const double cx = (l + r) / 2, cy = (t + b) / 2, a = (r - l) / 2, e = (b - t) / 2;
    const double ka = a * kBezierArc, ke = e * kBezierArc;
    // Starts at three o'clock and goes round in four quarter curves, first to the bottom, since y
    // runs down here.
    point(r, cy, "m", 2);
    curve(r, cy + ke, cx + ka, b, cx, b);
    curve(cx - ka, b, l, cy + ke, l, cy);
    curve(l, cy - ke, cx - ka, t, cx, t);
    curve(cx + ka, t, r, cy - ke, r, cy);
    content += "h ";
}

void zPdfDisplay::renderRoundRect(const zRect& box, int cornerWidth, int cornerHeight)
{
    if (!d->startFigure())
        return;
    auto [l, t, r, b] = d->mapBox(box);
    if (d->unseen(l, t, r, b))
        return;
    // The corner sizes are those of a whole ellipse, so half is the radius: 40 at a scale of 2
    // gives 40 units. In a box 60 units wide it is held to 30, so that opposite corners do not
    // cross.
    const double rx = std::min(std::fabs(cornerWidth * d->sx) / 2, (r - l) / 2);
    const double ry = std::min(std::fabs(cornerHeight * d->sy) / 2, (b - t) / 2);
    const double kx = rx * kBezierArc, ky = ry * kBezierArc;
    auto path = [&] {
        d->point(l + rx, t, "m", 2);
        d->point(r - rx, t, "l", 2);
        d->curve(r - rx + kx, t, r, t + ry - ky, r, t + ry);
        d->point(r, b - ry, "l", 2);
        d->curve(r, b - ry + ky, r - rx + kx, b, r - rx, b);
        d->point(l + rx, b, "l", 2);
        d->curve(l + rx - kx, b, l, b - ry + ky, l, b - ry);
        d->point(l, t + ry, "l", 2);
        d->curve(l, t + ry - ky, l + rx - kx, t, l + rx, t);
        d->content += "h ";
    };
    d->shape(path, false, l, t, r, b);
}

void zPdfDisplay::renderEllipse(const zRect& box)
{
    if (!d->startFigure())
        return;
    auto [l, t, r, b] = d->mapBox(box);
    if (d->unseen(l, t, r, b))
        return;
    d->shape([&] { d->ellipsePath(l, t, r, b); }, false, l, t, r, b);
}

void zPdfDisplay::renderArc(const zRect& box, zPoint start, zPoint end)
{
    if (!d->startFigure())
        return;
    auto [l, t, r, b] = d->mapBox(box);
    const double a = (r - l) / 2, e = (b - t) / 2, cx = (l + r) / 2, cy = (t + b) / 2;
    // A flat box is left out, because the angles below divide by both radii. An arc has no fill,
    // so without a pen nothing is drawn.
    if (a <= 0 || e <= 0 || d->pen.none || d->unseen(l, t, r, b))
        return;
    // The point of the ellipse on each radial, as the ellipse's own angle
    // (counter-clockwise from three o'clock on the page).
    auto angle = [&](zPoint p) {
        const double qx = d->mapX(p.x) - cx, qy = d->mapY(p.y) - cy;
        // Dividing by the radii turns the direction into the ellipse's own angle: with radii 200
        // and 100, a radial through 200 right and 100 up gives 45 degrees.
        return qx == 0 && qy == 0 ? 0.0 : std::atan2(-qy / e, qx / a);
    };
    const double from = angle(start);
    double span = angle(end) - from;
    // The arc runs counter-clockwise: from 90 to 0 degrees is -90, made 270. Equal radials give
    // the whole ellipse.
    while (span <= 1e-9)
        span += 2 * M_PI;
    d->setStroke();
    // One curve covers at most a quarter turn, so 270 degrees take three. The small allowance
    // keeps rounding from adding a piece to an exact quarter.
    const int pieces = std::max(1, int(std::ceil(span / (M_PI / 2) - 1e-9)));
    // The control distance for the piece's angle; for a quarter turn it equals kBezierArc.
    const double step = span / pieces, k = 4.0 / 3.0 * std::tan(step / 4);
    auto at = [&](double u, double v) { return std::make_pair(cx + a * u, cy - e * v); };
    auto p0 = at(std::cos(from), std::sin(from));
    d->point(p0.first, p0.second, "m", 2);
    for (int i = 0; i < pieces; ++i) {
        const double t1 = from + i * step, t2 = t1 + step;
        // The control points lie on the tangents at the two ends of the piece, forward from the
        // first and back from the second, so neighbouring pieces meet smoothly.
        const auto c1 = at(std::cos(t1) - k * std::sin(t1), std::sin(t1) + k * std::cos(t1));
        const auto c2 = at(std::cos(t2) + k * std::sin(t2), std::sin(t2) - k * std::cos(t2));
        const auto p = at(std::cos(t2), std::sin(t2));
        d->curve(c1.first, c1.second, c2.first, c2.second, p.first, p.second);
    }
    d->content += "S\n";
}

void zPdfDisplay::renderPolygon(const zPoint* points, int count)
{
    if (!d->startFigure())
        return;
    // The first point starts the bounds, so the polygon must have at least one.
    double l = d->mapX(points[0].x), r = l, t = d->mapY(points[0].y), b = t;
    for (int i = 1; i < count; ++i) {
        l = std::min(l, d->mapX(points[i].x));
        r = std::max(r, d->mapX(points[i].x));
        t = std::min(t, d->mapY(points[i].y));
        b = std::max(b, d->mapY(points[i].y));
    }
    if (d->unseen(l, t, r, b))
        return;
    auto path = [&] {
        for (int i = 0; i < count; ++i)
            d->point(d->mapX(points[i].x), d->mapY(points[i].y), i == 0 ? "m" : "l");
        d->content += "h ";
    };
    // The even-odd rule leaves areas that the outline surrounds twice unfilled.
    d->shape(path, true, l, t, r, b);
}

// One text in one run: a font of `resource` (a standard one below 12, else
// a glyph font), stretched from its natural width to the measured one.
void zPdfDisplay::Impl::textRun(double x, double y, int resource, double natural, double width)
{
    // Text is painted normally whatever the draw mode is.
    setFillColor(display.textColor(), BlendNormal);
    const double stretch = natural > 0 ? width / natural : 1.0;
    content += "BT ";
    // The font outlasts the ET operator, so it is written again only when the font or its size
    // differs.
    if (paint.font != resource || paint.fontSize != em) {
        paint.font = resource;
        paint.fontSize = em;
        content += resource < 12 ? "/F" : "/T";
        // Resource 13 is glyph font 1, named /T1; the numbers must agree with those finish gives
        // to writeGlyphFont.
        appendInt(content, resource < 12 ? resource : resource - 12);
        content.push_back(' ');
        appendNum(content, em, 2);
        content += " Tf ";
    }
    const double c = std::cos(escapement), s = std::sin(escapement);
    // The page's matrix turns y over, so the text matrix turns it back, or the letters would stand
    // on their heads. Only the direction along the line is stretched.
    for (double v : {stretch * c, -stretch * s, -s, -c}) {
        appendNum(content, v, 4);
        content.push_back(' ');
    }
    appendNum(content, x, 2);
    content.push_back(' ');
    appendNum(content, y, 2);
    content += " Tm ";
    appendLiteral(content, codes);
    content += " Tj ET\n";
}

int zPdfDisplay::Impl::glyphCode(const zPdfGlyph& glyph, int& font)
{
    font = -1;
    for (std::size_t i = 0; i < glyphFonts.size(); ++i) {
        const GlyphFont& g = glyphFonts[i];
        if (g.font != glyph.font)
            continue;
        // One glyph may stand for different characters (a font's box for
        // those it lacks): each gets a code of its own.
        for (std::size_t k = 0; k < g.glyphs.size(); ++k)
            if (g.glyphs[k] == glyph.index && g.texts[k] == glyph.text) {
                font = int(i);
                return int(k) + 1;
            }
        // A font full up starts another.
        if (g.glyphs.size() < 255)
            font = int(i);
    }
    if (font < 0) {
        GlyphFont g;
        g.font = glyph.font;
        glyphFonts.push_back(std::move(g));
        font = int(glyphFonts.size()) - 1;
    }
    // Taken only now, because adding a font above may move the others in memory.
    GlyphFont& g = glyphFonts[std::size_t(font)];
    // The glyph in thousandths of the em, y up.
    outline.ops.clear();
    outline.xy.clear();
    glyphs.outline(glyph.font, glyph.index, outline);
    std::string proc;
    // d0 gives the advance and lets the glyph take the fill colour of the text that shows it.
    appendNum(proc, glyph.advance, 1);
    proc += " 0 d0\n";
    std::size_t k = 0;
    auto next = [&](const char* op) {
        // The outline comes with y down, while a glyph procedure is written with y up.
        const double x = outline.xy[k], y = -outline.xy[k + 1];
        k += 2;
        g.box[0] = std::min(g.box[0], x);
        g.box[1] = std::min(g.box[1], y);
        g.box[2] = std::max(g.box[2], x);
        g.box[3] = std::max(g.box[3], y);
        appendNum(proc, x, 1);
        proc.push_back(' ');
        appendNum(proc, y, 1);
        proc.push_back(' ');
        proc += op;
    };
    for (zPdfOutline::Op op : outline.ops) {
        const std::size_t points = op == zPdfOutline::Curve ? 3 : 1;
        // Stops at an operation whose points are missing, before next would read past the list.
        if (k + 2 * points > outline.xy.size())
            break;
        if (op == zPdfOutline::Curve) {
            next("");
            next("");
            next("c\n");
        } else {
            next(op == zPdfOutline::Move ? "m\n" : "l\n");
        }
    }
    // A glyph without an outline, such as a space, only moves on by its advance.
    if (!outline.ops.empty())
        proc += "f\n";
    g.glyphs.push_back(glyph.index);
    g.texts.push_back(glyph.text);
    g.widths.push_back(glyph.advance);
    g.procs.push_back(std::move(proc));
    // The size after adding is the new glyph's code, so codes run from 1 to 255 and 0 is not used.
    return int(g.glyphs.size());
}

// A text beyond WinAnsi as the screen sets it, its glyphs left to right in
// runs that follow one another in one glyph font, stretched together to the
// measured width. Readers turn right-to-left runs back as they extract them.
void zPdfDisplay::Impl::glyphText(const char* text, int length, double bx, double by, double width)
{
    glyphs.layout(display.font(), text, length, textLayout);
    const std::vector<zPdfGlyph>& all = textLayout.glyphs;
    // With a natural width of 100 units and a measured one of 110, the runs and the distances
    // between them are both stretched by 1.1.
    const double natural = textLayout.width / 1000.0 * em;
    const double stretch = natural > 0 ? width / natural : 1.0;
    const double c = std::cos(escapement), s = std::sin(escapement);
    for (std::size_t from = 0; from < all.size();) {
        int font = 0;
        codes.assign(1, char(glyphCode(all[from], font)));
        double advance = all[from].advance;
        std::size_t to = from + 1;
        for (; to < all.size(); ++to) {
            const zPdfGlyph& g = all[to];
            // A glyph off the line, or more than half a thousandth of an em from where the one
            // before ends, cannot follow by advance alone and starts a run with its own position.
            if (g.y != all[from].y || std::fabs(g.x - (all[to - 1].x + all[to - 1].advance)) > 0.5)
                break;
            int next = 0;
            const int code = glyphCode(g, next);
            // The glyph has its code by now; the next run asks for it again and finds the same
            // one.
            if (next != font) {
                // Coded in another font: it starts the next run.
                break;
            }
            codes.push_back(char(code));
            advance += g.advance;
        }
        // At an em of 50 and a stretch of 1.1, a glyph at 2000 lies 110 units along the line.
        // Offsets across the line are not stretched.
        const double along = all[from].x / 1000.0 * em * stretch, down = all[from].y / 1000.0 * em;
        const double runNatural = advance / 1000.0 * em;
        textRun(bx + along * c + down * s, by - along * s + down * c, 12 + font, runNatural, runNatural * stretch);
        from = to;
    }
}

void zPdfDisplay::Impl::writeGlyphFont(const GlyphFont& g, std::string& resources, int index)
{
    static const char hex[] = "0123456789ABCDEF";
    auto byteHex = [&](std::string& s, unsigned v) {
        s.push_back('<');
        s.push_back(hex[(v >> 4) & 0xF]);
        s.push_back(hex[v & 0xF]);
        s.push_back('>');
    };
    std::vector<int> procObjects;
    // The procedures are objects of their own, written before the font object that lists their
    // numbers.
    for (const std::string& proc : g.procs)
        procObjects.push_back(putStream(proc));
    // What the codes stand for, so that readers find the text.
    std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    std::vector<std::size_t> mapped;
    for (std::size_t i = 0; i < g.texts.size(); ++i)
        if (!g.texts[i].empty())
            mapped.push_back(i);
    // A block of the map may hold at most 100 entries, so 250 are written as 100, 100 and 50.
    for (std::size_t from = 0; from < mapped.size(); from += 100) {
        const std::size_t to = std::min(mapped.size(), from + 100);
        appendInt(cmap, long(to - from));
        cmap += " beginbfchar\n";
        for (std::size_t i = from; i < to; ++i) {
            // Position 9 is code 10, written as <0A>.
            byteHex(cmap, unsigned(mapped[i] + 1));
            cmap += " ";
            cmap.push_back('<');
            // A glyph may stand for several characters, as a ligature does; they are written one
            // after another in a single entry.
            for (char32_t c : g.texts[mapped[i]])
                appendUtf16(cmap, c);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMapResource defineresource pop\nend\nend\n";
    const int unicode = putStream(cmap);

    std::string font = "<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FontBBox [";
    for (int i = 0; i < 4; ++i) {
        // Rounded outwards, so that the box encloses the outlines.
        appendNum(font, i < 2 ? std::floor(g.box[i]) : std::ceil(g.box[i]), 0);
        font.push_back(i < 3 ? ' ' : ']');
    }
    font += " /Resources << >> /FirstChar 1 /LastChar ";
    appendInt(font, long(g.glyphs.size()));
    font += " /Widths [";
    for (double w : g.widths) {
        appendNum(font, w, 1);
        font.push_back(' ');
    }
    // Names the codes from 1 on /g1, /g2 and so on; the same names must lead to the procedures in
    // the list below.
    font += "] /Encoding << /Type /Encoding /Differences [1";
    for (std::size_t i = 0; i < g.glyphs.size(); ++i) {
        font += " /g";
        appendInt(font, long(i + 1));
    }
    font += "] >> /CharProcs <<";
    for (std::size_t i = 0; i < procObjects.size(); ++i) {
        font += " /g";
        appendInt(font, long(i + 1));
        font.push_back(' ');
        appendInt(font, procObjects[i]);
        font += " 0 R";
    }
    font += " >> /ToUnicode ";
    appendInt(font, unicode);
    font += " 0 R >>";
    appendResource(resources, "T", index, putObject(font));
}

// A bar along the baseline, `offset` below it: underline and strike-out.
void zPdfDisplay::Impl::textLine(double x, double y, double width, double offset, double thickness)
{
    const double c = std::cos(escapement), s = std::sin(escapement);
    const double top = offset - thickness / 2, bottom = offset + thickness / 2;
    auto corner = [&](double along, double down, const char* op) {
        // Turns with the text: along follows the baseline and down points away from it. At a
        // quarter turn, going along means going up the page.
        point(x + along * c + down * s, y - along * s + down * c, op, 2);
    };
    corner(0, top, "m");
    corner(width, top, "l");
    corner(width, bottom, "l");
    corner(0, bottom, "l");
    content += "h f\n";
}

void zPdfDisplay::renderText(int x, int y, const char* text, int length)
{
    if (!d->startFigure())
        return;
    const double ax = d->mapX(x), ay = d->mapY(y);
    {
        // No character is wider than two cells: a text wholly off the page
        // is not laid out at all.
        const double reach = 2.0 * d->cell * length;
        // Turned text may run in any direction from its start, so the reach is allowed on each
        // side.
        const bool unseen = d->escapement == 0
                                ? d->unseen(ax, ay, ax + reach, ay + d->cell)
                                : d->unseen(ax - reach - d->cell, ay - reach - d->cell, ax + reach + d->cell,
                                            ay + reach + d->cell);
        if (unseen)
            return;
    }
    // The width the display measures is what the text is stretched to, so it takes the same room
    // as on the screen whatever the font's own widths are.
    const double width = getTextDim(text, length).width * d->scale;
    const double c = std::cos(d->escapement), s = std::sin(d->escapement);
    // The ground is a white box one cell high and turned with the text; it is painted first so
    // that the text lies on it.
    if (backMode() == OPAQUE) {
        d->setFillColor(zColor(255, 255, 255), BlendNormal);
        d->point(ax, ay, "m", 2);
        d->point(ax + width * c, ay - width * s, "l", 2);
        d->point(ax + width * c + d->cell * s, ay - width * s + d->cell * c, "l", 2);
        d->point(ax + d->cell * s, ay + d->cell * c, "l", 2);
        d->content += "h f\n";
    }
    // The baseline lies the font's ascent below the cell's top.
    const double bx = ax + d->ascent * s, by = ay + d->ascent * c;
    if (toWinAnsi(text, length, d->codes)) {
        // Only the standard fonts marked here are written in finish; a name used without the mark
        // would lead nowhere.
        d->fontUsed[d->font] = true;
        // "AB" in Helvetica is 667 + 667 = 1334 thousandths, 66.7 units at an em of 50; measured
        // at 70, it is stretched by about 1.05.
        d->textRun(bx, by, d->font, naturalWidth(d->font, d->codes) / 1000.0 * d->em, width);
    } else {
        d->glyphText(text, length, bx, by, width);
    }
    if (d->underline || d->strikeOut) {
        // Set again because a text that yields no glyphs sets no colour, and the white of the
        // ground would still be in force. It writes nothing when the colour is already right.
        d->setFillColor(textColor(), BlendNormal);
        // An em of 42 gives bars 3 units thick; small text still gets one unit.
        const double thickness = std::max(1.0, d->em / 14);
        if (d->underline)
            d->textLine(bx, by, width, 0.1 * d->em, thickness);
        // A negative offset puts the bar above the baseline.
        if (d->strikeOut)
            d->textLine(bx, by, width, -0.28 * d->em, thickness);
    }
}
