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

#include <string>
#include <vector>

// The "Correlate Intervals" dialog's values, without a screen.
struct CorrelateIntervalsValues {
    // RC string list 6066.
    static const std::vector<std::string>& dataTypeNames();

    std::string dataTypeText = "Chronostratigraphy";
    std::vector<std::string> levelNames;   // both level lists
    std::string minLevelText;
    std::string maxLevelText;
    int versionId = -1;
    int schemeId = -1;
    std::string schemeName;
    zColor colour{0, 0, 0};
    int plotLabel = 0;
    float fontSize = 3.0f;
    std::string styleName = "Inherited";
    float width = 0.0f;
    int plotEnds = 1;
    int tops = 1;
    int bases = 0;

    // The defaults, then the remembered attributes (or, when none are
    // remembered, width 0.4 and "Confident"), and the chronostratigraphic levels.
    void defaults();
    int dataType() const;
    // The scheme controls serve biozones only.
    bool schemeEnabled() const { return dataType() == 4; }
    // A new data type: both level lists refilled, the first level the
    // minimum and the last the maximum.
    void dataTypeChanged(const std::string& text);
    int minLevel() const;
    int maxLevel() const;
    CorrelateIntervalsSettings settings() const;
};
