#pragma once
// Background colour bands: where the chart's settings ask for them, every zone
// column of the chart gives its coloured zones at the first repaint after the
// chart changed, whatever stretch of the chart it covers, and the blank panels between
// two wells colour the space between the matching zones of both. The
// settings are one chart-wide set that every blank panel stores and the
// blank panel dialog changes.
#include "model/ChartSettings.h"
#include "platform/zapp/zColor.h"

#include <string>
#include <vector>

struct BackgroundIGD {
    int wellId = 0;
    float topY = 0.0f;       // page mm, the zone's true top and bottom
    float bottomY = 0.0f;
    int upperTermId = 0;
    int lowerTermId = 0;
    zColor upperColour;
    zColor lowerColour;
    std::string upperLabel;
    std::string lowerLabel;
};

extern std::vector<BackgroundIGD> backgroundBands;

// The settings (the colour threshold with them) as at start-up, so that a chart
// opened next does not inherit the last chart's: when another chart or a
// template replaces the chart, or a new chart is begun.
void resetBackgroundBandSettings();
