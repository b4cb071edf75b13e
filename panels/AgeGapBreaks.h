#pragma once
// Where a curve drawn down a column meets the age gaps of its well: nothing
// was recorded inside a gap, so a curve, its shading and a band stop at a
// gap's top and start again at its foot, and the gap stays white. The gaps
// and places are on one axis of the column (page y, or the mapped depths),
// each gap from its upper end to its lower.
#include "chart/ZoneDrawing.h"

#include <optional>

// A stretch from a to b (either order) that crosses gaps: it stops at the
// edge nearest a of the first it crosses and starts again at the edge
// nearest b of the last; share is the part of what lies outside the gaps
// run before it stops.
struct GapBreak {
    float stop;
    float restart;
    float share;
};
std::optional<GapBreak> gapBreak(const PageIntervals& gaps, float a, float b);
// The place lies inside a gap, clear of its edges.
bool insideGap(const PageIntervals& gaps, float at);
// The pieces of the stretch between top and bottom outside the gaps.
PageIntervals outsideGaps(const PageIntervals& gaps, float top, float bottom);
