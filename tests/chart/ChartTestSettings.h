#pragma once
// Drawing tests start from the chart's default settings and an empty chart
// key list, and put back whatever they change.
#include "chart/ChartKeyList.h"
#include "chart/ReservedColours.h"
#include "model/ChartSettings.h"

#include <gtest/gtest.h>

#include <string>

class ChartSettingsGuard {
public:
    ChartSettingsGuard()
        : titleMultiplier_(CHRTTIMUL), boldFrames_(CH_THFR), coreShifts_(CH_CORECR), otherShifts_(CH_OTHERCR),
          mono_(CH_MONOLTH), interpretation_(INTERP_ID), scaleType_(CH_SCALET), face_(chartFontFace), gapColour_(zoneGapColour)
    {
        CHRTTIMUL = 1.0f;
        CH_THFR = CH_CORECR = CH_OTHERCR = CH_MONOLTH = INTERP_ID = CH_SCALET = 0;
        chartFontFace = "Arial";
        zoneGapColour = zColor(0, 0, 255);
        chartKeyList.clear();
    }
    ~ChartSettingsGuard()
    {
        CHRTTIMUL = titleMultiplier_;
        CH_THFR = boldFrames_;
        CH_CORECR = coreShifts_;
        CH_OTHERCR = otherShifts_;
        CH_MONOLTH = mono_;
        INTERP_ID = interpretation_;
        CH_SCALET = scaleType_;
        chartFontFace = face_;
        zoneGapColour = gapColour_;
        chartKeyList.clear();
    }
    ChartSettingsGuard(const ChartSettingsGuard&) = delete;
    ChartSettingsGuard& operator=(const ChartSettingsGuard&) = delete;

private:
    float titleMultiplier_;
    int boldFrames_, coreShifts_, otherShifts_, mono_, interpretation_, scaleType_;
    std::string face_;
    zColor gapColour_;
};

class DrawingTest : public ::testing::Test {
private:
    ChartSettingsGuard settings_;
};
