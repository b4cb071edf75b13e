#pragma once
// The picks column of a sequence stratigraphy panel: every pick of a surface
// at its sample's depth as a boundary coloured by the surface's type, its
// depth and the surface's age below the line and its name above it, and
// between two picks the systems tract they enclose as a wedge or band in the
// tract's lightened colour.
#include "chart/ColumnFrame.h"

#include <memory>
#include <string>
#include <vector>

class SQPick;
class SQPickList;
class Well;
class zDisplay;

struct SequencePickOptions {
    int plotBoundaryValues = 0;   // "Plot depths/ages on boundaries"
    int tractMode = 1;            // 1 "Use Colour", 0 "Use Lines", -1 "Use Neither"
    float fontSize = 2.5f;
    int plotAges = 0;             // "Plot ages on boundaries"
    bool operator==(const SequencePickOptions&) const = default;
};

// Where the picks' texts stand and which go to the chart key, as the key's
// registration decided it for one display's text measures; the column that
// registered keeps it for its paints.
struct SequencePickPlan;
using PickPlanHold = std::shared_ptr<const SequencePickPlan>;

// Nothing without a well or picks. The texts stand as the registered plan
// has them while the key it was made for, the display's measures and the
// column's layout hold; else as planned for this paint alone.
void drawSequencePicks(zDisplay* display, Well* well, SQPickList* picks, const ColumnArea& area,
                       const SequencePickOptions& options, const PickPlanHold& registered = {});
// Registers in the chart key the pick names that drawSequencePicks replaces
// by their numbers, drawing nothing; the plan its paints draw from.
PickPlanHold registerSequencePickKeys(zDisplay* display, Well* well, SQPickList* picks, const ColumnArea& area,
                                      const SequencePickOptions& options);
// Where the planned column stands.
const ColumnArea& plannedArea(const SequencePickPlan& plan);
// Each drawn pick of a planned column, down the page: where the pick
// stands, where its texts' line stands, and how far below the texts of the
// pick above its texts keep.
struct PlannedPickLine {
    float pick, line, gap;
};
std::vector<PlannedPickLine> plannedPickLines(const SequencePickPlan& plan);
