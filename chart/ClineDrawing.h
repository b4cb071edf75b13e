#pragma once
// The chart's correlation lines drawn over its panels: in the masking mode,
// so that a line darkens what it crosses (other lines too) and never hides it,
// on the screen, on paper and in the metafile alike.
class zDisplay;

// Every line of the chart in list order, then the display back in copy mode.
void drawCorrelationLines(zDisplay* display);
