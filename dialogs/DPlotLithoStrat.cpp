/*
 * Adapts the shared zone dialog to the lithostratigraphy column: the base classes handle the
 * common values, controls and level boxes, and the code here adds the order in which the panel is
 * written. The value set must have its defaults before setUp binds it to the controls.
 */
#include "dialogs/DPlotLithoStrat.h"

#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/LithoStratPanel.h"
#include "resources/ResourceIds.h"

namespace {

const ZoneDialogKind lithoDialog{IDD_LITHOSTRATIGRAPHY, 2, 4, "Lithostratigraphy", IDC_LITHOSTRATIGRAPHY_HELP, 831};

} // namespace

LithoStratValues::LithoStratValues() : ZoneDialogValues(lithoDialog) {}

void LithoStratValues::loadFromPanel(LithoStratPanel& panel)
{
    loadZonePanel(panel);
}

void LithoStratValues::saveToPanel(LithoStratPanel& panel) const
{
    writeRange(panel);
    // The well is unbound even when the version is unchanged, which is what makes each save read
    // the zones again. The final setWell has to follow the new version id, or the zones would be
    // bound under the old one.
    panel.setWell(0);
    if (panel.interpretationId != versionId) {
        panel.interpretationId = versionId;
        panel.setWell(0);
    }
    panel.setWell(wellId);
    panel.setScale(scaleFor(panel));
    panel.setColumns(levelFlags());
    panel.setPlotBoundaryValues(plotValues);
    // The choice also goes into the chart-wide setting, so saving one panel changes it beyond that
    // panel.
    CH_SHOWDP = plotValues;
    panel.setColumnWidth(keptWhole(panel.getColumnWidth(), width));
    panel.setTitle(title.c_str());
    writeOptions(panel);
}

DPlotLithoStrat::DPlotLithoStrat(zWindow* parent) : ZonePanelDialog(parent, IDD_LITHOSTRATIGRAPHY)
{
    values.defaults();
    setUp(values, values.bindings());
}

// The column boxes are updated last, once the values and controls hold the panel's levels.
void DPlotLithoStrat::loadFromPanel(LithoStratPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
    showColumnBoxes();
}

zTemplateSpec lithoStratTemplateSpec()
{
    LithoStratValues values;
    return templateSpec(IDD_LITHOSTRATIGRAPHY, values.bindings());
}

PanelBase* insertLithoStrat(zWindow* parent, PanelDialogResult& result)
{
    return insertZoneColumn<DPlotLithoStrat>(parent, result, [](const PanelDialogResult& r) {
        return new LithoStratPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
}
