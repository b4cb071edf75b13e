#include "platform/zapp/zTextMeasurer.h"

#include "platform/zapp/zFont.h"

#include <cstdlib>

namespace {

// Without a graphics layer: half the cell height a character.
class PlainMeasurer final : public zTextMeasurer {
public:
    zDimension textDim(const zFont* font, const char* text, int length) override
    {
        int height = font ? std::abs(font->logFont().height) : kDefaultFontHeight;
        if (height == 0)
            height = kDefaultFontHeight;
        int characters = 0;
        for (int i = 0; i < length; ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                ++characters;
        return {characters * height / 2, height};
    }
};

PlainMeasurer plainMeasurer;
zTextMeasurer* current = &plainMeasurer;

} // namespace

zTextMeasurer* textMeasurer() { return current; }

zTextMeasurer* setTextMeasurer(zTextMeasurer* measurer)
{
    zTextMeasurer* previous = current == &plainMeasurer ? nullptr : current;
    current = measurer ? measurer : &plainMeasurer;
    return previous;
}
