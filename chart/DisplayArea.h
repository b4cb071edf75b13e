#pragma once
// The part of the chart that a display shows, in whole millimetres of the page.
struct zRect;
class zDisplay;

// A screen display: what it shows (its client area) converted to logical
// units and then to millimetres, truncated. Any other display: the whole
// chart, (0, 0) to the chart's width and height.
void displayAreaMm(zRect& area, zDisplay* display);
