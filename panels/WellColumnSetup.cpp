/*
 * Gives a panel its starting state and ties it to a cached well. Starting clears the binding, so
 * binding has to come after it.
 */
#include "panels/WellColumnSetup.h"

#include "chart/PageGeometry.h"
#include "chart/PanelBase.h"
#include "model/Well.h"
#include "model/WellList.h"

void startWellColumn(PanelBase& panel, float top, float base, char units, float scale)
{
    panel.headerHeight = 70.0f;
    panel.topDepth = top;
    panel.baseDepth = base;
    panel.scale = scale;
    panel.units = units;
    panel.depthMode = 0;
    panel.wellId = 0;
    panel.height = panelLengthForDepthRange(panel.headerHeight, top, base, scale, units, 0, 0);
}

Well* bindCachedWell(PanelBase& panel, int wellId)
{
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    panel.wellId = well ? wellId : 0;
    // Without a well the flag keeps its earlier value.
    if (well)
        panel.elevation = well->type == 'O' ? 1 : 0;
    return well;
}
