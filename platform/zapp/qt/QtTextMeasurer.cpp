/*
 * Measures text with Qt's fonts behind a cache: callers reach the cached object, which is built on
 * the plain measurer. A null font is passed on as a null description, and text is taken as UTF-8.
 */
#include "platform/zapp/qt/QtTextMeasurer.h"

#include "platform/zapp/qt/QtFonts.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zTextExtentCache.h"
#include "platform/zapp/zTextMeasurer.h"

#include <cmath>

namespace {

class QtTextMeasurer final : public zTextMeasurer {
public:
    zDimension textDim(const zFont* font, const char* text, int length) override
    {
        const QtFontRef& f = qtFontRef(font ? &font->logFont() : nullptr);
        // A length of zero or less gives width 0 without reading the text; the height is still the
        // font's cell height.
        double width = length > 0 ? qtTextWidth(f, QString::fromUtf8(text, length)) : 0.0;
        return {int(std::lround(width)), int(std::lround(f.cellHeight))};
    }
    double advance(const zFont* font, char32_t character) override
    {
        const QtFontRef& f = qtFontRef(font ? &font->logFont() : nullptr);
        return qtTextWidth(f, QString::fromUcs4(&character, 1));
    }
    zFontMetrics metrics(const zFont* font) override
    {
        const QtFontRef& f = qtFontRef(font ? &font->logFont() : nullptr);
        return {f.em, f.ascent, f.cellHeight};
    }
};

QtTextMeasurer measurer;
// Each font and text is measured once.
zTextExtentCache cached(&measurer);

} // namespace

void installQtTextMeasurer()
{
    // Repeated calls leave the installed cache in place.
    if (textMeasurer() != &cached)
        setTextMeasurer(&cached);
}
