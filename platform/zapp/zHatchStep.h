#pragma once
// How far apart a display draws hatch lines over an area.
#include "platform/zapp/zBrush.h"

#include <algorithm>

// The step of hatch lines over an area of width × height device units, with
// `unit` device units per logical unit of the pattern and `own` of the
// mapping. A page that shrinks the chart keeps the paper's 2 mm where the
// area holds a few such lines; a smaller area (a short gap of a zone column)
// takes them closer, so that it still shows a tone as the screen shows it,
// never closer than the chart's own step nor half a millimetre of the paper.
inline double zHatchStep(double unit, double own, double width, double height)
{
    constexpr double linesAcross = 4.0;
    constexpr double closest = 5.0;   // logical units of the paper
    const double step = std::max(kHatchMinimumStep, kHatchSpacing * unit);
    if (!(own < unit))
        return step;
    const double fit = std::min(width, height) / linesAcross;
    return std::max({std::min(step, fit), kHatchSpacing * own, closest * unit, kHatchMinimumStep});
}
