#pragma once
// Drawing tests start from the chart's default settings and an empty chart
// key list, and put back whatever they change.
#include "chart/ChartKeyList.h"
#include "chart/PageGeometry.h"
#include "chart/PanelBase.h"
#include "chart/ReservedColours.h"
#include "model/ChartSettings.h"

#include <gtest/gtest.h>

#include <vector>

class ChartSettingsGuard {
public:
    ChartSettingsGuard() : gapColour_(zoneGapColour)
    {
        CHRTTIMUL = 1.0f;
        CH_THFR = CH_CORECR = CH_OTHERCR = CH_MONOLTH = INTERP_ID = CH_SCALET = 0;
        chartFontFace = "Arial";
        zoneGapColour = zColor(0, 0, 255);
        chartKeyList.clear();
    }
    ~ChartSettingsGuard()
    {
        chartSettings = kept_;
        zoneGapColour = gapColour_;
        chartKeyList.clear();
    }
    ChartSettingsGuard(const ChartSettingsGuard&) = delete;
    ChartSettingsGuard& operator=(const ChartSettingsGuard&) = delete;

private:
    ChartSettings kept_ = chartSettings;
    zColor gapColour_;
};

// The panels' wells mapped as the layout of a chart of them drawn in that
// depth mode maps them; the chart's scale type is put back.
inline void mapAsTheirChart(const std::vector<PanelBase*>& panels, int depthMode)
{
    const int kept = CH_SCALET;
    CH_SCALET = depthMode;
    makeDepthMappings(panels);
    CH_SCALET = kept;
}
inline void mapAsItsChart(PanelBase& panel)
{
    mapAsTheirChart({&panel}, panel.depthMode);
}

class DrawingTest : public ::testing::Test {
private:
    ChartSettingsGuard settings_;
};
