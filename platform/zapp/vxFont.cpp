/*
 * Passes text to the display with its length in bytes; the display must not be null.
 */
#include "platform/zapp/vxFont.h"

#include "platform/zapp/zDisplay.h"

vxFont::vxFont(zLogFont logFont) : zFont(std::move(logFont)) {}

void vxFont::textOut(zDisplay* display, int x, int y, const std::string& text) const
{
    display->TextOutA(x, y, text.data(), static_cast<int>(text.size()));
}
