#pragma once
// The picks column of a sequence stratigraphy panel: every pick of a surface
// at its sample's depth as a boundary coloured by the surface's type, its
// depth and the surface's age below the line and its name above it, and
// between two picks the systems tract they enclose as a wedge or band in the
// tract's lightened colour.
#include "chart/ColumnFrame.h"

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
// One pick at y; its labels need room down to yBelow and up to yAbove.
void drawSequencePick(zDisplay* display, Well& well, const ColumnArea& area, SQPick& pick,
                      const SequencePickOptions& options, float y, float yBelow, float yAbove, float value);
