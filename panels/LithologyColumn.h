#pragma once
// The interpreted lithology column of a well: its lithology intervals filled
// with their patterns (or written as text), widened to the right by a
// grain-size profile when the panel shows one, and its qualifiers,
// accessories and stringers placed across the column as pattern symbols.
// Fills look their patterns up in the program's pattern list and never load
// one while painting: loadPatternsFor does that when a panel binds its
// well, and a pattern still missing draws nothing until it is loaded.
#include "chart/ColumnFrame.h"
#include "platform/zapp/zGeometry.h"

class IGDList;
class Well;
class zDisplay;

struct LithologyColumnOptions {
    int asText = 0;      // "Display lithologies as text"
    int grainSize = 0;   // "Display grain size"
    int coreBased = 0;   // "Depths based on" Core/Cuttings (core shifts apply)
};

// Nothing without a well or lithologies. With a repaint area (whole mm of
// the page), beds whose fill does not reach it are not filled.
void drawIntLithPanel(zDisplay* display, const zRect* repaintArea, Well* well, IGDList* lithologies,
                      const ColumnArea& area, const LithologyColumnOptions& options);
// In age mode, blanks the well's age gaps across the column and its
// grain-size profile, when there are lithologies to draw. Drawn before the
// profile and the lithologies, so that the gaps lie beneath them.
void blankLithologyGaps(zDisplay* display, Well* well, IGDList* lithologies, const ColumnArea& area,
                        const LithologyColumnOptions& options);
// Registers in the chart key what drawIntLithPanel would add to it, drawing
// nothing: the patterns it fills, or the names shown as text that it would
// replace by their numbers.
void registerIntLithKeys(zDisplay* display, Well* well, IGDList* lithologies, const ColumnArea& area,
                         const LithologyColumnOptions& options);
void drawIntLithSymbols(zDisplay* display, Well* well, IGDList* qualifiers, const ColumnArea& area, int coreBased);
// Registers in the chart key the patterns drawIntLithSymbols would draw.
void registerIntLithSymbolKeys(Well* well, IGDList* qualifiers, const ColumnArea& area, int coreBased);
// Registers a lithology whose pattern a panel fills in the chart key.
void registerLithologyKey(long lithId);

// Where a stringer stands across a column from x, width wide: plot position
// % of the column wide, at its left ('L') or right ('R') edge or centred
// ('C'); any other alignment starts it at the plot position. Drawing and
// picking both take it from here.
struct StringerBox {
    float left;
    float width;
};
StringerBox stringerBox(float x, float width, char alignment, float percent);

// Fills with the lithology's pattern and marks it used (the chart key lists
// the used patterns; once the key is closed, only one registered before may
// be drawn); monochrome as the chart says.
void fillLithologyPolygon(zDisplay* display, long lithId, const float* x, const float* y, int count, int outlined,
                          int backgroundOnly);
void fillLithologyRect(zDisplay* display, long lithId, float x, float y, float width, float height,
                       int backgroundOnly);

// Loads the patterns of the list's lithologies that are not loaded yet
// (reporting those that cannot be, once).
void loadPatternsFor(IGDList* list);
