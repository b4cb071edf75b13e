#pragma once
// The trace drawer: one wireline curve in the data area of a log panel, as a
// saw-tooth or histogram line or either filled against the left or right
// edge, on a linear or base-10 logarithmic scale, with values beyond the
// scale held at the edge or wrapped round once. Page millimetres, y down. The
// caller has pushed the trace's pen; the drawer pushes its own brushes.
#include "chart/ZoneDrawing.h"
#include "platform/zapp/zColor.h"

#include <cmath>
#include <cstdint>
#include <string>

class zDisplay;

struct TraceDrawing {
    int style = 0;
    float x = 0.0f;          // left edge of the data area
    float width = 0.0f;
    float y0 = 0.0f;         // page y of the panel's top depth
    const float* depths = nullptr; // on the chart's vertical axis (metres in depth mode 0)
    int count = 0;
    float top = 0.0f;        // the panel's range on the same axis
    float base = 0.0f;
    float scale = 1.0f;      // n of 1:n
    float* values = nullptr; // a log scale raises values below 1e-7 to 1e-7 here
    float left = 0.0f;
    float right = 0.0f;
    int logScale = 0;
    int wrap = 0;
    zColor colour;
    int gapSpanning = 1;
    float cutoff = 30.0f;    // saw-tooth gap distance, mm
    // Where given, for each depth: the file's depth steps from the depth
    // before, the lines between left out by the reader's filter, evenly
    // spaced and of the values of the two. The trace draws them where the
    // drawing of every line turns: each step wider than the cut-off drops
    // to the edge, and the curve starts and ends at the range's first and
    // last line.
    const std::uint32_t* stepsBefore = nullptr;
    // The depths the display shows, the lower first (on the depths' axis):
    // of the lines left out, no more is drawn than reaches them.
    float shownLow = -HUGE_VALF;
    float shownHigh = HUGE_VALF;
    // The age gaps on the depths' axis: nothing was recorded there, so the
    // trace and its fill stop at a gap's top and start again at its foot.
    const PageIntervals* ageGaps = nullptr;
};

// A depth the chart does not place (beyond the panel's range, where its
// axis is not measured depth): no line left out is placed next to it.
inline constexpr float unplacedDepth = -999.0f;

// Draws the trace. A scale that cannot place values (equal limits, or a
// logarithmic limit of 0 or less) draws nothing: the answer is then the
// reason, else empty.
std::string traceLog(zDisplay* display, const TraceDrawing& trace);
