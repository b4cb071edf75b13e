/*
 * Keeps the one measurer that the program's text layout asks for, with a plain estimate in its
 * place until another is installed. It also supplies the default answers of the measurer base
 * class, which derive a character's advance and a font's metrics from `textDim`. A measurer
 * therefore has to implement `textDim` and may override the other two when its graphics layer
 * knows better. The current measurer is a process-wide pointer without a lock, and it does not own
 * what it points to.
 */
#include "platform/zapp/zTextMeasurer.h"

#include "platform/zapp/zFont.h"

#include <cstdlib>

namespace {

// Without a graphics layer: half the cell height a character.
class PlainMeasurer final : public zTextMeasurer {
public:
    // Estimates the extent from the font's height and the number of characters; face, weight and
    // the characters' shapes play no part.
    zDimension textDim(const zFont* font, const char* text, int length) override
    {
        // The height's sign is dropped, since a logical font's height may be negative, and a
        // height of 0 stands for the default. So -20 and 20 measure alike, and both a missing font
        // and a zero height give 35.
        int height = font ? std::abs(font->logFont().height) : kDefaultFontHeight;
        if (height == 0)
            height = kDefaultFontHeight;
        // Counts characters and not bytes: UTF-8 continuation bytes have 10 as their top two bits
        // and are skipped, so the two bytes of "é" count once. With a length of 0 the text is not
        // read at all.
        int characters = 0;
        for (int i = 0; i < length; ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                ++characters;
        // Multiplies before halving so that the rounding happens once for the whole text: three
        // characters at height 35 give 105 / 2 = 52, where three rounded halves would give 51.
        return {characters * height / 2, height};
    }
};

// Has static lifetime, so the pointer below stays valid for the whole run and needs no null check
// by its users.
PlainMeasurer plainMeasurer;
// Is never null: it starts at the plain estimate, and `setTextMeasurer` puts that back when given
// a null pointer.
zTextMeasurer* current = &plainMeasurer;

} // namespace

// Encodes the code point as UTF-8 and measures it as a text of one character. The call is virtual,
// so a derived measurer's own `textDim` is used. Kerning between neighbours is not included, and
// rounding in `textDim` carries over: with the plain estimate at height 35 one character gives 17,
// while two measured together give 35.
double zTextMeasurer::advance(const zFont* font, char32_t c)
{
    // Four bytes hold the longest UTF-8 form. There is no closing zero byte, so the measurer must
    // go by the length it is given.
    char utf8[4];
    int n = 0;
    if (c < 0x80) {
        // ASCII characters are their own single byte.
        utf8[n++] = char(c);
    } else if (c < 0x800) {
        // Two bytes: the lead byte carries the top 5 bits, the next one the low 6. U+00E9 becomes
        // C3 A9.
        utf8[n++] = char(0xC0 | (c >> 6));
        utf8[n++] = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes, with 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        utf8[n++] = char(0xE0 | (c >> 12));
        utf8[n++] = char(0x80 | ((c >> 6) & 0x3F));
        utf8[n++] = char(0x80 | (c & 0x3F));
    } else {
        // Four bytes, with 3, 6, 6 and 6 bits: U+1F600 becomes F0 9F 98 80. The value is not
        // checked, so the caller must pass a code point no higher than U+10FFFF.
        utf8[n++] = char(0xF0 | (c >> 18));
        utf8[n++] = char(0x80 | ((c >> 12) & 0x3F));
        utf8[n++] = char(0x80 | ((c >> 6) & 0x3F));
        utf8[n++] = char(0x80 | (c & 0x3F));
    }
    return textDim(font, utf8, n).width;
}

// An empty text still has the height of its font's cell, so this needs no sample character. For a
// cell of 35 it gives an em of 35, a baseline 28 below the top and a cell of 35.
zFontMetrics zTextMeasurer::metrics(const zFont* font)
{
    const double cell = textDim(font, "", 0).height;
    return {cell, 0.8 * cell, cell};
}

zTextMeasurer* textMeasurer() { return current; }

// Swaps the measurer in force. The installed one must stay alive until another call replaces it,
// because the pointer is kept and handed out by `textMeasurer()`.
zTextMeasurer* setTextMeasurer(zTextMeasurer* measurer)
{
    // The plain estimate is reported as a null pointer, which this function also accepts as its
    // name. A caller can thus keep the result and pass it back later to restore the earlier state,
    // whichever it was. It must be read before the next line overwrites it.
    zTextMeasurer* previous = current == &plainMeasurer ? nullptr : current;
    current = measurer ? measurer : &plainMeasurer;
    return previous;
}
