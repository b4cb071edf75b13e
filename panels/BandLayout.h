#pragma once
// The layout options of the kinds that are a band across the chart or a
// column among the panels (well names, chart key).
#include "chart/PanelBase.h"

inline int bandLayoutOption(PanelLayoutOption option, int vertical, int plotAtTop, int otherwise)
{
    switch (option) {
    case LAYOUT_VERTICAL:
        return vertical;
    case LAYOUT_PLOT_AT_TOP:
        return plotAtTop;
    default:
        return otherwise;
    }
}
