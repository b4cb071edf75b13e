#pragma once
// The traits of the chart furniture kinds, registered without creators so that
// the chart layer's tests see blanks, bands and keys as the program does.
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"

inline void registerLayoutKinds()
{
    auto traits = [](int code, PanelRole role, HeightRule rule, bool onePerChart) {
        PanelKind kind;
        kind.typeCode = code;
        kind.role = role;
        kind.heightRule = rule;
        kind.onePerChart = onePerChart;
        kind.hasDepthRange = role == PanelRole::WellColumn;
        registerPanelKind(kind);
    };
    traits(PANEL_BLANK, PanelRole::Spacer, HeightRule::HeaderIsHeight, false);
    traits(PANEL_WELL_NAME, PanelRole::WellNames, HeightRule::Keeps, true);
    traits(PANEL_HEADER, PanelRole::Header, HeightRule::Ignores, true);
    traits(PANEL_CHART_KEY, PanelRole::ChartKey, HeightRule::KeepsWhenHorizontal, true);
}
