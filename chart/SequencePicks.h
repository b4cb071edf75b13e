#pragma once
// The picks column of a sequence stratigraphy panel: every pick of a surface
// at its sample's depth as a boundary coloured by the surface's type, its
// depth and the surface's age below the line and its name above it, and
// between two picks the systems tract they enclose as a wedge or band in the
// tract's lightened colour.
#include "chart/ColumnFrame.h"

#include <string>

class SQPick;
class SQPickList;
class Well;
class zDisplay;

struct SequencePickOptions {
    int plotBoundaryValues = 0;   // "Plot depths/ages on boundaries"
    int tractMode = 1;            // 1 "Use Colour", 0 "Use Lines", -1 "Use Neither"
    float fontSize = 2.5f;
    int plotAges = 0;             // "Plot ages on boundaries"
};

// Nothing without a well or picks.
void drawSequencePicks(zDisplay* display, Well* well, SQPickList* picks, const ColumnArea& area,
                       const SequencePickOptions& options);
// Registers in the chart key the pick names that drawSequencePicks would
// replace by their numbers, drawing nothing.
void registerSequencePickKeys(zDisplay* display, Well* well, SQPickList* picks, const ColumnArea& area,
                              const SequencePickOptions& options);
// What a pick writes: its depth and age below its line, its name above it,
// as the text or as its number in the chart key.
struct PickTexts {
    bool values = false;
    bool name = false;
    std::string text;   // the name, or the names of the picks that share its number
};
// One pick's line at y, bending to it from trueY at the column's edges, and its texts.
void drawSequencePick(zDisplay* display, Well& well, const ColumnArea& area, SQPick& pick,
                      const SequencePickOptions& options, float y, float trueY, const PickTexts& texts, float value);
