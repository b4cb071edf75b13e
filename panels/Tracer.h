#pragma once
// The trace drawer: one wireline curve in the data area of a log panel, as a
// saw-tooth or histogram line or either filled against the left or right
// edge, on a linear or base-10 logarithmic scale, with values beyond the
// scale held at the edge or wrapped round once. Page millimetres, y down. The
// caller has pushed the trace's pen; the drawer pushes its own brushes.
#include "chart/ZoneDrawing.h"
#include "platform/zapp/zColor.h"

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
    // Where given, for each depth: the reader's filter left out lines of the
    // same values between the depth before and this one, so that the
    // distance between them is no gap in the data.
    const std::uint8_t* afterLeftOut = nullptr;
    // The age gaps on the depths' axis: nothing was recorded there, so the
    // trace and its fill stop at a gap's top and start again at its foot.
    const PageIntervals* ageGaps = nullptr;
};

// Draws the trace. A scale that cannot place values (equal limits, or a
// logarithmic limit of 0 or less) draws nothing: the answer is then the
// reason, else empty.
std::string traceLog(zDisplay* display, const TraceDrawing& trace);
