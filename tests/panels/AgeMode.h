#pragma once
// A demo chart turned to absolute ages as Chart Properties sets "Absolute age"
// with Apply, before the chart is laid out again.
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"

inline void toAgeMode(PanelList& chart)
{
    CH_SCALET = 3;
    deriveCorrelationCopies();
    for (PanelBase* panel : chart.panels())
        if (panel->kind().hasDepthRange) {
            panel->depthMode = 3;
            panel->setDepthRange(panel->topDepth, panel->baseDepth, panel->scale, panel->units);
        }
}
