#pragma once
// The chart's correlation lines drawn over its panels: in the masking mode,
// so that a line darkens what it crosses (other lines too) and never hides it,
// on the screen, on paper and in the metafile alike.
#include "chart/TakenRoom.h"

#include <vector>

class zDisplay;

// Every line of the chart in list order, then the display back in copy mode.
void drawCorrelationLines(zDisplay* display);
// The "?" marks that the uncertain stretches of the chart's lines write into
// the box, where the display draws them: the texts of the columns they cross
// keep clear of them.
std::vector<PageBox> correlationMarksIn(zDisplay* display, const PageBox& box);
