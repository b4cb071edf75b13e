#pragma once
// Drawing tests start from the chart's default settings and an empty chart
// key list, and put back whatever they change.
#include "chart/ChartKeyList.h"
#include "chart/ReservedColours.h"
#include "model/ChartSettings.h"

#include <gtest/gtest.h>

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = {CHRTTIMUL, CH_THFR, CH_CORECR, CH_OTHERCR, CH_MONOLTH, INTERP_ID, chartFontFace, zoneGapColour};
        CHRTTIMUL = 1.0f;
        CH_THFR = CH_CORECR = CH_OTHERCR = CH_MONOLTH = INTERP_ID = 0;
        chartFontFace = "Arial";
        zoneGapColour = zColor(0, 0, 255);
        chartKeyList.clear();
    }
    void TearDown() override
    {
        CHRTTIMUL = saved_.titleMultiplier;
        CH_THFR = saved_.boldFrames;
        CH_CORECR = saved_.coreShifts;
        CH_OTHERCR = saved_.otherShifts;
        CH_MONOLTH = saved_.mono;
        INTERP_ID = saved_.interpretation;
        chartFontFace = saved_.face;
        zoneGapColour = saved_.gapColour;
        chartKeyList.clear();
    }

private:
    struct Saved {
        float titleMultiplier;
        int boldFrames, coreShifts, otherShifts, mono, interpretation;
        std::string face;
        zColor gapColour;
    } saved_{};
};
