#pragma once
// Correlation lines in bulk: the tops and/or bases of every interval of one
// kind of interpreted data, within a range of levels, one interpretation and
// (for biozones) one scheme, found in any well of the chart.
#include "platform/zapp/zColor.h"

struct CorrelateIntervalsSettings {
    int versionId = -1;   // -1: none chosen
    int dataType = 3;     // IGD type code: 3, 10, 2 or 4
    int minLevel = 1;
    int maxLevel = 1;
    int schemeId = 0;     // biozones: below 1 none picked, no biozone taken
    zColor colour;        // for terms without a colour of their own
    int style = 3;
    float width = 0.4f;
    int plotEnds = 1;
    int plotLabel = 0;
    float fontSize = 3.0f;
    int tops = 1;
    int bases = 0;
};

// Joins the boundaries asked for in every cached well; returns how many lines
// were made. A boundary that already has a line is only located again in the
// wells that do not hold it yet, in that line's own interpretation.
int correlateIntervals(const CorrelateIntervalsSettings& settings);
