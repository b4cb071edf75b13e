#pragma once
// Text measuring shared by every display, so that the screen, a printer and a
// metafile lay text out alike: one device-independent reference on which one
// logical unit is one pixel. The window kit installs the measurer of its
// graphics layer; without one, a plain estimate is used (half the cell height
// a character).
#include "platform/zapp/zGeometry.h"

class zFont;

// A font's vertical measures in logical units: its em, the cell's top down to
// the baseline, and the whole cell.
struct zFontMetrics {
    double em = 0;
    double ascent = 0;
    double cell = 0;
};

class zTextMeasurer {
public:
    virtual ~zTextMeasurer() = default;
    // Width and cell height in logical units of the text in the font (the
    // display's default font when none); the unturned extent.
    virtual zDimension textDim(const zFont* font, const char* text, int length) = 0;
    // How far one character (a code point) moves the next one on, in logical
    // units and unrounded; by default the width of the character alone.
    virtual double advance(const zFont* font, char32_t character);
    // By default the cell's height as the em, the baseline 80% down it.
    virtual zFontMetrics metrics(const zFont* font);
};

zTextMeasurer* textMeasurer();
// Installs the measurer (nullptr: the plain estimate); returns the previous one.
zTextMeasurer* setTextMeasurer(zTextMeasurer* measurer);

// Cell height of a display's default font, in logical units.
constexpr int kDefaultFontHeight = 35;
