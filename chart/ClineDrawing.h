#pragma once
// The chart's correlation lines drawn over its panels: in the masking mode,
// so that a line darkens what it crosses (other lines too) and never hides it,
// on the screen, on paper and in the metafile alike.
#include "chart/TakenRoom.h"

#include <vector>

class zDisplay;

// Every line's labels placed for the display's text measures, each clear of
// the labels placed before it between the same two columns: at the middle
// of its segment, else further along it, on its own side of the line and
// then on the other; none where the segment has no room left. The layout
// places them whenever it builds the lines' points, and keeps them with the
// lines for every paint on a display that measures text alike.
void placeCorrelationLabels(zDisplay* measuring);
// Every line of the chart in list order, its labels where the layout placed
// them, then the display back in copy mode.
void drawCorrelationLines(zDisplay* display);
// The "?" marks that the uncertain stretches of the chart's lines write into
// the box, where the display draws them: the texts of the columns they cross
// keep clear of them.
std::vector<PageBox> correlationMarksIn(zDisplay* display, const PageBox& box);
