#pragma once
// The program's font: a kit font that also keeps its weight, its angle in
// tenths of a degree and its character height in logical units.
#include "platform/zapp/zFont.h"

class zDisplay;

class vxFont : public zFont {
public:
    vxFont(zLogFont logFont);

    int weight() const { return logFont().weight; }
    int angle() const { return logFont().escapement; }
    int height() const { return logFont().height; }

    // Writes the text at a logical point in the font current on the display.
    void textOut(zDisplay* display, int x, int y, const std::string& text) const;
};
