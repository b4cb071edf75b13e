#pragma once
// A display of a kind that shows the whole chart as laid out (chartWidth by
// chartHeight), as a window scrolled nowhere shows what it covers.
#include "model/ChartSettings.h"
#include "tests/support/RecordingDisplay.h"

class WholeChart : public RecordingDisplay {
public:
    explicit WholeChart(int kind) : RecordingDisplay(kind)
    {
        setMapMode(MM_ISOTROPIC);
        setWindowOrg(0, 0);
        setWindowExt(int(chartWidth * 10) + 10, int(chartHeight * 10) + 10);
        setViewportExt(sizeDevice().width, sizeDevice().height);
    }
    bool paintedArea(zRect&) const override { return false; }
};
