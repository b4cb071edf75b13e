#pragma once
// The drawing functions every panel draws with: page coordinates in
// millimetres (x right, y down from the chart's top left) written on a display
// in logical units of 0.1 mm. Every millimetre value becomes trunc(10 × value),
// never rounded. Dash styles: 1 draws 3 mm in every 4 mm, 2 draws 0.5 mm in
// every 1.5 mm, both in software and restarting at every segment (on the
// paper where a printed page shrinks or enlarges the chart); any other style
// is solid. Pens, brushes and fonts made here belong to the caller, who
// pushes them on the display, pops and deletes them.
#include "platform/zapp/zColor.h"

#include <string>

class zDisplay;
class zPen;
class zBrush;
class vxFont;

enum DashStyle : int {
    DASH_SOLID = 0,
    DASH_LONG = 1,
    DASH_SHORT = 2,
};

// Logical units of a page measure in millimetres.
int toLogical(float mm);

void moveTo(zDisplay* display, float x, float y);
void lineTo(zDisplay* display, float x, float y, int dashStyle);
void drawLine(zDisplay* display, float x1, float y1, float x2, float y2, int dashStyle);
// The outline as four lines from (x1, y1) round and back.
void drawFrame(zDisplay* display, float x1, float y1, float x2, float y2, int dashStyle);
// Outlined with the display's pen and filled with its brush.
void drawRectangle(zDisplay* display, float x1, float y1, float x2, float y2);
// The same with the given brush, which stays the caller's.
void fillRectangle(zDisplay* display, float x1, float y1, float x2, float y2, zBrush* brush);
// The corner value is the diameter of the corner ellipse.
void drawRoundRect(zDisplay* display, float x1, float y1, float x2, float y2, float corner);
// Nothing when the box is empty in logical units.
void drawEllipse(zDisplay* display, float x1, float y1, float x2, float y2);
// Counter-clockwise from the radial through (xs, ys) to the radial through (xe, ye).
void drawArc(zDisplay* display, float x1, float y1, float x2, float y2, float xs, float ys, float xe, float ye);
void drawPolygon(zDisplay* display, const float* x, const float* y, int count);

// The text's top-left corner at the point, in the display's font and text colour.
void drawText(zDisplay* display, float x, float y, const char* text);
// Lines split at '\n' (empty lines take no room) aligned on x: 'L' left, 'R'
// right, 'C' centred (any other letter as 'L'); the first line at y, each next
// one 0.8 × the height of "ABgj" lower. Texts over 1023 characters are cut.
void drawFormattedText(zDisplay* display, float x, float y, const char* text, char alignment);
// Unturned width and height in millimetres in the display's font.
void getTextExtent(zDisplay* display, const char* text, float& width, float& height);
// The mark that ends a shortened text.
inline constexpr const char* shortenedMark = "\u2026";
// A text that fits the width in the display's font, else as much of it as
// the width holds with the mark after it.
std::string shortenedText(zDisplay* display, const std::string& text, float width);
// As many of the text's first characters (whole, blanks at their end left
// out) as the width holds with the mark after them, and the mark; the mark
// alone where not one character fits with it.
std::string markedHead(zDisplay* display, const std::string& text, float width);
// The width the text needs at least to say what it is: its first character
// with the mark, or the whole text where that is narrower.
float leastNamingWidth(zDisplay* display, const std::string& text);

// A styled pen (style other than 0) needs allowStyle; without it the pen is
// solid and the first such call of the run shows an internal warning.
zPen* createPen(zColor color, int style, float width, int allowStyle);
zBrush* createBrush(zColor color);
// Width 0 lets the device choose; the angle in whole degrees counter-clockwise.
vxFont* createFont(const char* face, float width, float height, int weight, int italic, int angle);

// Cuts the rectangle to the window (left ≤ right, top ≤ bottom). Invisible and
// unchanged when they don't meet (touching counts as meeting); otherwise the
// intersection with x1 ≤ x2 and y1 ≤ y2.
void clipRectangle(float& x1, float& y1, float& x2, float& y2, float left, float top, float right, float bottom,
                   int& visible);
// Cuts the segment to the window given by two corners in any order. Both ends
// stay as they were when nothing of it is visible.
void clipLine(float& x1, float& y1, float& x2, float& y2, float windowX1, float windowY1, float windowX2,
              float windowY2, int& visible);
